// libpng reports errors through a callback that must not return; ours jumps back with
// png_longjmp. The functions that call setjmp hold only C objects and references to the
// caller's buffers, so the jump skips no C++ destructor.

#include "platform/png_file.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace hotaru {

namespace {

// The jump lands at the setjmp in DecodePngInto or EncodePngInto, which frees the libpng structs
// and returns false.
void FailPng(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

// The unread rest of the caller's bytes; `next` and `left` must move together, as ReadFromMemory's
// bounds check relies on `left`.
struct MemoryReader {
  const uint8_t *next;
  size_t left;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto *reader = static_cast<MemoryReader *>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when enough bytes are left.
  if (length > reader->left) png_error(png, "truncated");
  std::memcpy(out, reader->next, length);
  reader->next += length;
  reader->left -= length;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
  auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

bool DecodePngInto(std::span<const uint8_t> bytes, Image &image) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailPng, IgnorePngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemoryReader reader{bytes.data(), bytes.size()};
  // Set up before the first call that reads data, because an error from there on jumps here and
  // makes setjmp return non-zero. `png` and `info` are not changed after this point, so they still
  // hold their values after a jump. `image` may be partly filled by then; DecodePng drops it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  // The size comes from the file, so it is limited before Make32 allocates for it.
  if (width > kMaxImageSide || height > kMaxImageSide) png_error(png, "too large");
  int colorType = png_get_color_type(png, info);
  bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // These steps bring each PNG colour type to four bytes a pixel in B, G, R, A order. Expanding
  // turns palettes into RGB, small greys into 8 bits and tRNS into alpha. A 16-bit grey pixel
  // without alpha goes from 2 bytes to 1, to 3 as RGB, and to 4 with the 0xFF filler as opaque
  // alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (!alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // png_read_update_info has applied the steps above to the row size, so this confirms that a
  // decoded row fits a row of the image before libpng writes into it.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "layout");
  image = Image::Make32(static_cast<int>(width), static_cast<int>(height), true);
  // An interlaced file takes seven passes, each adding pixels to the same rows, so the image must
  // keep its content between passes; other files take one.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < image.height; ++y) png_read_row(png, image.Row(y), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// rowBuffer holds one row of an 8-bit image turned into its palette colours.
bool EncodePngInto(const Image &image, int level, std::vector<uint8_t> &out,
                   std::vector<uint8_t> &rowBuffer) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailPng, IgnorePngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
  if (level >= 0) png_set_compression_level(png, level);
  // An image with one byte a pixel is written as RGB: its palette is resolved row by row below and
  // not stored in the file.
  bool alpha = image.bytesPerPixel == 4 && image.hasAlpha;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  // Rows are always four bytes a pixel; without alpha libpng drops the fourth.
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.height; ++y) {
    if (image.bytesPerPixel == 4) {
      png_write_row(png, image.Row(y));
      continue;
    }
    for (int x = 0; x < image.width; ++x) {
      uint32_t argb = image.palette[image.Row(y)[x]];
      // Lowest byte first, so 0x11223344 is stored as 44 33 22 11. That is the B, G, R, A order
      // png_set_bgr expects, and the filler setting drops the last byte.
      for (int i = 0; i < 4; ++i) rowBuffer[x * 4 + i] = static_cast<uint8_t>(argb >> (8 * i));
    }
    png_write_row(png, rowBuffer.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<Image> DecodePng(std::span<const uint8_t> bytes) {
  Image image;
  if (!DecodePngInto(bytes, image)) return std::nullopt;
  return image;
}

std::optional<Image> ReadPng(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // An empty file needs no check here, since the signature test in DecodePngInto refuses fewer
  // than 8 bytes.
  return DecodePng(bytes);
}

std::optional<std::vector<uint8_t>> EncodePng(const Image &image, int level) {
  // Other pixel sizes are refused because EncodePngInto treats whatever is not 4 bytes as palette
  // indices. The buffers are made here, outside the function that calls setjmp, so an error jump
  // cannot skip their destructors.
  if (image.Empty() || (image.bytesPerPixel != 4 && image.bytesPerPixel != 1)) return std::nullopt;
  std::vector<uint8_t> out;
  std::vector<uint8_t> rowBuffer(image.bytesPerPixel == 1 ? static_cast<size_t>(image.width) * 4
                                                          : 0);
  if (!EncodePngInto(image, level, out, rowBuffer)) return std::nullopt;
  return out;
}

bool WritePng(const std::string &path, const Image &image) {
  // Encoding comes before opening, so an image that cannot be encoded leaves an existing file
  // untouched.
  std::optional<std::vector<uint8_t>> bytes = EncodePng(image);
  if (!bytes) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes->data()),
            static_cast<std::streamsize>(bytes->size()));
  // A failed open or write leaves the stream in an error state, so this one test after the flush
  // reports them all.
  return static_cast<bool>(out.flush());
}

}  // namespace hotaru
