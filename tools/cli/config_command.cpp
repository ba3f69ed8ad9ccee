// hotaru-tool config: the configuration file "_CONFIG.KTD" from an INI text, and back.

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "authoring/config_ini.h"
#include "base/config_fields.h"
#include "cli/command.h"
#include "cli/tool_files.h"

namespace hotaru::tool {

namespace {

// Converts the game's configuration file between its fixed-size binary form and INI text.
// RunConfig picks the direction from the first argument; Build goes from text to bytes through
// ConfigFromIni and Dump goes back through ConfigToIni. Build refuses to write anything if the
// text has a single problem, while Dump accepts a file of the wrong size with a warning. The help
// is put together from the pieces below, so that each action can show its own part alone.
constexpr const char *kBuildUsage = "hotaru-tool config build IN.ini OUT_CONFIG.KTD";
constexpr const char *kDumpUsage = "hotaru-tool config dump _CONFIG.KTD";

constexpr const char *kAbout =
    "The configuration file \"_CONFIG.KTD\" (4096 bytes, beside the game's archives) fixes\n"
    "the screen size, the registry names, the default player names and the layout of the\n"
    "game's screens. These commands write it from an INI text file and print it as one.\n";

constexpr const char *kBuildAbout =
    "build: reads IN.ini and writes the 4096-byte file OUT_CONFIG.KTD. Every line at fault\n"
    "       is reported as \"IN.ini:LINE: what is wrong\", and then nothing is written.\n";

constexpr const char *kDumpAbout =
    "dump:  prints the file as INI on standard output: every section and key, each under a\n"
    "       comment saying what it does. \"config build\" of that text gives the same bytes\n"
    "       back, so dump, edit and build is the way to change a file.\n";

constexpr const char *kFormat =
    "\n"
    "The INI text (UTF-8):\n"
    "  [section]          starts a section; section and key names ignore letter case\n"
    "  key = value        one field; a key left out is written as zeros\n"
    "  ; or #             a comment, on a line of its own or after a value\n"
    "  numbers            decimal, negative where the field is signed, or hex: 0x1F\n"
    "  colours            0xAARRGGBB\n"
    "  lists              values separated by commas: rect_72 = 40, 40, 600, 440\n"
    "  texts              \"in quotes\" (\\\\ is \\, \\\" is \" and \\xHH one byte as it is) or\n"
    "                     bare up to a comment; Shift-JIS in the file, at most the field's\n"
    "                     bytes\n"
    "  [raw]              OFFSET = hex bytes (\"1878 = 01 ff\") for bytes no key covers\n"
    "\n"
    "A new file:  hotaru-tool config build /dev/null blank.KTD\n"
    "             hotaru-tool config dump blank.KTD > game.ini   (every key, all zero)\n"
    "docs/config.md has an annotated example.\n";

// Takes the section names from the same table the configuration code provides, so a new section
// shows up without a change here. The raw section is not in that loop and gets its line by hand.
// Names and comments are views, hence printing by length.
void PrintSections() {
  std::printf("\nsections:\n");
  for (const ConfigSection &s : ConfigSections())
    std::printf("  %-20.*s %.*s\n", static_cast<int>(s.name.size()), s.name.data(),
                static_cast<int>(s.comment.size()), s.comment.data());
  std::printf("  %-20.*s %s\n", static_cast<int>(kConfigRawSection.size()),
              kConfigRawSection.data(), "bytes that no key covers");
}

// With both flags set, the second line starts with six blanks in place of "usage:", so the two
// commands line up.
void PrintUsage(std::FILE *out, bool build, bool dump) {
  if (build) std::fprintf(out, "usage: %s\n", kBuildUsage);
  if (dump) std::fprintf(out, "%s %s\n", build ? "      " : "usage:", kDumpUsage);
}

// "config --help" explains both actions, "config build --help" and "config dump --help"
// their own.
void PrintHelp(std::string_view action) {
  // Tested by exclusion: "build" and "dump" each switch the other off, while anything else, such
  // as "--help" as the first argument, leaves both on.
  bool build = action != "dump", dump = action != "build";
  PrintUsage(stdout, build, dump);
  std::printf("%s\n", kAbout);
  if (build) std::printf("%s", kBuildAbout);
  if (dump) std::printf("%s", kDumpAbout);
  std::printf("%s", kFormat);
  PrintSections();
}

// The exit status is 1 if the input cannot be read, has problems or the output cannot be written.
int Build(const std::string &in, const std::string &out) {
  std::optional<std::vector<uint8_t>> text = ReadWholeFile(in);
  if (!text) return 1;
  ConfigIni ini =
      ConfigFromIni(std::string_view(reinterpret_cast<const char *>(text->data()), text->size()));
  // All problems are printed before giving up, so that one run shows every line to mend. The
  // output is not touched until the list is known to be empty.
  for (const IniProblem &p : ini.problems)
    std::fprintf(stderr, "%s:%d: %s\n", in.c_str(), p.line, p.message.c_str());
  if (!ini.problems.empty()) return 1;
  return WriteWholeFile(out, ini.bytes) ? 0 : 1;
}

// A wrong size is only remarked on, on stderr, so standard output holds nothing but INI and can be
// redirected to a file.
int Dump(const std::string &in) {
  std::optional<std::vector<uint8_t>> file = ReadWholeFile(in);
  if (!file) return 1;
  // The engine reads the same way: missing bytes are zeros, bytes past the size unread.
  if (file->size() < kConfigFileSize)
    std::fprintf(stderr, "%s: %zu bytes; the engine reads the missing ones as zeros\n", in.c_str(),
                 file->size());
  if (file->size() > kConfigFileSize)
    std::fprintf(stderr, "%s: %zu bytes; the engine reads the first %d only\n", in.c_str(),
                 file->size(), kConfigFileSize);
  // The zeros matter for a short file: with 4000 bytes read, the last 96 stay zero. With 5000
  // bytes the copy below stops at the array's size.
  ConfigBytes bytes{};
  std::copy_n(file->begin(), std::min<size_t>(file->size(), bytes.size()), bytes.begin());
  std::string ini = ConfigToIni(bytes);
  // Written by length, so the text comes out whole whatever bytes it holds.
  std::fwrite(ini.data(), 1, ini.size(), stdout);
  return 0;
}

}  // namespace

int RunConfig(Args args) {
  std::string_view action = args.empty() ? "" : args[0];
  // Must come before the count of arguments: "config dump --help" has two and would otherwise try
  // to open a file named "--help".
  if (WantsHelp(args)) {
    PrintHelp(action);
    return 0;
  }
  if (action == "build" && args.size() == 3) return Build(args[1], args[2]);
  if (action == "dump" && args.size() == 2) return Dump(args[1]);
  // Reached by an unknown action or a wrong number of paths. A known action gets only its own
  // usage line, anything else both.
  PrintUsage(stderr, action != "dump", action != "build");
  std::fprintf(stderr, "\"hotaru-tool config --help\" explains the INI format\n");
  return 2;
}

}  // namespace hotaru::tool
