// The one function the movie module offers the engine that loads it.

#include "platform/ffmpeg/ffmpeg_movie_decoder.h"
#include "platform/movie_module.h"

extern "C" __attribute__((visibility("default"))) hotaru::MovieDecoder *hotaru_open_movie(
    const char *nativePath, uint64_t offset, uint64_t size, std::string *error) {
  return hotaru::OpenFfmpegMovie(nativePath, offset, size, error).release();
}

// The engine calls the function through this type.
[[maybe_unused]] static constexpr hotaru::MovieModuleEntry kEntry = &hotaru_open_movie;
