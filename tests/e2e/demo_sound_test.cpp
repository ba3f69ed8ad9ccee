// What a player hears of the demo, read from --audio-out and the state dumps of headless
// runs: voices start and stop where the story says, and a window without the focus is silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/wav_file.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru::test {
namespace {

// The loudest sample of each 16 ms frame of a stereo mix at 44.1 kHz.
std::vector<int> FramePeaks(const std::vector<int16_t> &samples) {
  std::vector<int> peaks;
  for (size_t frame = 0;; ++frame) {
    const size_t begin = 2 * (frame * 44100 * 16 / 1000);
    const size_t end = 2 * ((frame + 1) * 44100 * 16 / 1000);
    if (end > samples.size()) break;
    int peak = 0;
    for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    peaks.push_back(peak);
  }
  return peaks;
}

// The movie skipped and the story started at the title, its first line waits with the music
// on; the window loses the focus for 80 frames.
// The mix is silent while it has lost it and sounds again once it has it back.
TEST(DemoSound, AWindowWithoutTheFocusIsSilentUntilItWinsItBack) {
  TempDir work;
  work.Write("input.txt", "2 click 640 300\n25 click 300 200\n150 focus out\n230 focus in\n");
  const std::string wav = (work / "sound.wav").string();
  ProcessResult r = RunProcess(
      {EngineBin(), "--headless", "--frames", "320", "--input", (work / "input.txt").string(),
       "--config-dir", work.str(), "--audio-out", wav, DemoGameDir()},
      ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const WavRead mix = ReadWav(wav);
  ASSERT_TRUE(mix.sound) << mix.problem;
  const std::vector<int> peaks = FramePeaks(mix.sound->samples);

  // The longest stretch of silent frames (a sample of ±1 is the stream's floor).
  size_t best = 0, bestStart = 0;
  for (size_t i = 0; i < peaks.size();) {
    size_t j = i;
    while (j < peaks.size() && peaks[j] <= 1) ++j;
    if (j - i > best) {
      best = j - i;
      bestStart = i;
    }
    i = j + 1;
  }
  EXPECT_GE(best, 78u) << "silent from the frame the focus went";
  EXPECT_LE(best, 81u) << "and sounding again within a frame of its return";
  ASSERT_GT(bestStart, 10u);
  ASSERT_LT(bestStart + best + 10, peaks.size());
  EXPECT_GT(*std::max_element(peaks.begin() + bestStart - 10, peaks.begin() + bestStart), 1000)
      << "the music was heard before";
  EXPECT_GT(
      *std::max_element(peaks.begin() + bestStart + best, peaks.begin() + bestStart + best + 10),
      1000)
      << "and is heard again after";
}

// The sound scene: Hotaru's first line speaks until a click; the next speaks too; Kei's
// voice is switched off, so the click onto his line stops Hotaru's and nothing replaces it.
TEST(DemoSound, VoicesStartWithTheirLinesAndAClickStopsThem) {
  TempDir work;
  work.Write("input.txt",
             "2 click 640 300\n25 click 300 200\n101 drop SOUNDS.S\n131 click 640 300\n"
             "161 click 640 300\n");
  std::vector<std::string> args = {EngineBin(),    "--headless", "--frames",
                                   "170",          "--input",    (work / "input.txt").string(),
                                   "--config-dir", work.str()};
  for (int frame : {100, 115, 145, 165}) {
    args.push_back("--dump-state");
    args.push_back(std::to_string(frame) + ":" +
                   (work / (std::to_string(frame) + ".json")).string());
  }
  args.push_back(DemoGameDir());
  ProcessResult r = RunProcess(args, ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  struct Expect {
    int frame;
    bool voice;
    const char *why;
  };
  const Expect expected[] = {
      {100, false, "the story's first line has no voice"},
      {115, true, "HOT_001 speaks with its line"},
      {145, true, "HOT_002 speaks with the next"},
      {165, false, "the click stopped HOT_002 and Kei's voice is switched off"},
  };
  for (const Expect &x : expected) {
    const std::string state = work.Read(std::to_string(x.frame) + ".json");
    EXPECT_NE(state.find(std::string("\"voicePlaying\": ") + (x.voice ? "1" : "0")),
              std::string::npos)
        << "frame " << x.frame << ": " << x.why << "\n"
        << state;
  }
}

}  // namespace
}  // namespace hotaru::test
