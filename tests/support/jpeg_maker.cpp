/*
 * Compresses a two-coloured picture into a JPEG held in memory: one row of samples is built once
 * and handed to libjpeg again for each scanline, and the finished bytes are copied into a vector.
 */
#include "support/jpeg_maker.h"

#include <cstdio>
#include <cstdlib>

namespace hotaru::test {

std::vector<uint8_t> MakeJpeg(int width, int height, J_COLOR_SPACE space, int components,
                              const std::vector<uint8_t> &left, const std::vector<uint8_t> &right) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  // The defaults are derived from in_color_space, so the colour space has to be set before this
  // call.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * components);
  // An odd width gives the middle column to the right half: with width 5, columns 0-1 are left and
  // 2-4 right.
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < components; ++c)
      row[static_cast<size_t>(x * components + c)] =
          (x < width / 2 ? left : right)[static_cast<size_t>(c)];
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  // jpeg_mem_dest allocates the buffer with malloc and leaves freeing it to the caller.
  std::free(buffer);
  return out;
}

}  // namespace hotaru::test
