// hotaru-tool lint: a game's sources or a built game checked for what a script names and
// nothing provides, before a player runs into it.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/game_contents.h"
#include "authoring/game_lint.h"
#include "cli/command.h"
#include "cli/tool_files.h"

namespace hotaru::tool {

namespace {

constexpr const char *kLintHelp =
    "usage: hotaru-tool lint [--utf8] DIR\n"
    "Checks a game before anyone plays it. DIR is a game's source folder (config.ini,\n"
    "scripts/, pictures/... as \"hotaru-tool build\" takes it; the scripts are compiled\n"
    "here) or a built game folder (_CONFIG.KTD and the archives).\n"
    "\n"
    "Errors:\n"
    "  - a JMP, CHAIN, CALL or GO to a script or label that does not exist\n"
    "  - a picture, \"#\" entry of _bgset or _sprset, voice, sound effect, music track,\n"
    "    movie or click map (_MAP) that a script names and the game does not have, looked\n"
    "    up where the engine looks (for a source folder: in the files build would pack)\n"
    "  - a GRA_ENTRY of a picture that is not one of the viewer's (_view)\n"
    "  - pictures named by the definitions (_bgset, _sprset, _MAP, _view) that are missing,\n"
    "    and definition blocks over their capacities (100 bodies, 300 faces, 300 parts)\n"
    "  - what the compiler accepts and a maker would not mean: an unknown command (with the\n"
    "    nearest one), operands missing or left over, an operand that must be a number and\n"
    "    is not (it reads as 0), an expression that does not say what it seems to (\"and\"\n"
    "    for &&, a trailing operator, a condition without a comparison), a \"{\" never closed\n"
    "  - a list script (_sprset, _bgset, _MAP, _view, mon_dic) without its first-line marker,\n"
    "    and a PNG file that cannot be read\n"
    "  - everything the compiler reports, and a config.ini that does not build\n"
    "Warnings:\n"
    "  - a command name run into a letter (@WIN_OPENN is WIN_OPEN with \"N\"...)\n"
    "  - scripts that no JMP, CHAIN or CALL from _start on (or the viewer's scenes) reaches\n"
    "  - labels that nothing jumps to; half-width text, which is not shown\n"
    "  - a definition on line 1 of _DEF.S; a background smaller than the screen\n"
    "  - effects and voices that are not Ogg, music not named M01..., subfolders build leaves\n"
    "    out; no script setting S1, without which the player cannot save\n"
    "\n"
    "Each finding is one line on stderr, \"FILE:LINE: message\" (\"FILE:LINE: warning:\n"
    "message\" for a warning; \"FILE: message\" when there is no line to point at). Exit\n"
    "status 1 when there is an error, 0 otherwise: warnings alone do not fail. 2 for\n"
    "unusable arguments.\n"
    "\n"
    "  --utf8   the scripts are UTF-8 (as for \"hotaru-tool build --utf8\")\n";

}  // namespace

int RunLint(Args args) {
  if (WantsHelp(args)) {
    std::fputs(kLintHelp, stdout);
    return 0;
  }
  std::optional<SourceArgs> parsed = ParseSourceArgs(args, "lint", 1, kLintHelp);
  if (!parsed) return 2;
  const bool utf8 = parsed->utf8;
  const std::vector<std::string> &positional = parsed->paths;
  const std::string &dir = positional[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "%s: not a folder\n", dir.c_str());
    return 1;
  }
  GameContents game =
      IsBuiltGame(dir)
          ? ReadBuiltGame(dir)
          : ReadGameSources(dir, utf8 ? std::optional(SourceEncoding::kUtf8) : std::nullopt);
  int errors = 0, warnings = 0;
  for (const LintFinding &f : LintGame(game)) {
    (f.warning ? warnings : errors) += 1;
    if (f.line > 0)
      std::fprintf(stderr, "%s:%d: %s%s\n", f.file.c_str(), f.line, f.warning ? "warning: " : "",
                   f.message.c_str());
    else
      std::fprintf(stderr, "%s: %s%s\n", f.file.c_str(), f.warning ? "warning: " : "",
                   f.message.c_str());
  }
  std::printf("%s: %d error%s, %d warning%s\n", dir.c_str(), errors, errors == 1 ? "" : "s",
              warnings, warnings == 1 ? "" : "s");
  return errors > 0 ? 1 : 0;
}

}  // namespace hotaru::tool
