#pragma once
// The steps of "hotaru-tool build", each writing its archive into the staging folder of a
// build and saying on stderr what is wrong with the sources, as FILE:LINE: message naming
// the game maker's own files.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/compiler/compiler_state.h"
#include "script/compiler/source_encoding.h"

namespace hotaru::tool {

struct BuildPlan {
  std::filesystem::path src;               // the game's sources
  std::filesystem::path out;               // the game folder
  std::filesystem::path cache;             // encodings kept from build to build (OUT/.build)
  std::filesystem::path staging;           // this build's archives until every step has succeeded
  std::optional<SourceEncoding> encoding;  // of the scripts; nothing: told from each file
  int workers = 1;                         // threads that encode pictures and music
};

// What a step has to say in the summary.
struct StepReport {
  int errors = 0;
  std::vector<std::string> summary;  // lines for the standard output
};

// config.ini to _CONFIG.KTD; the modes the scripts compile with, and the encoding it names
// unless the plan has one already.
StepReport BuildConfig(BuildPlan &plan, CompileModes &modes);

// scripts/*.S compiled and packed into kd_scr.ktd. Every compiler report is an error, and
// so is a game without _start.
StepReport BuildScripts(const BuildPlan &plan, const CompileModes &modes);

// pictures/*.png encoded (what changed since the last build) and packed into kd_gra.ktd
// with the encoded pictures (.pic) given as they are.
StepReport BuildPictures(const BuildPlan &plan);

// music/*.wav encoded as WADY (what changed) and packed with the .wady streams into
// kd_bgm.ktd; then the archives of JPEG pictures, Ogg music, movies, voices and effects.
StepReport BuildMedia(const BuildPlan &plan);

// The archives a build can make, which a successful build replaces (or removes when the
// sources no longer make them).
std::span<const std::string_view> BuildArchiveNames();

}  // namespace hotaru::tool
