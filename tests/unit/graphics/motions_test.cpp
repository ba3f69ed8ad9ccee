// The blocking motions of sprites and objects: each step shown in a frame of its own,
// steps passed over for frames that were lost, and every motion ending exactly at its
// target, also when the window is closed before it is done.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/engine_records.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace hotaru {
namespace {

// A device whose clock runs 20 ms between any two readings, so that every frame measures
// one whole frame too long and the next step is passed over.
class SlowBackend final : public Backend {
 public:
  bool Start(int, int, const WindowSettings &) override { return true; }
  void Stop() override {}
  bool OpenAudio(AudioMixer &, std::string *) override { return false; }
  void CloseAudio() override {}
  void PumpEvents(InputState &, WindowMenu &) override {}
  void Present(const Image &, PixelRect, const WindowMenu &) override {}
  void WaitForEvent(int) override {}
  int64_t NowMs() override { return clockMs_ += 20; }
  LocalDateTime LocalTime() override { return {}; }
  DisplayInfo Display() override { return {}; }
  std::vector<std::pair<int, int>> DisplayModes() override { return {}; }
  void SetTitle(const std::string &) override {}
  void SetResizable(bool) override {}
  void SetExtendRate(double) override {}
  double ExtendRate() override { return 1.0; }
  bool SetWindowKind(WindowKind, int, int) override { return true; }
  void SetCursorVisible(bool) override {}
  bool OpenUrl(const std::string &) override { return false; }

 private:
  int64_t clockMs_ = 0;
};

struct Motion {
  const char *what;
  bool object;
  int kind, index, timeMs, x, y;
  int fromX, fromY;  // the offsets (sprites) or the place (objects) before the command
  // What the first frame shows, and where the motion ends (alpha 0-255).
  int firstX, firstY, firstAlpha;
  int endX, endY, endAlpha;
};

const Motion kMotions[] = {
    {"IN_SPR", false, 0, 1, 320, -40, 8, 3, 3, -40, 8, 255 / 20, 0, 0, 255},
    {"OUT_SPR", false, 1, 2, 160, 30, -6, 10, 0, 10, 0, 255, 30, -6, 0},
    {"MOV_SPR", false, 2, 4, 48, 7, 7, 0, 0, 0, 0, 255, 7, 7, 255},
    {"OBJ_IN", true, 0, 3, 320, 0, 0, 50, 60, 0, 0, 255 / 20, 50, 60, 255},
    {"OBJ_OUT", true, 1, 5, 160, 100, 20, 0, 0, 0, 0, 255, 100, 20, 0},
    {"OBJ_MOV", true, 2, 31, 48, -9, 3, 10, 10, 10, 10, 255, -9, 3, 255},
};

class MotionTest : public ::testing::Test {
 protected:
  // A fresh engine on the given device, its frames recorded.
  void Start(std::unique_ptr<Backend> backend) {
    platform = std::make_unique<Platform>(std::move(backend), PlatformOptions{});
    engine = std::make_unique<Engine>(*platform);
    platform->Start(160, 120, WindowSettings{});
    platform->SetPresentListener([this](int) { frames.push_back(Now()); });
  }

  struct Values {
    int x, y, alpha;
  };
  // The motion's values as the scene holds them, alpha 0-255.
  Values Now() {
    Engine &e = *engine;
    if (current->object)
      return {ObjectField(e, current->index, kObjectX), ObjectField(e, current->index, kObjectY),
              ObjectField(e, current->index, kObjectAlpha)};
    return {GameState(e, S_SPRITE_MOTION_X + current->index) / 256,
            GameState(e, S_SPRITE_MOTION_Y + current->index) / 256,
            GameState(e, S_SPRITE_MOTION_ALPHA + current->index) / 256};
  }

  void Run(const Motion &m) {
    current = &m;
    frames.clear();
    Engine &e = *engine;
    if (m.object) {
      ObjectField(e, m.index, kObjectX) = m.fromX;
      ObjectField(e, m.index, kObjectY) = m.fromY;
      ObjectField(e, m.index, kObjectAlpha) = 255;
      MoveObject(e, m.kind, m.index, m.timeMs, m.x, m.y, 0);
    } else {
      GameState(e, S_SPRITE_MOTION_X + m.index) = m.fromX * 256;
      GameState(e, S_SPRITE_MOTION_Y + m.index) = m.fromY * 256;
      MoveSprite(e, m.kind, m.index, m.timeMs, m.x, m.y);
    }
  }

  void ExpectEnd(const Motion &m) {
    Values end = Now();
    EXPECT_EQ(end.x, m.endX) << m.what;
    EXPECT_EQ(end.y, m.endY) << m.what;
    EXPECT_EQ(end.alpha, m.endAlpha) << m.what;
  }

  std::unique_ptr<Platform> platform;
  std::unique_ptr<Engine> engine;
  const Motion *current = nullptr;
  std::vector<Values> frames;
};

TEST_F(MotionTest, EachStepTakesAFrame) {
  Start(std::make_unique<HeadlessBackend>());
  for (const Motion &m : kMotions) {
    Run(m);
    ASSERT_EQ(frames.size(), static_cast<size_t>(m.timeMs / 16)) << m.what;
    EXPECT_EQ(frames.front().x, m.firstX) << m.what;
    EXPECT_EQ(frames.front().y, m.firstY) << m.what;
    EXPECT_EQ(frames.front().alpha, m.firstAlpha) << m.what;
    ExpectEnd(m);
  }
}

TEST_F(MotionTest, LostFramesPassStepsOverAndTheMotionStillEndsAtItsTarget) {
  Start(std::make_unique<SlowBackend>());
  for (const Motion &m : kMotions) {
    Run(m);
    const size_t steps = static_cast<size_t>(m.timeMs / 16);
    EXPECT_EQ(frames.size(), (steps + 1) / 2) << m.what << ": every other step is passed over";
    ExpectEnd(m);
  }
}

TEST_F(MotionTest, SkippingIsFourTimesAsFastAndAClosedWindowEndsAtOnce) {
  Start(std::make_unique<HeadlessBackend>());
  engine->core.SkipMode = true;
  Run(kMotions[0]);
  EXPECT_EQ(frames.size(), 320u / 64);
  ExpectEnd(kMotions[0]);
  engine->core.SkipMode = false;
  engine->vars.G[PS_QUICK_EFFECTS] = 1;
  Run(kMotions[3]);
  EXPECT_EQ(frames.size(), 320u / 64) << "quick screen effects hurry objects";
  Run(kMotions[0]);
  EXPECT_EQ(frames.size(), 320u / 16) << "but not sprites";

  platform->input.closeRequested = true;
  for (const Motion &m : kMotions) {
    Run(m);
    EXPECT_TRUE(frames.empty()) << m.what;
    ExpectEnd(m);
  }
}

TEST_F(MotionTest, SlotsAndObjectsOutOfRangeAreIgnored) {
  Start(std::make_unique<HeadlessBackend>());
  MoveSprite(*engine, 0, 5, 320, 10, 10);
  MoveObject(*engine, 0, 32, 320, 10, 10, 0);
  MoveSprite(*engine, 3, 0, 320, 10, 10);
  EXPECT_EQ(platform->PresentedFrames(), 0);
  EXPECT_EQ(GameState(*engine, S_SPRITE_MOTION_Y), 0) << "slot 5 would be slot 0's y offset";
}

}  // namespace
}  // namespace hotaru
