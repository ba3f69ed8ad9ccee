// Writes the seed corpora of the fuzz harnesses: pictures from the encoder (and one for
// each combination of the optional stages), archives of every kind from the writer, and
// small PNG and JPEG files.
//   fuzz_make_corpus fuzz/corpus

#include <cstdio>  // before jpeglib.h, which needs FILE
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "authoring/archive_writer.h"
#include "authoring/picture_encoder.h"
#include "authoring/sample_pictures.h"
#include "authoring/wady_encoder.h"
#include "base/bytes.h"
#include "platform/png_file.h"
#include "platform/wav_file.h"
#include "resources/picture_codec.h"

using namespace hotaru;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

namespace {

void Save(const fs::path &path, const Bytes &bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    std::exit(1);
  }
}

// A picture entry with the optional stages chosen here rather than by size.
Bytes EntryWithFlags(const Image &image, uint8_t flags) {
  Bytes pixels = image.pixels;
  if (flags & kPictureFlagDelta) ApplyChannelDelta(pixels);
  Bytes stage1 = (flags & kPictureFlagRuns) ? PackRuns(pixels) : pixels;
  Bytes lz = PackLz(stage1);
  Bytes entry(kPictureHeaderSize, 0);
  entry[2] = flags;
  entry[3] = 4;
  WriteLE32(entry.data() + 4, static_cast<uint32_t>(lz.size()));
  WriteLE32(entry.data() + 8,
            (flags & kPictureFlagRuns) ? static_cast<uint32_t>(stage1.size()) : 0);
  WriteLE16(entry.data() + 12, static_cast<uint32_t>(image.width));
  WriteLE16(entry.data() + 14, static_cast<uint32_t>(image.height));
  entry.insert(entry.end(), lz.begin(), lz.end());
  return entry;
}

Bytes Jpeg(const Image &image, bool grey) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = grey ? 1 : 4;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRA;
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  Bytes row(static_cast<size_t>(image.width) * 4);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t *src = image.Row(static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < image.width; ++x) row[x] = src[x * 4 + 1];
    JSAMPROW r = grey ? row.data() : const_cast<uint8_t *>(src);
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_corpus CORPUS_DIR\n");
    return 2;
  }
  const fs::path root = argv[1];

  const fs::path pictures = root / "picture_decoder";
  Save(pictures / "character.pic", EncodePicture(MakeCharacterPicture(24, 32, 1)));
  Save(pictures / "background.pic", EncodePicture(MakeBackgroundPicture(32, 18, 2)));
  Save(pictures / "flat.pic", EncodePicture(MakeFlatPicture(16, 16, 0xFF204080)));
  Save(pictures / "noise.pic", EncodePicture(MakeNoisePicture(8, 8, 3)));
  Save(pictures / "one_pixel.pic", EncodePicture(MakeFlatPicture(1, 1, 0x80FFFFFF)));
  const Image small = MakeCharacterPicture(12, 10, 4);
  for (uint8_t flags : {0x00, 0x40, 0x80, 0xC0}) {
    char name[32];
    std::snprintf(name, sizeof name, "flags_%02X.pic", flags);
    Save(pictures / name, EntryWithFlags(small, flags));
  }

  const fs::path archives = root / "archive_reader";
  const std::vector<ArchiveInput> inputs = {
      {"_start", EncodePicture(MakeFlatPicture(2, 2, 0xFF000000)), kAppendScript, 0},
      {"BG01", EncodePicture(MakeBackgroundPicture(6, 4, 5)), kAppendPicture, 12},
      {"\x82\x61\x82\x62", Bytes{'O', 'g', 'g', 'S'}, kAppendOgg, 40},
  };
  const std::pair<ArchiveKind, const char *> kinds[] = {
      {ArchiveKind::kScript, "script.ktd"}, {ArchiveKind::kPicture, "picture.ktd"},
      {ArchiveKind::kAppend, "append.ktd"}, {ArchiveKind::kJpeg, "jpeg.ktd"},
      {ArchiveKind::kMusic, "music.ktd"},   {ArchiveKind::kFolder, "folder.ktd"},
  };
  for (const auto &[kind, name] : kinds) Save(archives / name, *BuildArchive(kind, inputs));

  const fs::path audio = root / "audio_files";
  PcmSound sound;
  sound.channels = 2;
  sound.rate = 22050;
  for (int i = 0; i < 64; ++i) sound.samples.push_back(static_cast<int16_t>((i % 9) * 3000 - i));
  Save(audio / "plain.wav", EncodeWav(sound));
  sound.loopStartFrame = 10;
  Save(audio / "looped.wav", EncodeWav(sound));
  Save(audio / "stereo.wady",
       EncodeWady(sound.samples, 2, 22050, {.scale = 3, .loopStartFrame = 10}).entry);
  Save(audio / "mono.wady", EncodeWady(sound.samples, 1, 8000).entry);

  const fs::path images = root / "image_files";
  const Image chara = MakeCharacterPicture(16, 20, 6);
  Image opaque = MakeBackgroundPicture(16, 12, 7);
  opaque.hasAlpha = false;
  Save(images / "rgba.png", *EncodePng(chara));
  Save(images / "rgb.png", *EncodePng(opaque));
  Save(images / "colour.jpg", Jpeg(opaque, false));
  Save(images / "grey.jpg", Jpeg(opaque, true));
  return 0;
}
