#pragma once
// The demo game in a copy of its own, started in this process headless with recorded input,
// its frames run by the test.

#include <memory>
#include <string>

#include "core/engine_records.h"
#include "support/temp_dir.h"

namespace hotaru::test {

class DemoRun {
 public:
  // keepStillFrames: still frames keep the last picture and the others are made by
  // difference, as in a window.
  explicit DemoRun(const std::string &input = "", bool keepStillFrames = false);
  ~DemoRun();

  Engine &e() { return *engine_; }
  const Image &Screen() const { return platform_->renderer.BackBuffer(); }
  const TempDir &game() const { return game_; }

 private:
  TempDir game_, config_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace hotaru::test
