#pragma once
// Movies through FFmpeg: any container and codec it reads (the games' movies are MPEG-1 or
// MPEG-2 program streams), read straight from the byte range, no temporary copy.

#include "platform/movie_decoder.h"

namespace hotaru {

std::unique_ptr<MovieDecoder> OpenFfmpegMovie(const std::string &nativePath, uint64_t offset,
                                              uint64_t size, std::string *error);

}  // namespace hotaru
