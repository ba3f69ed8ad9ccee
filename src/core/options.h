#pragma once
// The engine's command line.

#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace hotaru {

struct FrameFile {
  int frame = 0;  // 0: the last frame
  std::string path;
};

struct EngineOptions {
  std::string gameDir = ".";
  bool gameDirGiven = false;  // without one, a folder without a game opens the library
  bool headless = false;
  int frames = 0;
  std::string inputFile;
  std::vector<FrameFile> screenshots;
  std::vector<FrameFile> dumps;
  std::string audioOut;
  std::string configDir;
  std::string watchDir;                 // script sources reloaded live; empty: none
  std::string textOut;                  // "-": standard output
  std::optional<std::string> language;  // --lang; "ja" or empty: the game's own text
  bool trace = false;
  PresentPath present = PresentPath::kAuto;
  bool paths = false;  // print where things are kept instead of playing
  bool help = false;
  bool version = false;
};

// nullopt with *error set when the arguments are unusable.
std::optional<EngineOptions> ParseOptions(const std::vector<std::string> &args, std::string *error);

// Where registry.ini lives: --config-dir, else $HOTARU_CONFIG_DIR, else
// $XDG_CONFIG_HOME/hotaru, else ~/.config/hotaru.
std::string DefaultConfigDir();

extern const char *const kEngineUsage;

}  // namespace hotaru
