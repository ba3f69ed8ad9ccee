#pragma once
// What a game holds, read for hotaru-tool lint from either of its two forms: a source folder
// as "hotaru-tool build" takes it (config.ini, scripts/*.S, pictures/, music/...), whose
// scripts are compiled here, or a built game folder (_CONFIG.KTD and the archives), whose
// compiled scripts are read from the script and append archives. Names are kept as the
// engine compares them: upper-cased Shift-JIS.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "script/compiler/compiled_file.h"
#include "script/compiler/compiler_state.h"
#include "script/compiler/source_encoding.h"

namespace hotaru {

// One thing lint has to say: where (a file and a 1-based line, 0 when the line is not
// known) and what. Errors make lint fail; warnings do not.
struct LintFinding {
  std::string file;  // as the game maker knows it: a source path, or ARCHIVE/SCRIPT
  int line = 0;
  bool warning = false;
  std::string message;  // UTF-8
};

struct GameScript {
  std::string file;  // where findings point
  CompiledScript compiled;
  // The 0-based source line of each pool text; empty for a script read from an archive.
  std::vector<int> poolLines;
  // For a source: how the compiler read its command and expression lines, and its first
  // line (Shift-JIS).
  std::vector<LineReading> readings;
  std::string firstLine;

  // The 1-based source line of pool text `index`, 0 when not known.
  int PoolLine(size_t index) const { return index < poolLines.size() ? poolLines[index] + 1 : 0; }
};

struct GameContents {
  std::string scriptsPlace;                   // where the scripts are: for findings about them all
  std::map<std::string, GameScript> scripts;  // by name
  std::set<std::string> pictures;             // picture, JPEG and append picture entries
  std::set<std::string> voiceFiles;           // file names in the voice folders ("V01.OGG")
  std::set<std::string> appendOggs;           // Ogg entries of the append archives
  std::set<std::string> effectFiles;          // file names in the effect folders
  std::set<std::string> musicEntries;         // of the archive the engine plays music from
  bool oggMusic = false;                      // that archive is the Ogg one ("BGM01")
  std::set<std::string> movies;               // movie and append movie entries
  std::vector<LintFinding> problems;          // found while reading: compile errors and such
  bool proportionalText = false;              // the configuration's [text] layout = proportional

  // Sources only: the size of each PNG picture by entry name, and the screen's.
  struct Size {
    int width = 0, height = 0;
  };
  std::map<std::string, Size> pictureSizes;
  Size screen;
};

// A source folder; the scripts are read in `encoding`, else in config.ini's, else in the
// one each file's bytes are in (as "hotaru-tool build" reads them).
GameContents ReadGameSources(const std::string &dir, std::optional<SourceEncoding> encoding);

// A built game folder.
GameContents ReadBuiltGame(const std::string &dir);

}  // namespace hotaru
