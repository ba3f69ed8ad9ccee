// hotaru-tool build: a whole game folder from its sources, by running the other commands
// in turn (configuration, scripts, pictures, media).

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/archive_writer.h"
#include "cli/command.h"
#include "cli/tool_files.h"

namespace hotaru::tool {

namespace {

namespace fs = std::filesystem;

constexpr const char *kBuildHelp =
    "usage: hotaru-tool build [--utf8] SRC_DIR OUT_DIR\n"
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
    "config.ini and scripts/ are required; the other folders are optional. Work files (the\n"
    "compiled scripts, encoded pictures and music) are kept in OUT_DIR/.build so that a later\n"
    "build encodes only the pictures and music that changed.\n"
    "\n"
    "  --utf8   the scripts are UTF-8 (converted to Shift-JIS when compiled)\n";

struct BuildPaths {
  fs::path src, out, work;
};

// Runs one hotaru-tool command as the command line would; its exit status.
int Run(int (*command)(Args), std::vector<std::string> words) {
  std::vector<char *> argv;
  for (std::string &w : words) argv.push_back(w.data());
  return command(Args(argv.data(), argv.size()));
}

// The files of folder whose lower-cased extension is one of extensions (all when empty),
// sorted by name so that builds are repeatable.
std::vector<fs::path> FilesIn(const fs::path &folder, std::vector<std::string> extensions) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = LowerExtension(entry.path().string());
    if (extensions.empty() ||
        std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool NewerThan(const fs::path &a, const fs::path &b) {
  std::error_code ec;
  fs::file_time_type ta = fs::last_write_time(a, ec);
  if (ec) return false;
  fs::file_time_type tb = fs::last_write_time(b, ec);
  return !ec && ta > tb;
}

// One progress line that rewrites itself on a terminal and reports every tenth otherwise.
void Progress(const char *what, size_t done, size_t total) {
  if (isatty(2)) {
    std::fprintf(stderr, "\r%s: %zu/%zu", what, done, total);
    if (done == total) std::fprintf(stderr, "\n");
  } else if (done == total || (total >= 10 && done % (total / 10) == 0)) {
    std::fprintf(stderr, "%s: %zu/%zu\n", what, done, total);
  }
}

int Pack(const char *kind, const fs::path &archive, const std::vector<fs::path> &files) {
  std::vector<std::string> words = {"--kind", kind, archive.string()};
  for (const fs::path &f : files) words.push_back(f.string());
  return Run(&RunPack, words);
}

int BuildScripts(const BuildPaths &p, bool utf8) {
  fs::path scripts = p.work / "scripts";
  std::error_code ec;
  fs::remove_all(scripts, ec);
  fs::create_directories(scripts, ec);
  std::vector<fs::path> sources = FilesIn(p.src / "scripts", {".s"});
  if (sources.empty()) {
    std::fprintf(stderr, "%s: no scripts (NAME.S) to build\n", (p.src / "scripts").c_str());
    return 1;
  }
  for (const fs::path &s : sources) {
    fs::copy_file(s, scripts / s.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "%s: cannot copy: %s\n", s.c_str(), ec.message().c_str());
      return 1;
    }
  }
  std::vector<std::string> words = {"--always", "--config", (p.out / "_CONFIG.KTD").string()};
  if (utf8) words.push_back("--utf8");
  words.push_back(scripts.string());
  if (int status = Run(&RunCompile, words)) return status;
  return Pack("script", p.out / "kd_scr.ktd", FilesIn(scripts, {".cmp"}));
}

// Pictures are encoded into the work folder once and reused while the PNG is unchanged.
int BuildPictures(const BuildPaths &p) {
  std::vector<fs::path> sources = FilesIn(p.src / "pictures", {".png", ".pic"});
  if (sources.empty()) {
    // The engine needs a picture archive even when every picture is a colour or a JPEG.
    std::optional<std::vector<uint8_t>> empty = BuildArchive(ArchiveKind::kPicture, {});
    return empty && WriteWholeFile((p.out / "kd_gra.ktd").string(), *empty) ? 0 : 1;
  }
  fs::path encoded = p.work / "pictures";
  std::error_code ec;
  fs::create_directories(encoded, ec);
  std::vector<fs::path> entries;
  for (size_t i = 0; i < sources.size(); ++i) {
    const fs::path &s = sources[i];
    if (LowerExtension(s.string()) == ".pic") {
      entries.push_back(s);
      continue;
    }
    fs::path pic = encoded / s.filename().replace_extension(".pic");
    if (!NewerThan(pic, s)) {
      if (int status = Run(&RunPicture, {"encode", s.string(), pic.string()})) return status;
    }
    entries.push_back(pic);
    Progress("pictures", i + 1, sources.size());
  }
  return Pack("picture", p.out / "kd_gra.ktd", entries);
}

// WAV music is encoded into the work folder once and reused while the WAV file is unchanged;
// WADY streams go in as they are.
int BuildWadyMusic(const BuildPaths &p) {
  std::vector<fs::path> sources = FilesIn(p.src / "music", {".wav", ".wady"});
  if (sources.empty()) return 0;
  fs::path encoded = p.work / "music";
  std::error_code ec;
  fs::create_directories(encoded, ec);
  std::vector<fs::path> entries;
  for (size_t i = 0; i < sources.size(); ++i) {
    const fs::path &s = sources[i];
    if (LowerExtension(s.string()) == ".wady") {
      entries.push_back(s);
      continue;
    }
    fs::path wady = encoded / s.filename().replace_extension(".wady");
    if (!NewerThan(wady, s)) {
      if (int status = Run(&RunWady, {"encode", s.string(), wady.string()})) return status;
    }
    entries.push_back(wady);
    Progress("music", i + 1, sources.size());
  }
  return Pack("music", p.out / "kd_bgm.ktd", entries);
}

struct MediaFolder {
  const char *folder;
  std::vector<std::string> extensions;
  const char *kind;
  const char *archive;
};

int BuildMedia(const BuildPaths &p) {
  const MediaFolder folders[] = {
      {"jpeg", {".jpg", ".jpeg"}, "jpeg", "kd_jpg.ktd"},
      {"music", {".ogg"}, "ogg", "kd_ogm.ktd"},
      {"movies", {".mpg", ".mpeg"}, "movie", "kd_anim.ktd"},
      {"voices", {}, "folder", "kd_cv.ktd"},
      {"effects", {}, "folder", "kd_se.ktd"},
  };
  for (const MediaFolder &m : folders) {
    std::vector<fs::path> files = FilesIn(p.src / m.folder, m.extensions);
    if (files.empty()) continue;
    if (int status = Pack(m.kind, p.out / m.archive, files)) return status;
  }
  return 0;
}

}  // namespace

int RunBuild(Args args) {
  if (WantsHelp(args)) {
    std::fputs(kBuildHelp, stdout);
    return 0;
  }
  std::optional<SourceArgs> parsed = ParseSourceArgs(args, "build", 2, kBuildHelp);
  if (!parsed) return 2;
  const bool utf8 = parsed->utf8;
  const std::vector<std::string> &positional = parsed->paths;
  BuildPaths p{positional[0], positional[1], fs::path(positional[1]) / ".build"};
  std::error_code ec;
  if (!fs::is_regular_file(p.src / "config.ini", ec)) {
    std::fprintf(stderr, "%s: a game's sources need config.ini (see hotaru-tool config --help)\n",
                 p.src.c_str());
    return 1;
  }
  fs::create_directories(p.work, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot make the folder: %s\n", p.work.c_str(), ec.message().c_str());
    return 1;
  }
  if (int status = Run(
          &RunConfig, {"build", (p.src / "config.ini").string(), (p.out / "_CONFIG.KTD").string()}))
    return status;
  if (int status = BuildScripts(p, utf8)) return status;
  if (int status = BuildPictures(p)) return status;
  if (int status = BuildWadyMusic(p)) return status;
  return BuildMedia(p);
}

}  // namespace hotaru::tool
