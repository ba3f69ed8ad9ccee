/*
 * Saves a picture as a JPEG file through libjpeg, converting and compressing one row at a time.
 * Alpha is dropped, not blended.
 */
#include "jpeg_writer.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace demo_art {

// Returns false when the file cannot be opened or closed; libjpeg's standard error handler ends
// the program on its own fatal errors.
bool WriteJpeg(const std::string &path, const hotaru::Image &image, int quality) {
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
  // jpeg_write_scanlines advances next_scanline, which drives this loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t *src = image.Row(static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < image.width; ++x) {  // blue, green, red in memory
      row[x * 3 + 0] = src[x * 4 + 2];
      row[x * 3 + 1] = src[x * 4 + 1];
      row[x * 3 + 2] = src[x * 4 + 0];
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Closing flushes the last buffered bytes, so a full disk may only show up here.
  return std::fclose(file) == 0;
}

}  // namespace demo_art
