// The movie module, loaded when a movie first opens: the real module decodes, and a module
// that is missing or is not one makes every movie fail with an error that says so.

#include <gtest/gtest.h>

#include "platform/movie_module.h"
#include "support/temp_dir.h"
#include "support/test_movie.h"

namespace hotaru {
namespace {

using test::MakeTestMovie;
using test::TempDir;

TEST(MovieModule, TheBuiltModuleDecodesAMovie) {
  const std::vector<uint8_t> movie = MakeTestMovie(5, false);
  ASSERT_FALSE(movie.empty());
  TempDir dir;
  dir.Write("movie.mpg", std::string(movie.begin(), movie.end()));
  const MovieOpener open = MovieModuleOpener(HOTARU_MOVIE_MODULE);
  std::string error;
  auto decoder = open((dir / "movie.mpg").string(), 0, movie.size(), &error);
  ASSERT_TRUE(decoder) << error;
  MovieDecoder::Picture picture;
  std::vector<int16_t> sound;
  EXPECT_EQ(decoder->DecodeNext(&picture, &sound), MovieDecoder::Output::kPicture);
  EXPECT_EQ(picture.image.width, decoder->Width());
}

TEST(MovieModule, AMissingOrForeignModuleFailsEveryMovieWithItsReason) {
  TempDir dir;
  dir.Write("not-a-module.so", "text");
  struct Case {
    std::string module;
    std::string says;
  };
  for (const Case &c : {Case{(dir / "absent.so").string(), "absent.so"},
                        Case{(dir / "not-a-module.so").string(), "not-a-module.so"}}) {
    const MovieOpener open = MovieModuleOpener(c.module);
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string error;
      EXPECT_FALSE(open((dir / "movie.mpg").string(), 0, 100, &error));
      EXPECT_NE(error.find("cannot play without the movie module"), std::string::npos) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace hotaru
