// hotaru-tool wady: WAV files to and from WADY, the music archive's audio format.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/wady_encoder.h"
#include "cli/command.h"
#include "cli/tool_files.h"
#include "cli/wady_files.h"
#include "platform/wav_file.h"
#include "resources/wady.h"

namespace hotaru::tool {

namespace {

constexpr const char *kWadyHelp =
    "usage: hotaru-tool wady encode IN.wav OUT [--scale N] [--loop-start SAMPLES]\n"
    "       hotaru-tool wady decode IN OUT.wav\n"
    "encode: turns a PCM WAV file (8 or 16 bits, mono or stereo, up to 192000 Hz) into a\n"
    "        WADY stream, as the music archive holds them (pack --kind music, entries M01,\n"
    "        M02...).\n"
    "  --scale N             the step scale, 0 to 255; by default the one that keeps the\n"
    "                        sound nearest the input\n"
    "  --loop-start SAMPLES  where the track starts again when it reaches its end, in\n"
    "                        samples per channel from the start; by default the loop start\n"
    "                        of the WAV file's sampler chunk (\"smpl\"), or 0, the whole track\n"
    "decode: turns a WADY stream into a 16-bit PCM WAV file, with its loop start in a\n"
    "        sampler chunk.\n";

// A whole number from 0 to max, or nothing after saying what is wrong.
std::optional<uint64_t> ParseNumber(const char *option, const char *text, uint64_t max) {
  std::string_view value = text;
  char *end = nullptr;
  unsigned long long n = std::strtoull(text, &end, 10);
  if (value.empty() || value[0] == '-' || value[0] == '+' || *end != '\0' || n > max) {
    std::fprintf(stderr, "hotaru-tool wady: %s wants a number from 0 to %llu, not \"%s\"\n", option,
                 static_cast<unsigned long long>(max), text);
    return std::nullopt;
  }
  return n;
}

int Encode(const std::string &in, const std::string &out, const WavToWady &how) {
  std::optional<WadyEncoded> encoded = WadyFromWavFile(in, how);
  if (!encoded) return 1;
  if (!WriteWholeFile(out, encoded->entry)) return 1;
  size_t samples = encoded->entry.size() - kWadyHeaderSize;
  std::optional<WadyHeader> header = ParseWadyHeader(encoded->entry);
  int channels = header->channels;
  double rms = std::sqrt(static_cast<double>(encoded->squaredError) /
                         static_cast<double>(samples > 0 ? samples : 1));
  std::printf("%s: %zu samples, %s, scale %d, loop at %llu, error %.1f (RMS)\n", out.c_str(),
              samples / static_cast<size_t>(channels), channels == 1 ? "mono" : "stereo",
              encoded->scale, static_cast<unsigned long long>(header->loopStart / header->channels),
              rms);
  return 0;
}

int Decode(const std::string &in, const std::string &out) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(in);
  if (!bytes) return 1;
  std::optional<WadyHeader> header = ParseWadyHeader(*bytes);
  if (!header) {
    std::fprintf(stderr, "%s: %s\n", in.c_str(), WadyHeaderProblem(*bytes).c_str());
    return 1;
  }
  uint32_t length = WadyDataLength(*header, bytes->size());
  if (length < header->dataLength)
    std::fprintf(stderr,
                 "%s: the header gives %u bytes of data but the file holds %u; decoding "
                 "what is there\n",
                 in.c_str(), header->dataLength, length);
  PcmSound sound;
  sound.channels = header->channels;
  sound.rate = header->rate;
  sound.samples.resize(length);
  WadyDecoder decoder(header->scale, header->channels);
  decoder.Decode(std::span<const uint8_t>(*bytes).subspan(kWadyHeaderSize, length),
                 sound.samples.data());
  WadyLoopPoint loop = WadyLoop(*header, length);
  if (loop.start > 0) sound.loopStartFrame = loop.start / header->channels;
  if (!WriteWav(out, sound)) {
    std::fprintf(stderr, "%s: cannot write the WAV file\n", out.c_str());
    return 1;
  }
  std::printf("%s: %zu samples, %s, %u Hz, scale %d, loop at %u\n", out.c_str(), sound.Frames(),
              sound.channels == 1 ? "mono" : "stereo", sound.rate, header->scale,
              loop.start / header->channels);
  return 0;
}

}  // namespace

int RunWady(Args args) {
  if (WantsHelp(args)) {
    std::printf("%s", kWadyHelp);
    return 0;
  }
  WavToWady how;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (a == "--scale" || a == "--loop-start") {
      if (i + 1 == args.size()) {
        std::fprintf(stderr, "hotaru-tool wady: %s needs a value\n", args[i]);
        return 2;
      }
      const char *value = args[++i];
      std::optional<uint64_t> n =
          ParseNumber(args[i - 1], value, a == "--scale" ? 255 : UINT32_MAX);
      if (!n) return 2;
      if (a == "--scale")
        how.scale = static_cast<uint8_t>(*n);
      else
        how.loopStartFrame = *n;
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "hotaru-tool wady: unknown option %s\n", args[i]);
      return 2;
    } else {
      positional.emplace_back(a);
    }
  }
  if (positional.size() != 3) {
    std::fprintf(stderr, "%s", kWadyHelp);
    return 2;
  }
  const std::string &action = positional[0];
  if (action == "encode") return Encode(positional[1], positional[2], how);
  if (action == "decode") {
    if (how.scale || how.loopStartFrame) {
      std::fprintf(stderr, "hotaru-tool wady: decode takes no options\n");
      return 2;
    }
    return Decode(positional[1], positional[2]);
  }
  std::fprintf(stderr, "hotaru-tool wady: unknown action \"%s\" (encode or decode)\n",
               action.c_str());
  return 2;
}

}  // namespace hotaru::tool
