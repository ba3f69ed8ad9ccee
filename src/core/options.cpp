#include "core/options.h"

#include <cstdlib>

namespace hotaru {

const char *const kEngineUsage =
    "usage: hotaru [options] [GAME_DIR]\n"
    "Runs the game in GAME_DIR (default: the current directory; without a game there, the\n"
    "game library opens: the games played before and a button to open a game's folder).\n"
    "\n"
    "  --headless                 no window or audio device; a virtual clock (16 ms a frame)\n"
    "  --frames N                 stop after N frames (orderly shutdown)\n"
    "  --input FILE               replay input events: one \"FRAME EVENT ARGS\" per line\n"
    "  --screenshot N:FILE.png    save the frame presented as frame N (repeatable; N may be "
    "\"last\")\n"
    "  --dump-state N:FILE.json   write the engine state after frame N (repeatable; N may be "
    "\"last\")\n"
    "  --audio-out FILE.wav       headless: write the mixed sound\n"
    "  --config-dir DIR           where registry.ini lives (default $HOTARU_CONFIG_DIR,\n"
    "                             else $XDG_CONFIG_HOME/hotaru)\n"
    "  --text-out FILE|-          append the text of every page as it is shown, one UTF-8\n"
    "                             line a page (\"Speaker: text\"), to FILE or standard output\n"
    "  --lang LANG                show the game in a language of its translations\n"
    "                             (translations/LANG.po or .mo in the game folder, else in\n"
    "                             $XDG_DATA_HOME/hotaru/GAME/translations); \"\" for the\n"
    "                             game's own text (default: the language last chosen in the\n"
    "                             window menu)\n"
    "  --trace                    print script diagnostics and start-up reasons on stderr\n"
    "  --present auto|renderer|surface\n"
    "                             how the window shows frames: SDL's accelerated renderer\n"
    "                             (a GPU), the window surface (no GPU), or chosen at start\n"
    "                             (default auto; --trace names the choice)\n"
    "  --watch SRC_DIR            reload scripts live: a changed NAME.S of SRC_DIR (or of its\n"
    "                             scripts folder) is compiled again and the game goes on in\n"
    "                             it from the same source line; errors are shown until it\n"
    "                             compiles\n"
    "  --paths                    print where the game's settings, saves, glyph caches,\n"
    "                             translations and screenshots are kept for this player, and\n"
    "                             end\n"
    "  --help, --version\n"
    "\n"
    "A gamepad plays as the mouse and keys do: A left click, B right click, X (held) skip,\n"
    "Y backlog, LB auto mode, RB hide the window, Start the right-click menu; the d-pad and\n"
    "the left stick move the pointer between what can be clicked. registry.ini's [gamepad]\n"
    "section changes the roles (see the README).\n"
    "\n"
    "Keys beside the game's own: C copies the page's text to the clipboard, F12 saves a\n"
    "screenshot in $XDG_PICTURES_DIR/hotaru (else ~/Pictures/hotaru), F3 shows or hides the\n"
    "development overlay.\n";

namespace {

std::optional<int> ParseCount(const std::string &s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(s);
}

std::optional<FrameFile> ParseFrameFile(const std::string &s) {
  size_t colon = s.find(':');
  if (colon == std::string::npos || colon + 1 >= s.size()) return std::nullopt;
  std::string frame = s.substr(0, colon);
  FrameFile f;
  f.path = s.substr(colon + 1);
  if (frame == "last") return f;
  std::optional<int> n = ParseCount(frame);
  if (!n || *n < 1) return std::nullopt;
  f.frame = *n;
  return f;
}

}  // namespace

std::optional<EngineOptions> ParseOptions(const std::vector<std::string> &args,
                                          std::string *error) {
  EngineOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    auto value = [&](const char *what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        *error = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--paths") {
      o.paths = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--present") {
      auto v = value("auto, renderer or surface");
      if (!v) return std::nullopt;
      if (*v == "auto") {
        o.present = PresentPath::kAuto;
      } else if (*v == "renderer") {
        o.present = PresentPath::kRenderer;
      } else if (*v == "surface") {
        o.present = PresentPath::kSurface;
      } else {
        *error = "--present needs auto, renderer or surface, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      if (!v) return std::nullopt;
      std::optional<int> n = ParseCount(*v);
      if (!n || *n < 1) {
        *error = "--frames needs a whole number from 1, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = *n;
    } else if (a == "--input" || a == "--audio-out" || a == "--config-dir" || a == "--watch") {
      auto v = value("a path");
      if (!v) return std::nullopt;
      (a == "--input"       ? o.inputFile
       : a == "--audio-out" ? o.audioOut
       : a == "--watch"     ? o.watchDir
                            : o.configDir) = *v;
    } else if (a == "--lang") {
      auto v = value("a language (en, zh_CN...), or \"\" for the game's own");
      if (!v) return std::nullopt;
      o.language = *v;
    } else if (a == "--text-out") {
      auto v = value("a file (or - for standard output)");
      if (!v) return std::nullopt;
      o.textOut = *v;
    } else if (a == "--screenshot" || a == "--dump-state") {
      auto v = value("N:FILE");
      if (!v) return std::nullopt;
      std::optional<FrameFile> f = ParseFrameFile(*v);
      if (!f) {
        *error = a + " needs FRAME:FILE with a frame number from 1 or \"last\", not \"" + *v + "\"";
        return std::nullopt;
      }
      (a == "--screenshot" ? o.screenshots : o.dumps).push_back(*f);
    } else if (!a.empty() && a[0] == '-') {
      *error = "unknown option " + a;
      return std::nullopt;
    } else if (o.gameDirGiven) {
      *error = "only one game folder can be given (\"" + o.gameDir + "\", then \"" + a + "\")";
      return std::nullopt;
    } else {
      o.gameDir = a;
      o.gameDirGiven = true;
    }
  }
  return o;
}

std::string DefaultConfigDir() {
  if (const char *dir = std::getenv("HOTARU_CONFIG_DIR"); dir && *dir) return dir;
  if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::string(xdg) + "/hotaru";
  if (const char *home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config/hotaru";
  return ".hotaru";
}

}  // namespace hotaru
