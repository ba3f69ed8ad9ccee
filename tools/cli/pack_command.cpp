// hotaru-tool pack: files into an archive of one kind.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "authoring/archive_writer.h"
#include "authoring/entry_names.h"
#include "authoring/picture_encoder.h"
#include "base/bytes.h"
#include "cli/command.h"
#include "cli/tool_files.h"
#include "cli/wady_files.h"
#include "platform/png_file.h"
#include "resources/picture_codec.h"
#include "script/compiled_reader.h"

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

bool StartsWith(const std::vector<uint8_t> &bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The source line count of a compiled script, after checking that the file is one: a
// 16-byte header whose payload size accounts for the rest of the file.
std::optional<uint16_t> CompiledLineCount(const std::string &path,
                                          const std::vector<uint8_t> &bytes) {
  CompiledRead read = ReadCompiledParts(bytes);
  if (!read.parts || read.parts->payloadSize != bytes.size() - kCompiledHeaderSize) {
    std::fprintf(stderr, "%s: not a compiled script (%s)\n", path.c_str(),
                 read.parts ? "its header does not match its size" : read.problem.c_str());
    return std::nullopt;
  }
  return read.parts->sourceLines;
}

// A picture entry from a PNG file (encoded here) or an encoded picture (kept as it is).
std::optional<std::vector<uint8_t>> PictureEntry(const std::string &path,
                                                 std::vector<uint8_t> bytes) {
  if (LowerExtension(path) == ".png" || StartsWith(bytes, "\x89PNG")) {
    std::optional<Image> image = DecodePng(bytes);
    if (!image) {
      std::fprintf(stderr, "%s: not a readable PNG file\n", path.c_str());
      return std::nullopt;
    }
    return EncodePicture(*image);
  }
  if (!ReadPictureHeader(bytes)) {
    std::fprintf(stderr, "%s: neither a PNG file nor an encoded picture\n", path.c_str());
    return std::nullopt;
  }
  return bytes;
}

// The entry for one file; readMarkNext is the running read-mark base of scripts.
bool MakeInput(const PackOptions &opt, const std::string &path, uint32_t &readMarkNext,
               ArchiveInput &input) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return false;
  std::optional<std::string> name = EntryNameForFile(path, opt.kind);
  if (!name) {
    std::fprintf(stderr,
                 "%s: the file name has a character that Shift-JIS cannot hold; rename it\n",
                 path.c_str());
    return false;
  }
  input.name = std::move(*name);
  std::string ext = LowerExtension(path);
  auto asScript = [&](uint8_t type) {
    std::optional<uint16_t> lines = CompiledLineCount(path, *bytes);
    if (!lines) return false;
    input.entryType = type;
    input.readMarkBase = readMarkNext;
    readMarkNext += *lines;
    input.bytes = std::move(*bytes);
    return true;
  };
  auto asPicture = [&](uint8_t type) {
    std::optional<std::vector<uint8_t>> entry = PictureEntry(path, std::move(*bytes));
    if (!entry) return false;
    input.entryType = type;
    input.bytes = std::move(*entry);
    return true;
  };
  auto withMagic = [&](std::string_view magic, const char *what, uint8_t type) {
    if (!StartsWith(*bytes, magic)) {
      std::fprintf(stderr, "%s: not %s\n", path.c_str(), what);
      return false;
    }
    input.entryType = type;
    input.bytes = std::move(*bytes);
    return true;
  };
  switch (opt.kind) {
    case ArchiveKind::kScript:
      return asScript(0);
    case ArchiveKind::kPicture:
      return asPicture(0);
    case ArchiveKind::kJpeg:
      return withMagic("\xFF\xD8", "a JPEG file", 0);
    case ArchiveKind::kOgg:
      return withMagic("OggS", "an Ogg file", 0);
    case ArchiveKind::kAppend:
      if (ext == ".cmp") return asScript(kAppendScript);
      if (ext == ".ogg") return withMagic("OggS", "an Ogg file", kAppendOgg);
      if (ext == ".mpg" || ext == ".mpeg") {
        input.entryType = kAppendMovie;
        input.bytes = std::move(*bytes);
        return true;
      }
      if (ext == ".png" || ReadPictureHeader(*bytes)) return asPicture(kAppendPicture);
      std::fprintf(stderr,
                   "%s: cannot tell what this is; append archives take .cmp, .png, encoded "
                   "pictures, .ogg and .mpg files\n",
                   path.c_str());
      return false;
    case ArchiveKind::kMusic: {
      std::optional<std::vector<uint8_t>> entry = MusicEntryFromFile(path, std::move(*bytes));
      if (!entry) return false;
      input.bytes = std::move(*entry);
      return true;
    }
    case ArchiveKind::kMovie:
    case ArchiveKind::kFolder:
      input.bytes = std::move(*bytes);
      return true;
  }
  return false;
}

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

  std::vector<ArchiveInput> inputs(opt.files.size());
  uint32_t readMarkNext = opt.readMarkStart;
  for (size_t i = 0; i < opt.files.size(); ++i)
    if (!MakeInput(opt, opt.files[i], readMarkNext, inputs[i])) return 1;

  if (std::optional<ArchiveProblem> problem = CheckArchiveEntries(opt.kind, inputs)) {
    std::string file = problem->index < opt.files.size() ? opt.files[problem->index] : opt.out;
    std::fprintf(stderr, "%s: %s", file.c_str(), problem->what.c_str());
    if (problem->sameNameAs)
      std::fprintf(stderr, " by %s", opt.files[*problem->sameNameAs].c_str());
    std::fprintf(stderr, "\n");
    return 1;
  }
  std::optional<std::vector<uint8_t>> archive = BuildArchive(opt.kind, inputs);
  if (!archive || !WriteWholeFile(opt.out, *archive)) return 1;
  std::printf("%s: %zu entries, %zu bytes\n", opt.out.c_str(), inputs.size(), archive->size());
  return 0;
}

}  // namespace hotaru::tool
