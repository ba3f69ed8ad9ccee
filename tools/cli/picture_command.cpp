// hotaru-tool picture: PNG files to and from the engine's picture format.

#include <cstdio>
#include <string>
#include <string_view>

#include "authoring/picture_encoder.h"
#include "cli/command.h"
#include "cli/tool_files.h"
#include "platform/png_file.h"
#include "resources/picture_codec.h"

namespace hotaru::tool {

namespace {

constexpr const char *kPictureHelp =
    "usage: hotaru-tool picture encode IN.png OUT\n"
    "       hotaru-tool picture decode IN OUT.png\n"
    "encode: turns a PNG file (any colour type; transparency kept) into a picture in the\n"
    "        engine's format, as the picture archives hold them.\n"
    "decode: turns an encoded picture (or a JPEG file, as the JPEG archive holds them) into\n"
    "        a 32-bit PNG file with alpha.\n";

int Encode(const std::string &in, const std::string &out) {
  std::optional<std::vector<uint8_t>> png = ReadWholeFile(in);
  if (!png) return 1;
  std::optional<Image> image = DecodePng(*png);
  if (!image) {
    std::fprintf(stderr, "%s: not a readable PNG file\n", in.c_str());
    return 1;
  }
  std::vector<uint8_t> entry = EncodePicture(*image);
  if (!WriteWholeFile(out, entry)) return 1;
  std::printf("%s: %dx%d, %zu bytes\n", out.c_str(), image->width, image->height, entry.size());
  return 0;
}

int Decode(const std::string &in, const std::string &out) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(in);
  if (!bytes) return 1;
  bool jpeg = bytes->size() >= 2 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8;
  std::optional<Image> image = jpeg ? DecodeJpeg(*bytes) : DecodePicture(*bytes);
  if (!image) {
    std::fprintf(stderr, "%s: not a picture (its header gives no usable size or streams)\n",
                 in.c_str());
    return 1;
  }
  if (!WritePng(out, *image)) {
    std::fprintf(stderr, "%s: cannot write the PNG file\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunPicture(Args args) {
  if (WantsHelp(args)) {
    std::printf("%s", kPictureHelp);
    return 0;
  }
  if (args.size() != 3) {
    std::fprintf(stderr, "%s", kPictureHelp);
    return 2;
  }
  std::string_view action = args[0];
  if (action == "encode") return Encode(args[1], args[2]);
  if (action == "decode") return Decode(args[1], args[2]);
  std::fprintf(stderr, "hotaru-tool picture: unknown action \"%s\" (encode or decode)\n", args[0]);
  return 2;
}

}  // namespace hotaru::tool
