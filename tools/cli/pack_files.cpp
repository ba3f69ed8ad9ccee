#include "cli/pack_files.h"

#include <cstdio>
#include <cstring>

#include "authoring/archive_writer.h"
#include "authoring/entry_names.h"
#include "authoring/picture_encoder.h"
#include "cli/tool_files.h"
#include "cli/wady_files.h"
#include "platform/png_file.h"
#include "resources/picture_codec.h"
#include "script/compiled_reader.h"

namespace hotaru::tool {

namespace {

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
bool MakeInput(ArchiveKind kind, const std::string &path, uint32_t &readMarkNext,
               ArchiveInput &input) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return false;
  std::optional<std::string> name = EntryNameForFile(path, kind);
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
  switch (kind) {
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

}  // namespace

std::optional<std::vector<uint8_t>> PackFiles(ArchiveKind kind, std::span<const std::string> files,
                                              uint32_t readMarkStart, const std::string &archive) {
  std::vector<ArchiveInput> inputs(files.size());
  uint32_t readMarkNext = readMarkStart;
  for (size_t i = 0; i < files.size(); ++i)
    if (!MakeInput(kind, files[i], readMarkNext, inputs[i])) return std::nullopt;
  if (std::optional<ArchiveProblem> problem = CheckArchiveEntries(kind, inputs)) {
    const std::string &file = problem->index < files.size() ? files[problem->index] : archive;
    std::fprintf(stderr, "%s: %s", file.c_str(), problem->what.c_str());
    if (problem->sameNameAs) std::fprintf(stderr, " by %s", files[*problem->sameNameAs].c_str());
    std::fprintf(stderr, "\n");
    return std::nullopt;
  }
  return BuildArchive(kind, inputs);
}

}  // namespace hotaru::tool
