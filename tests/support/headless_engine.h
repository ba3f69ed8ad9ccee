#pragma once
// A fresh engine over a headless platform for one test, with the game library started
// at the game's size, and helpers to run frames with input.

#include <functional>
#include <memory>
#include <string>

#include "core/engine_records.h"
#include "platform/platform.h"

namespace hotaru::test {

class HeadlessEngine {
 public:
  // Settings are not loaded: the game is 640 x 480 unless the test changes e().settings.
  explicit HeadlessEngine(PlatformOptions options = {});

  Engine &e() { return *engine_; }
  Platform &platform() { return *platform_; }
  InputState &input() { return platform_->input; }

  // Starts the game library at the size in the settings.
  void StartLibrary();
  // One pass of the frame loop; false when it would end.
  bool Frame();
  void Frames(int n);
  // What the engine diagnosed while `run` ran (hand-offs, reports, start-up reasons), one
  // line each, as --trace prints them.
  std::string Traced(const std::function<void()> &run);

 private:
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace hotaru::test
