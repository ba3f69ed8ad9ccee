// hotaru: plays a game in a window, or headless for tests and screenshots.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/engine.h"
#include "core/load_settings.h"
#include "core/options.h"
#include "core/script_watch.h"
#include "core/startup.h"
#include "core/state_dump.h"
#include "core/user_paths.h"
#include "platform/headless/headless_backend.h"
#include "platform/movie_module.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/wav_file.h"

namespace {

using namespace hotaru;

void WriteDump(Engine &e, const std::string &path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << DumpState(e);
  if (!out) std::fprintf(stderr, "hotaru: cannot write the state dump %s\n", path.c_str());
}

// A file manager opens a game through its configuration file: the game is that file's folder.
std::filesystem::path GameFolderOf(const std::string &given) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(given, ec);
  std::string name = path.filename().string();
  for (char &c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "_CONFIG.KTD" && std::filesystem::is_regular_file(path, ec))
    return path.parent_path();
  return path;
}

// Where this player's things of the game are kept, read from its configuration without
// starting it.
int PrintPaths(PlatformOptions p, const std::filesystem::path &gameDir) {
  p.headless = true;
  auto platform = std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), std::move(p));
  std::error_code ec;
  platform->files.SetCurrentDir(std::filesystem::canonical(gameDir, ec).string());
  auto engine = std::make_unique<Engine>(*platform);
  if (!LoadSettings(*engine)) {
    std::fprintf(stderr, "hotaru: no game in %s (it has no _CONFIG.KTD)\n",
                 platform->files.CurrentDir().c_str());
    return 1;
  }
  std::fputs(DescribeUserPaths(*engine).c_str(), stdout);
  return 0;
}

int Run(const EngineOptions &o) {
  std::error_code ec;
  std::filesystem::path gameDir = GameFolderOf(o.gameDir);
  if (!std::filesystem::is_directory(gameDir, ec)) {
    std::fprintf(stderr, "hotaru: the game folder %s does not exist\n", gameDir.c_str());
    return 2;
  }
  PlatformOptions p;
  p.headless = o.headless;
  p.configDir = o.configDir.empty() ? DefaultConfigDir() : o.configDir;
  if (o.paths) return PrintPaths(std::move(p), gameDir);
  std::filesystem::create_directories(p.configDir, ec);
  p.frameLimit = o.frames;
  p.movieOpener = MovieModuleOpener(MovieModulePath(ProgramFolder(), HOTARU_MODULE_FROM_PROGRAM));
  for (const FrameFile &s : o.screenshots) p.screenshots.push_back({s.frame, s.path});
  if (!o.inputFile.empty()) {
    std::string error;
    p.replay = InputReplay::Load(o.inputFile, &error);
    if (!p.replay) {
      std::fprintf(stderr, "hotaru: %s\n", error.c_str());
      return 2;
    }
  }

  // The whole mix of a headless run, written as it is made; the sizes are fixed at the end.
  WavStreamWriter audioOut;
  if (!o.audioOut.empty()) {
    if (!o.headless) {
      std::fprintf(stderr, "hotaru: --audio-out needs --headless (a window plays its sound)\n");
      return 2;
    }
    if (!audioOut.Open(o.audioOut, kMixRate, 2)) {
      std::fprintf(stderr, "hotaru: cannot write the sound file %s\n", o.audioOut.c_str());
      return 2;
    }
  }

  // The pages' text as they are shown, for screen readers and other aids: appended and
  // flushed a line at a time, so a reader follows the game as it plays.
  std::unique_ptr<FILE, int (*)(FILE *)> textOut(nullptr, &std::fclose);
  if (!o.textOut.empty() && o.textOut != "-") {
    textOut.reset(std::fopen(o.textOut.c_str(), "a"));
    if (!textOut) {
      std::fprintf(stderr, "hotaru: cannot write the text-out file %s\n", o.textOut.c_str());
      return 2;
    }
  }

  std::unique_ptr<Backend> backend;
  if (o.headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    backend = std::make_unique<SdlBackend>(o.present, o.trace);
  }
  auto platform = std::make_unique<Platform>(std::move(backend), std::move(p));
  platform->files.SetCurrentDir(std::filesystem::canonical(gameDir, ec).string());
  auto engine = std::make_unique<Engine>(*platform);
  engine->diagnostics.trace = o.trace;
  engine->settings.languageOption = o.language;
  // A window keeps still frames and sleeps; headless runs compose every frame, as they always
  // did, so their screenshots and dumps stay byte for byte the same.
  engine->core.keepStillFrames = !o.headless;
  if (!o.watchDir.empty()) {
    std::string error;
    if (!StartScriptWatch(*engine, o.watchDir, &error)) {
      std::fprintf(stderr, "hotaru: --watch: %s\n", error.c_str());
      return 2;
    }
  }
  platform->SetPresentListener([&](int frame) {
    for (const FrameFile &d : o.dumps)
      if (d.frame == frame) WriteDump(*engine, d.path);
  });

  if (!o.textOut.empty()) {
    FILE *stream = textOut ? textOut.get() : stdout;
    platform->SetTextOutListener([stream](const std::string &utf8) {
      std::fputs(utf8.c_str(), stream);
      std::fputc('\n', stream);
      std::fflush(stream);
    });
  }

  if (audioOut.IsOpen()) {
    platform->SetAudioListener([&](const int16_t *samples, int frames) {
      audioOut.Append({samples, 2 * static_cast<size_t>(frames)});
    });
  }

  EntryResult result = RunEntry(*engine, !o.gameDirGiven);
  for (const FrameFile &d : o.dumps)
    if (d.frame == 0) WriteDump(*engine, d.path);
  if (audioOut.IsOpen() && !audioOut.Close())
    std::fprintf(stderr, "hotaru: the sound file %s is incomplete (disk full?)\n",
                 o.audioOut.c_str());

  switch (result) {
    case EntryResult::kFinished:
      return 0;
    case EntryResult::kAlreadyRunning:
      return 0;  // the first instance keeps the game
    case EntryResult::kNoConfiguration:
      std::fprintf(stderr,
                   "hotaru: no game in %s (it has no _CONFIG.KTD); give the game folder: "
                   "hotaru GAME_DIR\n",
                   platform->files.CurrentDir().c_str());
      return 1;
    case EntryResult::kLibraryFailed:
      std::fprintf(stderr, "hotaru: the game window could not be opened%s\n",
                   o.headless ? "" : " (no display? try --headless)");
      return 1;
  }
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<EngineOptions> options = ParseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "hotaru: %s\n%s", error.c_str(), kEngineUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(kEngineUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::printf("hotaru %s\n", HOTARU_VERSION);
    return 0;
  }
  return Run(*options);
}
