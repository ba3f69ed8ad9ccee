#pragma once
// A small MPEG-1 movie for tests: solid red for its first third, green for the second, blue
// for the last, and (when asked) a 440 Hz tone in both ears.

#include <cstdint>
#include <string>
#include <vector>

namespace hotaru::test {

inline constexpr int kTestMovieWidth = 64;
inline constexpr int kTestMovieHeight = 48;
inline constexpr int kTestMovieFramesPerSecond = 30;

// The colour (0xAARRGGBB) of picture `frame` of a movie `frames` long.
uint32_t TestMovieColour(int frame, int frames);

// The movie's bytes; an empty vector (and a test failure) when it cannot be made.
std::vector<uint8_t> MakeTestMovie(int frames, bool withSound);

}  // namespace hotaru::test
