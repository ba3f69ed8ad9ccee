#include "support/headless_engine.h"

#include <gtest/gtest.h>

#include "core/frame_loop.h"
#include "platform/headless/headless_backend.h"

namespace hotaru::test {

HeadlessEngine::HeadlessEngine(PlatformOptions options) {
  options.headless = true;
  platform_ = std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), std::move(options));
  engine_ = std::make_unique<Engine>(*platform_);
}

void HeadlessEngine::StartLibrary() {
  WindowSettings w;
  platform_->Start(engine_->settings.GameWidth, engine_->settings.GameHeight, w);
}

bool HeadlessEngine::Frame() { return RunOneFrame(*engine_); }

void HeadlessEngine::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

std::string HeadlessEngine::Traced(const std::function<void()> &run) {
  engine_->diagnostics.trace = true;
  ::testing::internal::CaptureStderr();
  run();
  std::string out = ::testing::internal::GetCapturedStderr();
  engine_->diagnostics.trace = false;
  return out;
}

}  // namespace hotaru::test
