#include "authoring/game_contents.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "authoring/config_ini.h"
#include "authoring/entry_names.h"
#include "authoring/script_sources.h"
#include "authoring/source_folder_checks.h"
#include "base/bytes.h"
#include "base/config_table.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "resources/archive_format.h"
#include "resources/text_utils.h"
#include "script/compiler/script_compiler.h"

namespace hotaru {
namespace {

namespace fs = std::filesystem;

std::string LowerExtension(const fs::path &path) {
  std::string ext = path.extension().string();
  for (char &c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

// The files of folder whose lower-cased extension is one of extensions (all when empty), in
// name order: the files "hotaru-tool build" packs from it.
std::vector<fs::path> FilesIn(const fs::path &folder, std::vector<std::string> extensions) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    if (extensions.empty() || std::find(extensions.begin(), extensions.end(),
                                        LowerExtension(entry.path())) != extensions.end())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> ReadText(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::string FirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(line);
}

LintFinding Error(std::string file, int line, std::string message) {
  return {std::move(file), line, false, std::move(message)};
}

// The entry names the files of folder get when packed as kind, into names.
void AddEntryNames(GameContents &g, const std::vector<fs::path> &files, ArchiveKind kind,
                   std::set<std::string> &names) {
  for (const fs::path &f : files) {
    std::optional<std::string> name = EntryNameForFile(f.string(), kind);
    if (!name) {
      g.problems.push_back(Error(f.string(), 0,
                                 "the file name has a character Shift-JIS cannot hold; "
                                 "\"hotaru-tool build\" refuses it"));
      continue;
    }
    names.insert(UpperAscii(*name));
  }
}

// The modes the scripts compile with and their encoding, from config.ini.
CompileModes ReadConfig(GameContents &g, const fs::path &root,
                        std::optional<SourceEncoding> &encoding) {
  CompileModes modes;
  const fs::path path = root / "config.ini";
  std::optional<std::string> text = ReadText(path);
  if (!text) {
    g.problems.push_back(
        Error(path.string(), 0, "missing or unreadable: a game's sources need config.ini"));
    return modes;
  }
  ConfigIni ini = ConfigFromIni(*text);
  for (const IniProblem &p : ini.problems)
    g.problems.push_back(Error(path.string(), p.line, p.message));
  if (!encoding) encoding = ini.sourceEncoding;
  if (ini.problems.empty()) {
    modes.lineWaitMode = ini.bytes[ConfigOffset("text", "line_wait_mode")];
    modes.nameBracketMode = ini.bytes[ConfigOffset("text", "name_bracket_mode")];
    g.proportionalText = ini.bytes[ConfigOffset("text", "layout")] == 1;
    const std::optional<ScreenSize> screen =
        PresetScreenSize(ini.bytes[ConfigOffset("screen", "preset")],
                         ReadLE16s(ini.bytes.data() + ConfigOffset("screen", "width")),
                         ReadLE16s(ini.bytes.data() + ConfigOffset("screen", "height")));
    if (screen) g.screen = {screen->width, screen->height};
  }
  return modes;
}

void CompileSources(GameContents &g, const fs::path &root, std::optional<SourceEncoding> encoding) {
  const CompileModes modes = ReadConfig(g, root, encoding);
  auto note = [&g](SourceFinding f) {
    g.problems.push_back(Error(std::move(f.file), f.line, std::move(f.message)));
  };
  const fs::path folder = root / "scripts";
  std::optional<std::map<std::string, std::string>> paths =
      FindScriptSources(folder.string(), note);
  if (!paths) return;
  if (paths->empty()) {
    note({folder.string(), 0, "no scripts (NAME.S)"});
    return;
  }
  if (!paths->contains("_DEF"))
    note({(folder / "_DEF.S").string(), 0,
          "missing: the definitions every script shares are read from it (an empty one will "
          "do)"});
  ScriptSources sources(*paths, encoding, modes, note);
  // Without _DEF.S the scripts are checked with no definitions, so that one mistake does not
  // hide the others.
  const std::vector<Definition> globals = ReadGlobalDefinitions(sources.Text("_DEF").value_or(""));
  for (const auto &[name, path] : sources.paths()) {
    std::optional<std::string> text = sources.Text(name);
    if (!text) continue;
    CompileOutput out = CompileSource(*text, globals, modes);
    for (const CompileDiagnostic &d : out.diagnostics) note(FindingOf(path, d));
    g.scripts[name] = GameScript{path, std::move(out.script), std::move(out.poolLines),
                                 std::move(out.readings), FirstLine(*text)};
  }
}

// A built game's archive, opened as the engine opens it (the name in any letter case).
struct Archive {
  std::string path;
  ArchiveTable table;
};

class GameFolder {
 public:
  GameFolder(GameContents &g, const std::string &dir) : g_(g) {
    std::error_code ec;
    files_.SetCurrentDir(fs::absolute(dir, ec).string());
  }

  bool Exists(const std::string &name) const { return files_.Exists(name); }
  std::optional<std::vector<uint8_t>> Read(const std::string &name) const {
    return files_.ReadAll(name);
  }

  std::optional<Archive> Open(const std::string &name, ArchiveKind kind) {
    if (!files_.Exists(name)) return std::nullopt;
    std::string path = files_.Resolve(name);
    std::optional<ArchiveTable> table = ReadArchiveTable(path, kind);
    if (!table) {
      g_.problems.push_back(Error(path, 0, "not an archive of its kind; the engine ignores it"));
      return std::nullopt;
    }
    return Archive{path, std::move(*table)};
  }

  // The files of a voice or effect folder ("kd_cv", "kd_cv2"...): the entries of the archive
  // standing in for it, or the files in it; upper-cased Shift-JIS names.
  void AddFolderFiles(const std::string &folder, std::set<std::string> &names) {
    if (std::optional<Archive> a = Open(folder + ".ktd", ArchiveKind::kFolder)) {
      for (const ArchiveRecord &r : a->table.records) names.insert(r.name);
      return;
    }
    if (!files_.IsFolder(folder)) return;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(files_.Resolve(folder), ec)) {
      std::string name = entry.path().filename().string();
      names.insert(UpperAscii(Utf8ToSjis(name).value_or(name)));
    }
  }

 private:
  GameContents &g_;
  FileSystem files_;
};

std::string Numbered(const char *stem, int index) {
  return index == 1 ? std::string(stem) + ".ktd" : stem + std::to_string(index) + ".ktd";
}

void AddRecords(const std::optional<Archive> &a, std::set<std::string> &names, int entryType = -1) {
  if (!a) return;
  for (const ArchiveRecord &r : a->table.records)
    if (entryType < 0 || r.entryType == entryType) names.insert(r.name);
}

void AddScripts(GameContents &g, const Archive &a, int entryType) {
  for (const ArchiveRecord &r : a.table.records) {
    if (entryType >= 0 && r.entryType != entryType) continue;
    // The engine takes a name from the first archive that has it, in the order read here.
    if (g.scripts.contains(r.name)) continue;
    const std::string file = a.path + "/" + SjisToUtf8(r.rawName);
    std::optional<std::vector<uint8_t>> bytes = ReadArchiveEntry(a.path, r.offset, r.size);
    DecodedFile decoded = bytes ? DecodeCompiledFile(*bytes) : DecodedFile{};
    if (!decoded.script) {
      g.problems.push_back(
          Error(file, 0, "not a compiled script: " + (bytes ? decoded.problem : "cannot be read")));
      continue;
    }
    g.scripts[r.name] = GameScript{file, std::move(*decoded.script), {}, {}, {}};
  }
}

}  // namespace

GameContents ReadGameSources(const std::string &dir, std::optional<SourceEncoding> encoding) {
  GameContents g;
  const fs::path root(dir);
  g.scriptsPlace = (root / "scripts").string();
  CompileSources(g, root, encoding);
  CheckSourceFolderFiles(g, root);
  AddEntryNames(g, FilesIn(root / "pictures", {".png", ".pic"}), ArchiveKind::kPicture, g.pictures);
  AddEntryNames(g, FilesIn(root / "jpeg", {".jpg", ".jpeg"}), ArchiveKind::kJpeg, g.pictures);
  // With Ogg files among the music, the engine plays from the Ogg archive.
  std::vector<fs::path> oggs = FilesIn(root / "music", {".ogg"});
  g.oggMusic = !oggs.empty();
  AddEntryNames(g, g.oggMusic ? oggs : FilesIn(root / "music", {".wav", ".wady"}),
                g.oggMusic ? ArchiveKind::kOgg : ArchiveKind::kMusic, g.musicEntries);
  AddEntryNames(g, FilesIn(root / "movies", {".mpg", ".mpeg"}), ArchiveKind::kMovie, g.movies);
  AddEntryNames(g, FilesIn(root / "voices", {}), ArchiveKind::kFolder, g.voiceFiles);
  AddEntryNames(g, FilesIn(root / "effects", {}), ArchiveKind::kFolder, g.effectFiles);
  return g;
}

GameContents ReadBuiltGame(const std::string &dir) {
  GameContents g;
  g.scriptsPlace = (fs::path(dir) / "kd_scr.ktd").string();
  GameFolder game(g, dir);
  if (!game.Exists("_CONFIG.KTD"))
    g.problems.push_back(Error(dir, 0, "no _CONFIG.KTD: the engine does not start without it"));
  if (std::optional<std::vector<uint8_t>> config = game.Read("_CONFIG.KTD")) {
    const size_t layout = ConfigOffset("text", "layout");
    g.proportionalText = config->size() > layout && (*config)[layout] == 1;
  }
  std::array<std::optional<Archive>, 10> append;
  for (int i = 1; i <= 9; ++i)
    append[static_cast<size_t>(i)] =
        game.Open("kd_apnd" + std::to_string(i) + ".ktd", ArchiveKind::kAppend);

  // In the engine's order of look-up: append archives 9 to 1, then script archives 3 to 1.
  for (int i = 9; i >= 1; --i)
    if (append[static_cast<size_t>(i)])
      AddScripts(g, *append[static_cast<size_t>(i)], kAppendScript);
  if (!game.Exists("kd_scr.ktd"))
    g.problems.push_back(Error(dir, 0, "no kd_scr.ktd: the engine does not start without it"));
  for (int i = 3; i >= 1; --i)
    if (std::optional<Archive> a = game.Open(Numbered("kd_scr", i), ArchiveKind::kScript))
      AddScripts(g, *a, -1);

  if (!game.Exists("kd_gra.ktd"))
    g.problems.push_back(Error(dir, 0, "no kd_gra.ktd: the engine does not start without it"));
  AddRecords(game.Open("kd_jpg.ktd", ArchiveKind::kJpeg), g.pictures);
  for (int i = 1; i <= 9; ++i) {
    AddRecords(append[static_cast<size_t>(i)], g.pictures, kAppendPicture);
    AddRecords(append[static_cast<size_t>(i)], g.appendOggs, kAppendOgg);
    AddRecords(append[static_cast<size_t>(i)], g.movies, kAppendMovie);
  }
  for (int i = 1; i <= 5; ++i)
    AddRecords(game.Open(Numbered("kd_gra", i), ArchiveKind::kPicture), g.pictures);

  // The Ogg archive is opened after the music archive and wins when both exist.
  g.oggMusic = game.Exists("kd_ogm.ktd");
  AddRecords(game.Open(g.oggMusic ? "kd_ogm.ktd" : "kd_bgm.ktd",
                       g.oggMusic ? ArchiveKind::kOgg : ArchiveKind::kMusic),
             g.musicEntries);
  AddRecords(game.Open("kd_anim.ktd", ArchiveKind::kMovie), g.movies);
  for (int i = 1; i <= 5; ++i) {
    std::string cv = Numbered("kd_cv", i);
    game.AddFolderFiles(cv.substr(0, cv.size() - 4), g.voiceFiles);
  }
  for (int i = 1; i <= 3; ++i) {
    std::string se = Numbered("kd_se", i);
    game.AddFolderFiles(se.substr(0, se.size() - 4), g.effectFiles);
  }
  return g;
}

}  // namespace hotaru
