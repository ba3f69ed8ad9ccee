// JPEG pictures through libjpeg. libjpeg reports fatal errors by calling error_exit, which
// must not return; ours jumps back to the decoder with longjmp. The function that calls
// setjmp holds only C objects, so the jump skips no C++ destructor.

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "resources/picture_codec.h"

namespace hotaru {

namespace {

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void ExitOnJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors *>(cinfo->err)->jump, 1);
}

// Warnings about damaged data stay quiet: the picture is decoded as far as it goes.
void IgnoreJpegMessage(j_common_ptr) {}

// CMYK from an Adobe application is stored inverted (0 is full ink); other writers store
// it plain.
void CmykRowToBgra(const uint8_t *cmyk, uint8_t *bgra, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
    int c = inverted ? cmyk[0] : 255 - cmyk[0];
    int m = inverted ? cmyk[1] : 255 - cmyk[1];
    int y = inverted ? cmyk[2] : 255 - cmyk[2];
    int k = inverted ? cmyk[3] : 255 - cmyk[3];
    bgra[0] = static_cast<uint8_t>(y * k / 255);
    bgra[1] = static_cast<uint8_t>(m * k / 255);
    bgra[2] = static_cast<uint8_t>(c * k / 255);
    bgra[3] = 255;
  }
}

// Decodes into image (made here once the size is known); false when libjpeg gave up before
// the size was known or the size is unusable. rowBuffer receives CMYK rows.
bool DecodeJpegInto(std::span<const uint8_t> entry, Image &image, std::vector<uint8_t> &rowBuffer) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ExitOnJpegError;
  errors.pub.output_message = IgnoreJpegMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return !image.Empty();
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, entry.data(), static_cast<unsigned long>(entry.size()));
  jpeg_read_header(&cinfo, TRUE);
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_calc_output_dimensions(&cinfo);
  if (!ValidImageSize(static_cast<int>(cinfo.output_width),
                      static_cast<int>(cinfo.output_height))) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  int width = static_cast<int>(cinfo.output_width);
  int height = static_cast<int>(cinfo.output_height);
  image = Image::Make32(width, height, true);
  // Rows libjpeg never reaches (it gave up half way) are opaque black, not transparent.
  image.Fill(0xFF000000u);
  if (cmyk) rowBuffer.resize(static_cast<size_t>(width) * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW row = cmyk ? rowBuffer.data() : image.Row(y);
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    if (cmyk) CmykRowToBgra(rowBuffer.data(), image.Row(y), width, cinfo.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

std::optional<Image> DecodeJpeg(std::span<const uint8_t> entry) {
  Image image;
  std::vector<uint8_t> rowBuffer;
  if (!DecodeJpegInto(entry, image, rowBuffer)) return std::nullopt;
  return image;
}

}  // namespace hotaru
