// The real window: the engine under an X server (Xvfb), driven by real X input events.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/png_file.h"
#include "support/config_file.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace hotaru {
namespace {

using namespace test;
using namespace std::chrono_literals;

TEST(SdlWindow, ShowsTheGameAndAnswersRealInput) {
  XServer x;
  if (!x.Up()) GTEST_SKIP() << "Xvfb could not start here; the window path is not tested";
  std::string xdotool = Which("xdotool"), import = Which("import");
  if (xdotool.empty() || import.empty()) GTEST_SKIP() << "xdotool or ImageMagick is missing";

  TempDir game, config;
  game.Write("_CONFIG.KTD",
             ConfigFile().Text(0, "HOTARUTEST").Text(64, "HotaruWindowTest").bytes());
  std::string dump = (config / "state.json").string();
  std::vector<std::string> env = ProgramEnv();
  env.push_back("DISPLAY=" + x.display());
  env.push_back("SDL_AUDIODRIVER=dummy");
  // The display drivers SDL loads are unloaded at exit, leaving allocations of theirs that
  // the leak checker can no longer attribute; leaks of our own are caught by the headless runs.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  BackgroundProcess engine(
      {EngineBin(), "--config-dir", config.str(), "--dump-state", "last:" + dump, game.str()}, env);

  // Generous: under the sanitizers, beside other tests on a busy machine, the first start
  // (fontconfig's cache, the X connection) can take many seconds.
  std::string window;
  for (int i = 0; i < 800 && window.empty() && engine.Running(); ++i) {
    ProcessResult found = x.Run({xdotool, "search", "--onlyvisible", "--name", "HotaruWindowTest"});
    if (found.exitCode == 0 && !found.out.empty())
      window = found.out.substr(0, found.out.find('\n'));
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(window.empty()) << "the game window never appeared"
                               << (engine.Running() ? " within 40 s" : ": the engine ended");
  ProcessResult byClass = x.Run({xdotool, "search", "--onlyvisible", "--class", HOTARU_APP_ID});
  EXPECT_NE(byClass.out.find(window), std::string::npos)
      << "the desktop matches the window to the menu entry by its class";
  std::this_thread::sleep_for(500ms);  // a few frames so the notice is on screen

  std::string shot = (config / "window.png").string();
  ASSERT_EQ(x.Run({import, "-window", window, shot}).exitCode, 0);
  std::optional<Image> image = ReadPng(shot);
  ASSERT_TRUE(image);
  // The window holds the menu strip above the 640 x 480 logical screen.
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 480 + 22);
  EXPECT_EQ(image->Pixel(image->width - 1, 2) & 0xFFFFFF, 0xF0F0F0u) << "the menu strip";
  EXPECT_EQ(image->Pixel(320, 22 + 200) & 0xFFFFFF, 0x808080u) << "the notice box";
  EXPECT_EQ(image->Pixel(5, 22 + 5) & 0xFFFFFF, 0x000000u) << "the cleared screen";

  // A real key press answers the notice; the engine then ends in order.
  x.Run({xdotool, "windowactivate", "--sync", window});
  x.Run({xdotool, "mousemove", "--window", window, "320", "300", "click", "1"});
  x.Run({xdotool, "key", "--window", window, "Return"});
  for (int i = 0; i < 200 && engine.Running(); ++i) std::this_thread::sleep_for(50ms);
  ASSERT_FALSE(engine.Running()) << "the engine did not answer the input";
  EXPECT_EQ(engine.Wait(), 0);
  std::ifstream in(dump);
  std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(state.find("\"QuitRequested\": 1"), std::string::npos) << state;
}

}  // namespace
}  // namespace hotaru
