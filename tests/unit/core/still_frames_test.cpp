// Frames that keep the last picture instead of composing it again, and frames composed by
// difference: the demo played twice in step, once composing every frame in full and once
// keeping the still ones and making the others by difference, must show the same pixels in
// every frame and end in the same state; and a loop that sleeps through still frames moves
// the click-wait mark on as the frames it slept through would have.

#include <gtest/gtest.h>

#include <string>

#include "core/frame_loop.h"
#include "core/state_dump.h"
#include "core/still_frames.h"
#include "support/demo_run.h"

namespace hotaru {
namespace {

using test::DemoRun;

// What the two runs show and keep of the mark, for the failure message.
std::string Mark(const Engine &e) {
  return "mark frame " + std::to_string(e.window.markFrame) + ", counter " +
         std::to_string(e.window.markCounter);
}

// The opening movie skipped, the story started at the title, and the name it asks for in
// frame 129 left as it is with the panel's OK button; the story's frames then are those of
// Story(n).
constexpr const char *kSkipOpeningMovie = "42 click 640 300\n60 click 300 200\n130 click 760 405\n";
constexpr int Story(int n) {
  return n + 66;
}

struct Walk {
  const char *what;
  std::string input;
  int frames;
};

TEST(StillFrames, KeptFramesShowWhatComposedFramesShow) {
  std::string story = kSkipOpeningMovie;
  for (int frame = 123; frame <= 663; frame += 40)
    story += std::to_string(Story(frame)) + " click 640 300\n";
  const Walk walks[] = {
      {"the story: text, names, the mark, fireflies, zoom, characters", story, Story(700)},
      {"the backlogs, skipping and auto mode",
       std::string(kSkipOpeningMovie) +
           "189 click 640 300\n229 click 640 300\n304 key Backspace\n"
           "319 click 640 300 right\n329 wheel 1\n339 wheel -1\n359 keydown Ctrl\n"
           "367 keyup Ctrl\n379 key A\n",
       Story(480)},
      {"the pointer over the window's buttons while the text waits",
       std::string(kSkipOpeningMovie) +
           "196 move 920 693\n216 move 640 300\n226 move 1000 693\n241 move 0 0\n",
       Story(220)},
  };
  for (const Walk &walk : walks) {
    SCOPED_TRACE(walk.what);
    DemoRun composing(walk.input, false), keeping(walk.input, true);
    int kept = 0, inPart = 0;
    for (int frame = 1; frame <= walk.frames; ++frame) {
      RunOneFrame(composing.e());
      RunOneFrame(keeping.e());
      kept += keeping.e().core.frameKept ? 1 : 0;
      inPart +=
          keeping.e().core.frameKept || keeping.e().platform.renderer.LastFrameInFull() ? 0 : 1;
      ASSERT_TRUE(composing.Screen().pixels == keeping.Screen().pixels)
          << "frame " << frame << ": " << Mark(composing.e()) << " against " << Mark(keeping.e());
    }
    EXPECT_GT(kept, 0) << "no frame was kept: the comparison tested nothing";
    EXPECT_GT(inPart, 0) << "no frame was made by difference: the comparison tested nothing";
    EXPECT_EQ(DumpState(composing.e()), DumpState(keeping.e()));
  }
}

TEST(StillFrames, SleepingThroughStillFramesBlinksTheMarkAsFramesWould) {
  // The text waits for a click from about frame 190 on; no input comes after it.
  const std::string input = kSkipOpeningMovie;
  DemoRun composing(input, false), sleeping(input, true);
  for (int frame = 1; frame <= Story(140); ++frame) {
    RunOneFrame(composing.e());
    RunOneFrame(sleeping.e());
  }
  int slept = 0;
  while (composing.e().core.FrameCounter < Story(600)) {
    const int before = sleeping.e().core.FrameCounter;
    SleepThroughStillFrames(sleeping.e());
    const int frames = sleeping.e().core.FrameCounter - before;
    slept += frames;
    for (int i = 0; i < frames; ++i) RunOneFrame(composing.e());
    RunOneFrame(composing.e());
    RunOneFrame(sleeping.e());
    ASSERT_EQ(composing.e().core.FrameCounter, sleeping.e().core.FrameCounter);
    ASSERT_TRUE(composing.Screen().pixels == sleeping.Screen().pixels)
        << "frame " << composing.e().core.FrameCounter << ": " << Mark(composing.e()) << " against "
        << Mark(sleeping.e());
  }
  EXPECT_GT(slept, 0) << "the loop never slept: the comparison tested nothing";
}

}  // namespace
}  // namespace hotaru
