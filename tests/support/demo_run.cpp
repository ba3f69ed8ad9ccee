#include "support/demo_run.h"

#include <gtest/gtest.h>

#include "core/load_settings.h"
#include "core/startup.h"
#include "platform/ffmpeg/ffmpeg_movie_decoder.h"
#include "platform/headless/headless_backend.h"
#include "support/demo_game.h"

namespace hotaru::test {

DemoRun::DemoRun(const std::string &input, bool keepStillFrames) {
  CopyDemoGame(game_.path());
  PlatformOptions options;
  options.headless = true;
  options.configDir = config_.str();
  options.movieOpener = OpenFfmpegMovie;
  std::string error;
  options.replay = InputReplay::Parse(input, "input", &error);
  EXPECT_TRUE(options.replay) << error;
  platform_ = std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), std::move(options));
  platform_->files.SetCurrentDir(game_.str());
  engine_ = std::make_unique<Engine>(*platform_);
  engine_->core.keepStillFrames = keepStillFrames;
  platform_->renderer.SetComposeByDifference(keepStillFrames);
  EXPECT_TRUE(LoadSettings(*engine_));
  platform_->SetStartingUp(true);
  EXPECT_TRUE(StartUp(*engine_));
  platform_->SetStartingUp(false);
}

DemoRun::~DemoRun() {
  ShutDown(*engine_);
}

}  // namespace hotaru::test
