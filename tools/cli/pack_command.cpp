// hotaru-tool pack: files into an archive of one kind.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/pack_files.h"
#include "cli/tool_files.h"

namespace hotaru::tool {

namespace {

constexpr const char *kPackHelp =
    "usage: hotaru-tool pack --kind KIND [--read-mark-start N] OUT.ktd FILE...\n"
    "Packs FILEs, in the order given, into the archive OUT.ktd.\n"
    "\n"
    "KIND and what it takes:\n"
    "  script   compiled scripts (NAME.CMP); each record's read-mark base is the sum of the\n"
    "           source line counts of the scripts packed before it\n"
    "  picture  PNG files (encoded on the fly) and pictures already encoded\n"
    "  append   compiled scripts (.cmp, entry type 0), pictures (PNG or encoded, type 1),\n"
    "           Ogg Vorbis files (.ogg, type 2) and MPEG movies (.mpg, .mpeg, type 7)\n"
    "  jpeg     JPEG files\n"
    "  music    WAV files (encoded as WADY on the fly, looping from their sampler chunk's\n"
    "           loop start or the beginning) and WADY streams; name the tracks M01, M02...\n"
    "  ogg      Ogg Vorbis files\n"
    "  movie    MPEG movies\n"
    "  folder   any files, for the voice and effect archives (kd_cv.ktd, kd_se.ktd)\n"
    "\n"
    "Entry names are the file names without folder and extension, letter case kept (the\n"
    "engine compares them upper-cased); folder archives keep the extension. Two files whose\n"
    "names differ only in letter case cannot share an archive.\n"
    "\n"
    "  --read-mark-start N  the read-mark base of the first script (default 0); a patch's\n"
    "                       append archive starts after the lines of the game's scripts\n";

struct PackOptions {
  ArchiveKind kind = ArchiveKind::kPicture;
  uint32_t readMarkStart = 0;
  std::string out;
  std::vector<std::string> files;
};

// 0 and the options, or the exit status of a bad command line.
int ParsePackArgs(Args args, PackOptions &opt) {
  bool haveKind = false;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (a == "--kind" || a == "--read-mark-start") {
      if (i + 1 == args.size()) {
        std::fprintf(stderr, "hotaru-tool pack: %s needs a value\n", args[i]);
        return 2;
      }
      std::string_view value = args[++i];
      if (a == "--kind") {
        std::optional<ArchiveKind> kind = KindFromName(value);
        if (!kind) {
          std::fprintf(stderr, "hotaru-tool pack: unknown kind \"%s\"\n", args[i]);
          return 2;
        }
        opt.kind = *kind;
        haveKind = true;
      } else {
        char *end = nullptr;
        unsigned long n = std::strtoul(args[i], &end, 10);
        if (value.empty() || *end != '\0' || n > 0xFFFFFFFFul || value[0] == '-') {
          std::fprintf(stderr, "hotaru-tool pack: --read-mark-start wants a number, not \"%s\"\n",
                       args[i]);
          return 2;
        }
        opt.readMarkStart = static_cast<uint32_t>(n);
      }
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "hotaru-tool pack: unknown option %s\n", args[i]);
      return 2;
    } else {
      positional.emplace_back(a);
    }
  }
  if (!haveKind || positional.size() < 2) {
    std::fprintf(stderr, "%s", kPackHelp);
    return 2;
  }
  opt.out = positional[0];
  opt.files.assign(positional.begin() + 1, positional.end());
  return 0;
}

}  // namespace

int RunPack(Args args) {
  if (WantsHelp(args)) {
    std::printf("%s", kPackHelp);
    return 0;
  }
  PackOptions opt;
  if (int status = ParsePackArgs(args, opt)) return status;

  std::optional<std::vector<uint8_t>> archive =
      PackFiles(opt.kind, opt.files, opt.readMarkStart, opt.out);
  if (!archive || !WriteWholeFile(opt.out, *archive)) return 1;
  std::printf("%s: %zu entries, %zu bytes\n", opt.out.c_str(), opt.files.size(), archive->size());
  return 0;
}

}  // namespace hotaru::tool
