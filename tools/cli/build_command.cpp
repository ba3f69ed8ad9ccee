// hotaru-tool build: a whole game folder from its sources. Every archive is made in a
// staging folder first; only when every step has succeeded do they replace the game's, so
// a build with a mistake leaves the last good game as it was, playable.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/encode_batch.h"
#include "cli/build_steps.h"
#include "cli/command.h"

namespace hotaru::tool {

namespace {

namespace fs = std::filesystem;

constexpr const char *kBuildHelp =
    "usage: hotaru-tool build [--utf8] [--jobs N] SRC_DIR OUT_DIR\n"
    "Builds a playable game folder OUT_DIR from the sources in SRC_DIR:\n"
    "\n"
    "  config.ini       the configuration           -> _CONFIG.KTD   (hotaru-tool config build)\n"
    "  scripts/*.S      scripts, \"_DEF.S\" included  -> kd_scr.ktd    (compile, pack --kind "
    "script)\n"
    "  pictures/*.png   pictures                    -> kd_gra.ktd    (encoded once, then reused)\n"
    "  jpeg/*.jpg       JPEG pictures               -> kd_jpg.ktd\n"
    "  music/*.ogg      Ogg Vorbis music            -> kd_ogm.ktd\n"
    "  music/*.wav      WADY music (M01.wav...)     -> kd_bgm.ktd    (encoded once, then reused;\n"
    "                   .wady streams as they are)\n"
    "  movies/*.mpg     MPEG movies                 -> kd_anim.ktd\n"
    "  voices/*         voice clips                 -> kd_cv.ktd     (kept with their extension)\n"
    "  effects/*        sound effects               -> kd_se.ktd\n"
    "\n"
    "config.ini and scripts/ (with _DEF.S and _start.S) are required; the other folders are\n"
    "optional. Any mistake the compiler reports fails the build, as does a picture or sound\n"
    "that cannot be encoded; the archives in OUT_DIR are replaced only when everything\n"
    "built, so a failed build leaves the last good game there as it was. The encoded\n"
    "pictures and music are kept in OUT_DIR/.build and encoded again only when their source\n"
    "changes.\n"
    "\n"
    "The scripts' encoding is config.ini's ([sources] encoding = utf-8 or shift-jis); without\n"
    "it each script's is told from its bytes.\n"
    "\n"
    "  --utf8     the scripts are UTF-8, whatever config.ini says\n"
    "  --jobs N   encode on N threads (default: $HOTARU_JOBS, else one per core)\n";

struct BuildArgs {
  bool utf8 = false;
  int jobs = 0;
  std::vector<std::string> paths;
};

std::optional<BuildArgs> ParseBuildArgs(Args args) {
  constexpr std::string_view kKnown[] = {"--utf8", "--jobs"};
  BuildArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (a == "--utf8") {
      parsed.utf8 = true;
    } else if (a == "--jobs") {
      char *end = nullptr;
      const long n = i + 1 < args.size() ? std::strtol(args[i + 1], &end, 10) : 0;
      if (n < 1 || n > 1024 || *end != '\0') {
        std::fprintf(stderr, "hotaru-tool build: --jobs wants a number of threads from 1\n");
        return std::nullopt;
      }
      parsed.jobs = static_cast<int>(n);
      ++i;
    } else if (a.size() > 1 && a[0] == '-') {
      ReportUnknownOption("build", a, kKnown);
      return std::nullopt;
    } else {
      parsed.paths.emplace_back(a);
    }
  }
  if (parsed.paths.size() != 2) {
    std::fputs(kBuildHelp, stderr);
    return std::nullopt;
  }
  return parsed;
}

// Puts the staged archives in place of the game's, and takes away those this build no
// longer makes.
bool Commit(const BuildPlan &plan) {
  std::error_code ec;
  for (std::string_view name : BuildArchiveNames()) {
    const fs::path staged = plan.staging / name, target = plan.out / name;
    if (fs::exists(staged, ec)) {
      fs::rename(staged, target, ec);
      if (ec) {
        std::fprintf(stderr, "%s: cannot be replaced: %s\n", target.c_str(), ec.message().c_str());
        return false;
      }
    } else {
      fs::remove(target, ec);
    }
  }
  fs::remove_all(plan.staging, ec);
  return true;
}

}  // namespace

int RunBuild(Args args) {
  if (WantsHelp(args)) {
    std::fputs(kBuildHelp, stdout);
    return 0;
  }
  std::optional<BuildArgs> parsed = ParseBuildArgs(args);
  if (!parsed) return 2;
  BuildPlan plan;
  plan.src = parsed->paths[0];
  plan.out = parsed->paths[1];
  plan.cache = plan.out / ".build";
  plan.staging = plan.cache / "staging";
  plan.workers = parsed->jobs > 0 ? parsed->jobs : DefaultWorkerCount();
  if (parsed->utf8) plan.encoding = SourceEncoding::kUtf8;
  std::error_code ec;
  if (!fs::is_regular_file(plan.src / "config.ini", ec)) {
    std::fprintf(stderr, "%s: a game's sources need config.ini (see hotaru-tool config --help)\n",
                 plan.src.c_str());
    return 1;
  }
  fs::remove_all(plan.staging, ec);
  fs::create_directories(plan.staging, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot make the folder: %s\n", plan.staging.c_str(),
                 ec.message().c_str());
    return 1;
  }

  CompileModes modes;
  std::vector<StepReport> steps;
  steps.push_back(BuildConfig(plan, modes));
  steps.push_back(BuildScripts(plan, modes));
  steps.push_back(BuildPictures(plan));
  steps.push_back(BuildMedia(plan));
  int errors = 0;
  for (const StepReport &s : steps) errors += s.errors;
  if (errors > 0) {
    fs::remove_all(plan.staging, ec);
    std::fprintf(stderr, "%s: not built: %d error%s; the game there is as it was\n",
                 plan.out.c_str(), errors, errors == 1 ? "" : "s");
    return 1;
  }
  if (!Commit(plan)) return 1;
  // The work copies of the scripts that builds before this one kept.
  fs::remove_all(plan.cache / "scripts", ec);
  for (const StepReport &s : steps)
    for (const std::string &line : s.summary) std::printf("%s\n", line.c_str());
  std::printf("%s: built from %s\n", plan.out.c_str(), plan.src.c_str());
  return 0;
}

}  // namespace hotaru::tool
