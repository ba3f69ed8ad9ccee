#pragma once
// A movie's pictures and sound, decoded in file order from a byte range of a file (an entry
// of a movie archive, or a whole file). The codec library behind it is chosen by whoever
// makes the platform: the engine links one, tools and most tests need none.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace hotaru {

// Sound comes out at this rate, stereo, whatever the movie stored.
inline constexpr int kMovieSoundRate = 44100;

class MovieDecoder {
 public:
  enum class Output { kPicture, kSound, kEnd };

  struct Picture {
    Image image;         // 32-bit BGRA, opaque, the movie's own size
    double seconds = 0;  // when it is shown, from the movie's start
  };

  virtual ~MovieDecoder() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasSound() const { return hasSound_; }
  // Where the sound starts, from the movie's start (its first sample is heard then).
  double SoundStartSeconds() const { return soundStart_; }

  // Decodes until something comes out: a picture into *picture, or interleaved stereo
  // samples appended to *sound. kEnd once the file is exhausted or no longer decodes.
  virtual Output DecodeNext(Picture *picture, std::vector<int16_t> *sound) = 0;

 protected:
  int width_ = 0;
  int height_ = 0;
  bool hasSound_ = false;
  double soundStart_ = 0;
};

// Opens `size` bytes at `offset` of a native file as a movie; nullptr with *error saying why.
using MovieOpener = std::function<std::unique_ptr<MovieDecoder>(
    const std::string &nativePath, uint64_t offset, uint64_t size, std::string *error)>;

}  // namespace hotaru
