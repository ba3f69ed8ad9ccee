// The ways out of the story in a real window under Xvfb, driven by real X input events: the
// right-click pop-up, the name field and a slider of the configuration screen.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/png_file.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace hotaru {
namespace {

using namespace test;
using namespace std::chrono_literals;

constexpr const char *kTitle = "HotaruSystemWindowTest";
constexpr int kMenuStripHeight = 22;  // the window menu strip above the logical screen

constexpr const char *kConfig =
    "[game]\n"
    "product_key = \"HOTARUSYSTEST\"\n"
    "title = \"HotaruSystemWindowTest\"\n"
    "[player_names]\n"
    "name_1 = \"ケイ\"\n"
    "[font]\n"
    "size = 16\n"
    "[message_window]\n"
    "x = 20\n"
    "y = 340\n"
    "fallback_width = 600\n"
    "fallback_height = 130\n"
    "text_x = 10\n"
    "text_y = 8\n"
    "text_width = 580\n"
    "text_height = 110\n"
    "pitch_x = 16\n"
    "pitch_y = 24\n"
    "chars_per_line = 34\n"
    "lines_per_page = 4\n"
    "[config_screen]\n"
    "rect_23 = 100, 100, 356, 124\n"
    "rect_65 = 500, 400, 600, 440\n";

// The game asks for a name, says it, then opens the configuration screen.
constexpr const char *kStart =
    "!S1=1\n"
    "@SETNAME\n"
    "あなたは$0です。\n"
    "@CONFIG\n"
    "おわり。\n";

class SystemWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x.Up()) GTEST_SKIP() << "Xvfb could not start here; the window path is not tested";
    xdotool = Which("xdotool");
    import = Which("import");
    if (xdotool.empty() || import.empty()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    source.Write("config.ini", kConfig);
    source.Write("scripts/_start.S", kStart);
    source.Write("scripts/_DEF.S", "");
    ProcessResult built =
        RunProcess({ToolBin(), "build", "--utf8", source.str(), game.str()}, ProgramEnv());
    ASSERT_EQ(built.exitCode, 0) << built.err;
  }

  // Starts the engine in a window and waits until it shows.
  void Start() {
    std::vector<std::string> env = ProgramEnv();
    env.push_back("DISPLAY=" + x.display());
    env.push_back("SDL_AUDIODRIVER=dummy");
    // The display drivers SDL unloads at exit leave allocations the leak checker cannot
    // attribute; leaks of our own are caught by the headless runs.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    engine = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{EngineBin(), "--config-dir", config.str(), "--dump-state",
                                 "last:" + (config / "state.json").string(), game.str()},
        env);
    for (int i = 0; i < 800 && window.empty() && engine->Running(); ++i) {
      ProcessResult found = x.Run({xdotool, "search", "--onlyvisible", "--name", kTitle});
      if (found.exitCode == 0 && !found.out.empty())
        window = found.out.substr(0, found.out.find('\n'));
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(window.empty()) << "the game window never appeared";
    x.Run({xdotool, "windowactivate", "--sync", window});
    x.Run({xdotool, "windowfocus", "--sync", window});
    Settle();
  }

  // Waits until the name panel shows: the plain panel's dark blue at its corner. Input sent
  // before it opens would go to the game instead.
  void WaitForNamePanel() {
    const std::string shot = (config / "shot.png").string();
    for (int i = 0; i < 100; ++i) {
      if (x.Run({import, "-window", window, shot}).exitCode == 0) {
        if (std::optional<Image> image = ReadPng(shot)) {
          const uint32_t p = image->Pixel(170, 190 + kMenuStripHeight);
          if ((p & 0xFF) >= 30 && ((p >> 16) & 0xFF) <= 30) return;
        }
      }
      std::this_thread::sleep_for(200ms);
    }
    ADD_FAILURE() << "the name panel never showed";
  }

  // Frames pass in real time: give the engine a few to take the input.
  void Settle() { std::this_thread::sleep_for(700ms); }

  // A pointer event at a point of the logical screen.
  void Mouse(const std::string &action, int x0, int y0, const std::string &button = "1") {
    x.Run({xdotool, "mousemove", "--window", window, std::to_string(x0),
           std::to_string(y0 + kMenuStripHeight)});
    if (!action.empty()) x.Run({xdotool, action, button});
    Settle();
  }

  // Ends the engine as closing its window does, and answers its last state.
  std::string End() {
    engine->Terminate();
    for (int i = 0; i < 400 && engine->Running(); ++i) std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(engine->Running()) << "the engine did not end";
    EXPECT_EQ(engine->Wait(), 0);
    std::ifstream in(config / "state.json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  XServer x;
  std::string xdotool, import;
  TempDir source, game, config;
  std::unique_ptr<BackgroundProcess> engine;
  std::string window;
};

TEST_F(SystemWindow, TypedNameAndThePopUpsBacklog) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  WaitForNamePanel();
  x.Run({xdotool, "type", "--delay", "150", "ほたる"});
  Settle();
  x.Run({xdotool, "key", "Return"});
  Settle();
  Mouse("click", 200, 150, "3");           // the pop-up opens at the pointer
  Mouse("click", 210, 150 + 20 * 3 + 10);  // its fourth item, "ログ"
  const std::string state = End();
  EXPECT_NE(state.find("\"names\": [\"ほたる\""), std::string::npos) << state;
  EXPECT_NE(state.find("\"SystemScreen\": 2"), std::string::npos) << "the backlog\n" << state;
}

TEST_F(SystemWindow, DraggingTheMasterVolumeSlider) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  WaitForNamePanel();
  x.Run({xdotool, "key", "Escape"});  // the default name
  Settle();
  Mouse("click", 320, 200);  // on to the configuration screen
  Mouse("mousedown", 120, 112);
  Mouse("", 200, 112);
  Mouse("", 300, 112);
  Mouse("mouseup", 300, 112);
  const std::string state = End();
  EXPECT_NE(state.find("\"SystemScreen\": 4"), std::string::npos) << state;
  // No knob picture: the slider's whole width is its travel.
  EXPECT_NE(state.find("\"90\": " + std::to_string((300 - 100) * 255 / 256)), std::string::npos)
      << state;
}

}  // namespace
}  // namespace hotaru
