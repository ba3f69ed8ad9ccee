/*
 * Builds an engine on a headless platform and steps it by hand, one pass of the frame loop per
 * call. StartLibrary reads the size from the settings when called, so a test changes them before
 * it.
 */
#include "support/headless_engine.h"

#include <gtest/gtest.h>

#include "core/frame_loop.h"
#include "platform/ffmpeg/ffmpeg_movie_decoder.h"
#include "platform/headless/headless_backend.h"

namespace hotaru::test {

HeadlessEngine::HeadlessEngine(PlatformOptions options) {
  options.headless = true;
  // A test's own movie opener is kept.
  if (!options.movieOpener) options.movieOpener = OpenFfmpegMovie;
  platform_ = std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), std::move(options));
  engine_ = std::make_unique<Engine>(*platform_);
}

void HeadlessEngine::StartLibrary() {
  WindowSettings w;
  platform_->Start(engine_->settings.GameWidth, engine_->settings.GameHeight, w);
}

bool HeadlessEngine::Frame() {
  return RunOneFrame(*engine_);
}

void HeadlessEngine::Frames(int n) {
  // The result of Frame is ignored, so all n passes run even after one answers false.
  for (int i = 0; i < n; ++i) Frame();
}

std::string HeadlessEngine::Traced(const std::function<void()> &run) {
  const Diagnostics &d = engine_->diagnostics;
  const uint64_t before = d.lineCount;
  run();
  // Should more lines be counted than are kept, only the kept ones are returned: 5 counted with 3
  // held gives those 3.
  const size_t added =
      static_cast<size_t>(std::min<uint64_t>(d.lineCount - before, d.lines.size()));
  std::string out;
  for (size_t i = d.lines.size() - added; i < d.lines.size(); ++i)
    out += "hotaru: " + d.lines[i] + "\n";
  return out;
}

}  // namespace hotaru::test
