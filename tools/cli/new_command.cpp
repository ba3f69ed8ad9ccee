// hotaru-tool new: the sources of a new game to start from.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/game_template.h"
#include "cli/command.h"
#include "cli/tool_files.h"
#include "platform/png_file.h"

namespace hotaru::tool {

namespace {

namespace fs = std::filesystem;

// Writes a small set of starting sources into a new or empty folder. RunNew checks the target
// before touching the disk, derives the game's name from the folder, has MakeGameTemplate produce
// all texts and pictures in memory, and then makes the folders and writes the files. The folders
// have to come first, because the files go into them. The first failure ends the command with
// status 1 and leaves what was written so far.
constexpr const char *kNewHelp =
    "usage: hotaru-tool new DIR\n"
    "Writes the sources of a new game into DIR (made when missing; an existing folder must\n"
    "be empty, so that nothing is overwritten):\n"
    "\n"
    "  config.ini            the configuration: 1280 x 720, the message window's layout\n"
    "  scripts/_DEF.S        the definitions every script shares (none yet)\n"
    "  scripts/_start.S      the first script: a background, two pages of text, a choice\n"
    "  pictures/BG01.png     the background\n"
    "  pictures/sys_tw.png   the message window; sys_np.png the name plate; sys_sel.png and\n"
    "                        sys_sel2.png a choice item and a hovered one\n"
    "\n"
    "The scripts are UTF-8. Then:\n"
    "  hotaru-tool build --utf8 DIR GAME_DIR    the game, ready to play\n"
    "  hotaru GAME_DIR                          play it\n"
    "docs/making-a-game.md goes on from there.\n";

// Views the characters as bytes without copying them and writes exactly size() of them, with no
// terminator or change of line ends.
bool WriteText(const fs::path &path, const std::string &text) {
  return WriteWholeFile(
      path.string(),
      std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(text.data()), text.size()));
}

}  // namespace

int RunNew(Args args) {
  if (WantsHelp(args)) {
    std::fputs(kNewHelp, stdout);
    return 0;
  }
  // Since help was dealt with above, anything else starting with a dash is an unknown option; a
  // lone "-" passes as a folder name. The second character is read only after a dash, so an empty
  // argument is not read past its end.
  if (args.size() != 1 || (args[0][0] == '-' && args[0][1] != '\0')) {
    std::fputs(kNewHelp, stderr);
    return 2;
  }
  const fs::path dir = args[0];
  std::error_code ec;
  // A path that does not exist skips these checks and is created further down.
  if (fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) {
      std::fprintf(stderr, "%s: not a folder\n", dir.c_str());
      return 1;
    }
    if (!fs::is_empty(dir, ec)) {
      std::fprintf(stderr,
                   "%s: the folder is not empty; a new game goes into a new or empty folder\n",
                   dir.c_str());
      return 1;
    }
  }
  // Made absolute and normalised so that "." gives the name of the current folder instead of a
  // dot.
  std::string name = fs::absolute(dir, ec).lexically_normal().filename().string();
  // A trailing slash leaves the last component empty: "/games/demo/" has no filename, but its
  // parent path "/games/demo" gives "demo".
  if (name.empty())
    name = fs::absolute(dir, ec).lexically_normal().parent_path().filename().string();
  const GameTemplate t = MakeGameTemplate(name);
  for (const char *folder : {"scripts", "pictures"}) {
    // Makes missing parents too, so DIR itself comes into being with the first of the two. A
    // folder that is already there is no error.
    fs::create_directories(dir / folder, ec);
    if (ec) {
      std::fprintf(stderr, "%s: cannot make the folder: %s\n", (dir / folder).c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  // Template paths are relative to DIR; their folders must be among those made above.
  for (const TemplateText &text : t.texts)
    if (!WriteText(dir / text.path, text.text)) return 1;
  for (const TemplatePicture &picture : t.pictures) {
    if (!WritePng((dir / picture.path).string(), picture.image)) {
      std::fprintf(stderr, "%s: cannot write\n", (dir / picture.path).c_str());
      return 1;
    }
  }
  std::printf("%s: a new game's sources; \"hotaru-tool build --utf8 %s GAME_DIR\" builds it\n",
              dir.c_str(), dir.c_str());
  return 0;
}

}  // namespace hotaru::tool
