#pragma once
// Writes an MPEG-1 program stream (MPEG-1 video, MP2 sound): the kind of movie games ship.
// Pictures and sound are drawn by the caller, so demo and test movies are made from code.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/image.h"

namespace hotaru {

struct MpegMovieSpec {
  int width = 320;  // even sizes
  int height = 240;
  int framesPerSecond = 30;  // one of MPEG-1's rates: 24, 25, 30, 50, 60
  int frames = 30;
  // Draws picture `frame` (0-based) into a 32-bit BGRA image of the movie's size.
  std::function<void(int frame, Image *picture)> drawPicture;
  // Fills `count` interleaved stereo frames at 44100 Hz starting at sample `first`; a movie
  // without sound when empty.
  std::function<void(int64_t first, int16_t *stereo, int count)> makeSound;
};

// false with *error saying why.
bool WriteMpegMovie(const std::string &path, const MpegMovieSpec &spec, std::string *error);

}  // namespace hotaru
