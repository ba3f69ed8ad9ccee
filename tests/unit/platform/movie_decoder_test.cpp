// The FFmpeg movie decoder over byte ranges: pictures in order with their times and colours,
// sound resampled to stereo at the mix rate, and damaged or foreign bytes refused or ended
// without a crash.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/ffmpeg/ffmpeg_movie_decoder.h"
#include "support/temp_dir.h"
#include "support/test_movie.h"

namespace hotaru {
namespace {

using test::kTestMovieFramesPerSecond;
using test::MakeTestMovie;
using test::TempDir;
using test::TestMovieColour;

// Everything one decoder gave out: pictures in the order they came, and sound as interleaved left
// and right samples.
struct Decoded {
  std::vector<MovieDecoder::Picture> pictures;
  std::vector<int16_t> sound;
};

// Runs the decoder until it reports kEnd, the one way out of the loop, so damaged input has to
// lead there too. Sound is appended straight to `out.sound`, so outputs other than a picture need
// no handling here.
Decoded DecodeAll(MovieDecoder &decoder) {
  Decoded out;
  MovieDecoder::Picture picture;
  for (;;) {
    const auto what = decoder.DecodeNext(&picture, &out.sound);
    if (what == MovieDecoder::Output::kEnd) return out;
    if (what == MovieDecoder::Output::kPicture) out.pictures.push_back(picture);
  }
}

// Compares the three colour channels and ignores the top byte. A difference of up to 40 per
// channel is allowed because the movie's compression is lossy. The casts to int keep a negative
// difference from wrapping.
bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        40) {
      return false;
    }
  }
  return true;
}

TEST(MovieDecoder, ReadsAMovieInsideALargerFile) {
  constexpr int kFrames = 30;
  const std::vector<uint8_t> movie = MakeTestMovie(kFrames, true);
  ASSERT_FALSE(movie.empty());
  // The movie sits between unrelated bytes, as an archive entry does.
  std::string archive(1000, '\x5A');
  archive.append(movie.begin(), movie.end());
  archive.append(777, '\xA5');
  TempDir dir;
  dir.Write("kd_anim.ktd", archive);

  std::string error;
  // The movie is the range that starts at byte 1000 and runs for its own size; the filler on both
  // sides must not reach the decoder.
  auto decoder = OpenFfmpegMovie((dir / "kd_anim.ktd").string(), 1000, movie.size(), &error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_EQ(decoder->Width(), test::kTestMovieWidth);
  EXPECT_EQ(decoder->Height(), test::kTestMovieHeight);
  EXPECT_TRUE(decoder->HasSound());

  const Decoded all = DecodeAll(*decoder);
  ASSERT_EQ(all.pictures.size(), static_cast<size_t>(kFrames));
  EXPECT_LT(all.pictures[0].seconds, 0.05);
  for (int i = 0; i < kFrames; ++i) {
    // Times are compared relative to the first picture, so a small constant start offset is
    // accepted but drift between pictures is not.
    const auto &p = all.pictures[static_cast<size_t>(i)];
    EXPECT_NEAR(p.seconds - all.pictures[0].seconds,
                static_cast<double>(i) / kTestMovieFramesPerSecond, 0.002)
        << i;
    EXPECT_TRUE(Near(p.image.Pixel(32, 24), TestMovieColour(i, kFrames)))
        << "picture " << i << " is " << std::hex << p.image.Pixel(32, 24);
  }
  // One second of stereo sound, give or take the codec's frame of delay and padding.
  EXPECT_NEAR(static_cast<double>(all.sound.size()) / 2, 44100.0, 2400.0);
  // The right amount of silence would pass the length check, so the peak must also exceed 8000 of
  // a possible 32767.
  int loudest = 0;
  for (int16_t s : all.sound) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 8000);
}

TEST(MovieDecoder, AMovieWithoutSoundHasOnlyPictures) {
  const std::vector<uint8_t> movie = MakeTestMovie(6, false);
  TempDir dir;
  dir.Write("silent.mpg", movie);
  std::string error;
  auto decoder = OpenFfmpegMovie((dir / "silent.mpg").string(), 0, movie.size(), &error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_FALSE(decoder->HasSound());
  const Decoded all = DecodeAll(*decoder);
  // An exact count: pictures the codec holds back until the input ends must be delivered before
  // kEnd.
  EXPECT_EQ(all.pictures.size(), 6u);
  EXPECT_TRUE(all.sound.empty());
}

TEST(MovieDecoder, RefusesBytesThatAreNoMovie) {
  TempDir dir;
  dir.Write("text.mpg", std::string(4096, 'x'));
  std::string error;
  EXPECT_FALSE(OpenFfmpegMovie((dir / "text.mpg").string(), 0, 4096, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(OpenFfmpegMovie((dir / "absent.mpg").string(), 0, 10, &error));
  // The same string held the previous refusal's text, so equality shows that it is replaced, not
  // added to.
  EXPECT_EQ(error, "cannot be read");
}

TEST(MovieDecoder, ATruncatedMovieEndsEarlyWithoutHarm) {
  const std::vector<uint8_t> movie = MakeTestMovie(30, true);
  TempDir dir;
  dir.Write("movie.mpg", movie);
  std::string error;
  auto whole = OpenFfmpegMovie((dir / "movie.mpg").string(), 0, movie.size(), &error);
  ASSERT_TRUE(whole) << error;
  const size_t wholeSound = DecodeAll(*whole).sound.size();
  // The file on disk stays whole and just the length passed in shrinks, so the decoder must stop
  // at the end of its range although more movie bytes follow.
  for (const size_t kept : {movie.size() / 2, movie.size() / 5}) {
    auto decoder = OpenFfmpegMovie((dir / "movie.mpg").string(), 0, kept, &error);
    if (!decoder) continue;  // too little left to find its streams: refused, which is fine
    const Decoded all = DecodeAll(*decoder);
    EXPECT_LE(all.pictures.size(), 30u) << kept;
    EXPECT_LT(all.sound.size(), wholeSound) << kept;
  }
}

}  // namespace
}  // namespace hotaru
