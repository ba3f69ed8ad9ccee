/*
 * Describes a short movie through callbacks for its pictures and sound, has WriteMpegMovie write
 * it into a temporary folder, and returns the file's bytes.
 */
#include "support/test_movie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "media/mpeg_writer.h"
#include "support/temp_dir.h"

namespace hotaru::test {

uint32_t TestMovieColour(int frame, int frames) {
  static constexpr uint32_t kThirds[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  // In a movie of 10 frames, 0-3 are red, 4-6 green and 7-9 blue. The minimum keeps a frame at or
  // past the end on blue.
  return kThirds[std::min(2, frame * 3 / frames)];
}

std::vector<uint8_t> MakeTestMovie(int frames, bool withSound) {
  MpegMovieSpec spec;
  spec.width = kTestMovieWidth;
  spec.height = kTestMovieHeight;
  spec.framesPerSecond = kTestMovieFramesPerSecond;
  spec.frames = frames;
  spec.drawPicture = [frames](int frame, Image *picture) {
    picture->Fill(TestMovieColour(frame, frames));
  };
  if (withSound) {
    spec.makeSound = [](int64_t first, int16_t *stereo, int count) {
      for (int i = 0; i < count; ++i) {
        // Time counts from the start of the whole sound, not of this block, so the sine runs on
        // without a jump between blocks.
        const double t = static_cast<double>(first + i) / 44100.0;
        const auto v = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * t));
        stereo[2 * i] = v;
        stereo[2 * i + 1] = v;
      }
    };
  }
  TempDir dir;
  const std::string path = (dir / "movie.mpg").string();
  std::string error;
  if (!WriteMpegMovie(path, spec, &error)) {
    ADD_FAILURE() << "the test movie cannot be made: " << error;
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  // The vector is filled before dir goes out of scope and deletes the file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace hotaru::test
