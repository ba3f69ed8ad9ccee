#include "cli/build_steps.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "authoring/config_ini.h"
#include "authoring/encode_batch.h"
#include "authoring/script_sources.h"
#include "authoring/wav_music.h"
#include "base/config_table.h"
#include "cli/pack_files.h"
#include "cli/tool_files.h"
#include "resources/text_utils.h"
#include "script/compiler/compiled_file.h"

namespace hotaru::tool {

namespace {

namespace fs = std::filesystem;

void Say(const SourceFinding &f) {
  if (f.line > 0)
    std::fprintf(stderr, "%s:%d: %s\n", f.file.c_str(), f.line, f.message.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", f.file.c_str(), f.message.c_str());
}

// The files of folder whose lower-cased extension is one of extensions (all when empty),
// sorted by name so that builds are repeatable.
std::vector<fs::path> FilesIn(const fs::path &folder, std::vector<std::string> extensions) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string ext = LowerExtension(entry.path().string());
    if (extensions.empty() ||
        std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Packs files into the staged archive `name`; its line for the summary, or an error.
void Pack(const BuildPlan &plan, ArchiveKind kind, const std::string &name,
          const std::vector<fs::path> &files, StepReport &report) {
  std::vector<std::string> paths;
  for (const fs::path &f : files) paths.push_back(f.string());
  const std::string final = (plan.out / name).string();
  std::optional<std::vector<uint8_t>> archive = PackFiles(kind, paths, 0, final);
  if (!archive || !WriteWholeFile((plan.staging / name).string(), *archive)) {
    ++report.errors;
    return;
  }
  report.summary.push_back(final + ": " + std::to_string(files.size()) + " entries, " +
                           std::to_string(archive->size()) + " bytes");
}

// Sources whose entries would share a name, which their cached encodings cannot.
bool SameNames(const std::vector<fs::path> &files, StepReport &report) {
  std::map<std::string, fs::path> seen;
  bool clash = false;
  for (const fs::path &f : files) {
    auto [it, added] = seen.emplace(UpperAscii(f.stem().string()), f);
    if (added) continue;
    std::fprintf(stderr, "%s: %s names the same entry %s already; rename one of them\n", f.c_str(),
                 it->second.c_str(), f.stem().c_str());
    ++report.errors;
    clash = true;
  }
  return clash;
}

// One line that counts up on a terminal; a log gets only the summary.
EncodeProgress ProgressLine(const char *what) {
  if (!isatty(2)) return nullptr;
  return [what](size_t done, size_t total) {
    std::fprintf(stderr, "\r%s: %zu/%zu", what, done, total);
    if (done == total) std::fprintf(stderr, "\r\x1B[K");
    std::fflush(stderr);
  };
}

// Encodes the sources into the cache folder, in parallel; the cached files, in the
// sources' order.
std::vector<fs::path> EncodeInto(const BuildPlan &plan, const char *what,
                                 const std::vector<fs::path> &sources, const char *folder,
                                 const char *extension, const Encoder &encode, StepReport &report) {
  const fs::path cache = plan.cache / folder;
  std::error_code ec;
  fs::create_directories(cache, ec);
  std::vector<EncodeJob> jobs;
  std::vector<fs::path> encoded;
  for (const fs::path &s : sources) {
    encoded.push_back(cache / s.filename().replace_extension(extension));
    jobs.push_back({s.string(), encoded.back().string()});
  }
  const auto start = std::chrono::steady_clock::now();
  EncodeBatchResult result = EncodeBatch(jobs, plan.workers, encode, ProgressLine(what));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string &failure : result.failures) std::fprintf(stderr, "%s\n", failure.c_str());
  report.errors += static_cast<int>(result.failures.size());
  char line[160];
  if (sources.empty()) return encoded;
  if (result.encoded == 0)
    std::snprintf(line, sizeof line, "%s: %zu, none changed", what, sources.size());
  else {
    const int threads = std::min(plan.workers, static_cast<int>(result.encoded));
    std::snprintf(
        line, sizeof line, "%s: %zu (%zu encoded on %d thread%s in %.1f s, %zu unchanged)", what,
        sources.size(), result.encoded, threads, threads == 1 ? "" : "s", seconds, result.reused);
  }
  report.summary.push_back(line);
  // What the sources no longer make goes, so the cache does not grow with every rename.
  for (const auto &entry : fs::directory_iterator(cache, ec)) {
    fs::path p = entry.path();
    if (p.extension() == ".source" || p.extension() == ".part") p.replace_extension();
    if (std::find(encoded.begin(), encoded.end(), p) == encoded.end()) fs::remove(entry.path(), ec);
  }
  return encoded;
}

std::optional<std::vector<uint8_t>> EncodeWav(const std::string &path,
                                              std::span<const uint8_t> bytes,
                                              std::string &failure) {
  WavMusic music = EncodeWavMusic(bytes, std::nullopt, std::nullopt);
  if (!music.encoded) {
    failure = path + ": " + music.problem;
    return std::nullopt;
  }
  return std::move(music.encoded->entry);
}

}  // namespace

StepReport BuildConfig(BuildPlan &plan, CompileModes &modes) {
  StepReport report;
  const fs::path ini = plan.src / "config.ini";
  std::optional<std::vector<uint8_t>> text = ReadWholeFile(ini.string());
  if (!text) {
    ++report.errors;
    return report;
  }
  ConfigIni config =
      ConfigFromIni(std::string_view(reinterpret_cast<const char *>(text->data()), text->size()));
  for (const IniProblem &p : config.problems) Say({ini.string(), p.line, p.message});
  report.errors += static_cast<int>(config.problems.size());
  if (!plan.encoding) plan.encoding = config.sourceEncoding;
  if (!config.problems.empty()) return report;
  modes.lineWaitMode = config.bytes[ConfigOffset("text", "line_wait_mode")];
  modes.nameBracketMode = config.bytes[ConfigOffset("text", "name_bracket_mode")];
  if (!WriteWholeFile((plan.staging / "_CONFIG.KTD").string(), config.bytes)) ++report.errors;
  return report;
}

StepReport BuildScripts(const BuildPlan &plan, const CompileModes &modes) {
  StepReport report;
  const fs::path folder = plan.src / "scripts";
  auto say = [&report](SourceFinding f) {
    Say(f);
    ++report.errors;
  };
  std::optional<std::map<std::string, std::string>> paths = FindScriptSources(folder.string(), say);
  if (!paths) return report;
  if (paths->empty()) {
    say({folder.string(), 0, "no scripts (NAME.S) to build"});
    return report;
  }
  if (!paths->contains("_DEF"))
    say({(folder / "_DEF.S").string(), 0,
         "missing: the definitions every script shares are read from it (an empty one will do)"});
  if (!paths->contains("_START"))
    say({(folder / "_start.S").string(), 0,
         "missing: the engine starts every game with the script _start"});
  if (report.errors > 0) return report;

  ScriptSources sources(*paths, plan.encoding, modes, say);
  const fs::path compiled = plan.staging / "scripts";
  std::error_code ec;
  fs::create_directories(compiled, ec);
  std::vector<fs::path> files;
  for (const auto &[name, source] : sources.paths()) {
    std::optional<CompileOutput> out = sources.Compile(name);
    if (!out) continue;  // its source could not be read, which was said
    for (const CompileDiagnostic &d : out->diagnostics) say(FindingOf(source, d));
    files.push_back(compiled / fs::path(source).filename().replace_extension(".CMP"));
    if (!WriteWholeFile(files.back().string(), WriteCompiledFile(out->script))) ++report.errors;
  }
  if (report.errors == 0) Pack(plan, ArchiveKind::kScript, "kd_scr.ktd", files, report);
  return report;
}

StepReport BuildPictures(const BuildPlan &plan) {
  StepReport report;
  const std::vector<fs::path> sources = FilesIn(plan.src / "pictures", {".png", ".pic"});
  if (SameNames(sources, report)) return report;
  std::vector<fs::path> pngs, entries;
  for (const fs::path &s : sources)
    if (LowerExtension(s.string()) == ".png") pngs.push_back(s);
  const std::vector<fs::path> encoded =
      EncodeInto(plan, "pictures", pngs, "pictures", ".pic", &EncodePngPicture, report);
  if (report.errors > 0) return report;
  // In the sources' order, each PNG by its encoding.
  size_t nextPng = 0;
  for (const fs::path &s : sources)
    entries.push_back(LowerExtension(s.string()) == ".png" ? encoded[nextPng++] : s);
  // The engine needs a picture archive even when every picture is a colour or a JPEG.
  Pack(plan, ArchiveKind::kPicture, "kd_gra.ktd", entries, report);
  return report;
}

StepReport BuildMedia(const BuildPlan &plan) {
  StepReport report;
  const std::vector<fs::path> music = FilesIn(plan.src / "music", {".wav", ".wady"});
  if (!music.empty() && !SameNames(music, report)) {
    std::vector<fs::path> wavs, entries;
    for (const fs::path &m : music)
      if (LowerExtension(m.string()) == ".wav") wavs.push_back(m);
    const std::vector<fs::path> encoded =
        EncodeInto(plan, "music", wavs, "music", ".wady", &EncodeWav, report);
    if (report.errors == 0) {
      size_t nextWav = 0;
      for (const fs::path &m : music)
        entries.push_back(LowerExtension(m.string()) == ".wav" ? encoded[nextWav++] : m);
      Pack(plan, ArchiveKind::kMusic, "kd_bgm.ktd", entries, report);
    }
  }
  struct MediaFolder {
    const char *folder;
    std::vector<std::string> extensions;
    ArchiveKind kind;
    const char *archive;
  };
  const MediaFolder folders[] = {
      {"jpeg", {".jpg", ".jpeg"}, ArchiveKind::kJpeg, "kd_jpg.ktd"},
      {"music", {".ogg"}, ArchiveKind::kOgg, "kd_ogm.ktd"},
      {"movies", {".mpg", ".mpeg"}, ArchiveKind::kMovie, "kd_anim.ktd"},
      {"voices", {}, ArchiveKind::kFolder, "kd_cv.ktd"},
      {"effects", {}, ArchiveKind::kFolder, "kd_se.ktd"},
  };
  for (const MediaFolder &m : folders) {
    std::vector<fs::path> files = FilesIn(plan.src / m.folder, m.extensions);
    if (!files.empty()) Pack(plan, m.kind, m.archive, files, report);
  }
  return report;
}

std::span<const std::string_view> BuildArchiveNames() {
  static constexpr std::string_view kNames[] = {"_CONFIG.KTD", "kd_scr.ktd", "kd_gra.ktd",
                                                "kd_jpg.ktd",  "kd_bgm.ktd", "kd_ogm.ktd",
                                                "kd_anim.ktd", "kd_cv.ktd",  "kd_se.ktd"};
  return kNames;
}

}  // namespace hotaru::tool
