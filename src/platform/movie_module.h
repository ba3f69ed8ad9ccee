#pragma once
// Movies decoded by a module that is loaded the first time a game opens one. The codec
// library and the libraries it needs are some two hundred shared objects and twenty
// megabytes of memory; a game that shows no movie never maps them, and no start pays for
// linking them.

#include <cstdint>
#include <string>

#include "platform/movie_decoder.h"

namespace hotaru {

// The module's file name, beside the engine's program, and the function it offers: it opens
// `size` bytes at `offset` of a native file as a movie, or answers null with *error saying
// why. The decoder it answers is deleted by the caller.
inline constexpr const char *kMovieModuleFileName = "hotaru-movies.so";
inline constexpr const char *kMovieModuleEntry = "hotaru_open_movie";
using MovieModuleEntry = MovieDecoder *(*)(const char *nativePath, uint64_t offset, uint64_t size,
                                           std::string *error);

// An opener that loads the module at this native path when it is first called. Without a
// usable module every movie fails to open, with an error that names the module and why.
MovieOpener MovieModuleOpener(std::string modulePath);

// The folder of the running program (native, absolute; empty when the system cannot say).
std::string ProgramFolder();

// Where the module of a program in `programFolder` is: beside the program in a build tree,
// else in the installed tree's module folder, `moduleFromProgram` relative to the program's
// folder (that path also when neither exists, so that the error names the installed place).
std::string MovieModulePath(const std::string &programFolder, const std::string &moduleFromProgram);

}  // namespace hotaru
