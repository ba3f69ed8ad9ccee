#include "cli/wady_files.h"

#include <cstdio>
#include <cstring>

#include "authoring/wav_music.h"
#include "cli/tool_files.h"
#include "resources/wady.h"

namespace hotaru::tool {

namespace {

std::optional<WadyEncoded> EncodeWavBytes(const std::string &path,
                                          const std::vector<uint8_t> &bytes, const WavToWady &how) {
  WavMusic music = EncodeWavMusic(bytes, how.scale, how.loopStartFrame);
  if (music.truncated)
    std::fprintf(stderr, "%s: the file ends inside its sound; encoding the %zu samples there\n",
                 path.c_str(), music.frames);
  if (!music.encoded) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), music.problem.c_str());
    return std::nullopt;
  }
  return std::move(music.encoded);
}

}  // namespace

std::optional<WadyEncoded> WadyFromWavFile(const std::string &path, const WavToWady &how) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return EncodeWavBytes(path, *bytes, how);
}

std::optional<std::vector<uint8_t>> MusicEntryFromFile(const std::string &path,
                                                       std::vector<uint8_t> bytes) {
  bool riff = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
  if (LowerExtension(path) == ".wav" || riff) {
    std::optional<WadyEncoded> encoded = EncodeWavBytes(path, bytes, {});
    if (!encoded) return std::nullopt;
    return std::move(encoded->entry);
  }
  std::optional<WadyHeader> header = ParseWadyHeader(bytes);
  if (!header) {
    std::fprintf(stderr, "%s: %s; music archives take WAV files and WADY streams\n", path.c_str(),
                 WadyHeaderProblem(bytes).c_str());
    return std::nullopt;
  }
  uint32_t held = WadyDataLength(*header, bytes.size());
  if (held < header->dataLength) {
    std::fprintf(stderr, "%s: its header gives %u bytes of sound but the file holds %u\n",
                 path.c_str(), header->dataLength, held);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace hotaru::tool
