// How presented frames are numbered: start-up's presents are shown but not counted, so
// screenshots, state dumps, the frame limit and replayed input name the game's frames.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::TempDir;

constexpr uint32_t kStartUpColour = 0xFFFF0000u;  // what start-up shows: red
constexpr uint32_t kGameColour = 0xFF00FF00u;     // what the game shows: green

class FrameNumbering : public ::testing::Test {
 protected:
  // A platform asked for frame 1, frame 2 and the last frame, with replayed input on frames
  // 1 and 2 and a limit of `frameLimit` frames.
  void Make(int frameLimit) {
    PlatformOptions o;
    o.frameLimit = frameLimit;
    o.screenshots = {{1, Shot("1")}, {2, Shot("2")}, {0, Shot("last")}};
    std::string error;
    o.replay = InputReplay::Parse("1 keydown Shift\n2 keydown A\n", "input.txt", &error);
    ASSERT_TRUE(o.replay) << error;
    platform = std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), std::move(o));
    platform->Start(8, 8, WindowSettings{});
    platform->SetPresentListener([this](int frame) { told.push_back(frame); });
  }

  std::string Shot(const std::string &name) const { return (dir / (name + ".png")).string(); }
  // The colour of the screenshot, or nullopt when none was written.
  std::optional<uint32_t> ShotColour(const std::string &name) const {
    std::optional<Image> image = ReadPng(Shot(name));
    if (!image) return std::nullopt;
    return image->Pixel(0, 0);
  }
  void PresentIn(uint32_t colour) {
    platform->renderer.BackBufferForWriting().Fill(colour);
    platform->Present();
  }

  TempDir dir;
  std::unique_ptr<Platform> platform;
  std::vector<int> told;
};

TEST_F(FrameNumbering, StartUpFramesAreShownButTheGameCountsFromOne) {
  Make(2);
  EXPECT_TRUE(platform->input.keys[kKeyLeftShift]) << "frame 1's input is there for start-up";
  platform->SetStartingUp(true);
  for (int i = 0; i < 18; ++i) PresentIn(kStartUpColour);
  EXPECT_EQ(platform->PresentedFrames(), 0);
  EXPECT_EQ(platform->NowMs(), 18 * HeadlessBackend::kMsPerFrame) << "they were shown";
  EXPECT_TRUE(told.empty()) << "no state dump names a start-up frame";
  EXPECT_FALSE(platform->input.keys[kKeyA]) << "the replay waits for the game's frame 1";
  EXPECT_FALSE(platform->ReplayPending()) << "nothing more arrives during start-up";
  EXPECT_FALSE(platform->FrameLimitReached());
  EXPECT_FALSE(platform->input.closeRequested);
  EXPECT_EQ(ShotColour("1"), std::nullopt);

  platform->SetStartingUp(false);
  EXPECT_TRUE(platform->ReplayPending());
  PresentIn(kGameColour);
  EXPECT_EQ(platform->PresentedFrames(), 1);
  EXPECT_EQ(ShotColour("1"), kGameColour);
  EXPECT_TRUE(platform->input.keys[kKeyA]) << "frame 2's input follows game frame 1";
  EXPECT_FALSE(platform->input.closeRequested);
  PresentIn(kGameColour + 1);
  EXPECT_EQ(ShotColour("2"), kGameColour + 1);
  EXPECT_EQ(told, (std::vector<int>{1, 2}));
  EXPECT_TRUE(platform->FrameLimitReached());
  EXPECT_TRUE(platform->input.closeRequested) << "two game frames were asked for";
  platform->FinishScreenshots();
  EXPECT_EQ(ShotColour("last"), kGameColour + 1);
}

TEST_F(FrameNumbering, ARunThatEndsDuringStartUpStillHasItsLastFrame) {
  Make(0);
  platform->SetStartingUp(true);
  PresentIn(kStartUpColour);
  PresentIn(kStartUpColour + 1);
  platform->FinishScreenshots();
  EXPECT_EQ(ShotColour("last"), kStartUpColour + 1);
  EXPECT_EQ(ShotColour("1"), std::nullopt) << "no game frame was presented";
  EXPECT_EQ(platform->PresentedFrames(), 0);
}

}  // namespace
}  // namespace hotaru
