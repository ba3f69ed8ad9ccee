// Reading the backlog again: page by page inside the message window, and as a scrolling
// list with a scroll bar and voice buttons.

#include <gtest/gtest.h>

#include "text/backlog.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::kKan;
using test::Solid;
using test::TextTestEngine;

// Whether the sound was asked for a clip: a clip the game lacks is reported by its name.
bool Asked(const Engine &e, const std::string &report) {
  for (const std::string &line : e.diagnostics.lines)
    if (line.find(report) != std::string::npos) return true;
  return false;
}

void AddEntry(Engine &e, std::string text, std::string background = "BG", std::string voice = ",",
              std::string sprites = "") {
  e.backlog.entries.push_back(
      {std::move(text), std::move(background), std::move(voice), std::move(sprites)});
}

TEST(WindowBacklog, OneEntry) {
  TextTestEngine t;
  Engine &e = t.e();
  AddEntry(e, std::string(kKan), "BG_OLD", "Hana,V01");
  e.graphics.background.name = "BG_NOW";
  SetMessageSpeedLevel(e, 0);
  t.Show(std::string(kKan) + std::string(kKan), 0xFFFFFF00);
  setSpeakerName(e, "Ken", 0xFFFFFF00);

  OpenWindowBacklog(e);
  EXPECT_EQ(e.core.SystemScreen, SS_BACKLOG_WINDOW);
  EXPECT_EQ(e.backlog.BacklogPage, 1);
  EXPECT_EQ(e.message.glyphCount, 1) << "the stored page";
  EXPECT_EQ(e.message.colour, test::kStoredPageColour);
  EXPECT_EQ(e.window.speakerName, "Hana");
  EXPECT_TRUE(Asked(e, "CV: V01 ")) << "its first voice again";

  WindowBacklogWheel(e, 1);
  EXPECT_EQ(e.backlog.BacklogPage, 1) << "there is nothing older";
  EXPECT_EQ(e.core.SystemScreen, SS_BACKLOG_WINDOW);
  e.core.SkipMode = true;
  WindowBacklogWheel(e, -1);
  EXPECT_EQ(e.core.SystemScreen, SS_NONE);
  EXPECT_FALSE(e.core.SkipMode);
  EXPECT_EQ(e.message.glyphCount, 2) << "the current page again";
  EXPECT_EQ(e.message.colour, 0xFFFFFF00u);
  EXPECT_EQ(e.window.speakerName, "Ken");
}

TEST(WindowBacklog, PagingThroughSeveralAndTheSceneOfEach) {
  TextTestEngine t({{"BG1", Image::Make32(8, 8)}, {"BG2", Image::Make32(8, 8)}});
  Engine &e = t.e();
  AddEntry(e, "a\nb\nc", "BG1,512,100,200", ",", "CH_A,CH_B,42");
  AddEntry(e, "x", "BG2");
  e.vars.S[150] = 2;
  e.vars.S[151] = 300;
  OpenWindowBacklog(e);
  EXPECT_EQ(e.vars.S[150], 0) << "the newest page had no zoom: the zoom ends";
  EXPECT_EQ(e.graphics.background.name, "BG2");
  WindowBacklogWheel(e, 2);
  EXPECT_EQ(e.backlog.BacklogPage, 2);
  EXPECT_EQ(e.graphics.background.name, "BG1");
  EXPECT_EQ(e.vars.S[150], 2) << "the zoom of the page is on again";
  EXPECT_EQ(e.vars.S[151], 512);
  EXPECT_EQ(e.vars.S[157], 100);
  EXPECT_EQ(e.vars.S[158], 200);
  EXPECT_EQ(e.backlog.spriteLine, 42);
  WindowBacklogWheel(e, 2);
  EXPECT_EQ(e.backlog.BacklogPage, 2);
  WindowBacklogClick(e, 1);
  EXPECT_EQ(e.backlog.BacklogPage, 1);
  WindowBacklogClick(e, 2);
  EXPECT_EQ(e.core.SystemScreen, SS_NONE) << "a right click closes";
  EXPECT_EQ(e.vars.S[150], 2) << "the zoom as it was";
  EXPECT_EQ(e.vars.S[151], 300);
  EXPECT_EQ(e.backlog.spriteLine, 0);
}

TEST(WindowBacklog, TheStoredPageIsDrawnFromTheTextLayer) {
  TextTestEngine t;
  Engine &e = t.e();
  AddEntry(e, std::string(kKan));
  e.vars.S[S_WINDOW_SETTING] = 1;
  OpenWindowBacklog(e);
  RefreshWindowBacklogGraph(e);
  EXPECT_FALSE(e.message.textLayerChanged);
  t.DrawWindow();
  EXPECT_EQ(t.Pixel(test::kWindowX + test::kTextX, test::kWindowY + test::kTextY + 12),
            test::kStoredPageColour);
}

// Closing puts the page back as it was shown: its voice does not play again, its click
// wait is not set again, and each part keeps its colour, the name plate too.
TEST(WindowBacklog, ClosingOnlyRedrawsThePage) {
  constexpr uint32_t kYellow = 0xFFFFFF00, kRed = 0xFFF00000;  // "F" is 15 sixteenths
  TextTestEngine t;
  Engine &e = t.e();
  AddEntry(e, std::string(kKan));
  SetMessageSpeedLevel(e, 0);
  e.vars.S[S_WINDOW_SETTING] = 1;
  setSpeakerName(e, std::string(kKan), kYellow);
  t.Show("[cv V09]" + std::string(kKan) + "[C F00]" + std::string(kKan) + "[=]", kYellow);
  e.core.WaitState = WS_CLICK_TEXT;  // the page's own wait after the line
  e.diagnostics.lines.clear();

  OpenWindowBacklog(e);
  CloseWindowBacklog(e);
  EXPECT_FALSE(Asked(e, "CV: V09 ")) << "the voice stays quiet";
  EXPECT_EQ(e.core.WaitState, WS_CLICK_TEXT) << "the next click clears the page";
  t.DrawWindow();
  const int x = test::kWindowX + test::kTextX, y = test::kWindowY + test::kTextY + 12;
  EXPECT_EQ(t.Pixel(x + 1, y), kYellow) << "the line's own colour";
  EXPECT_EQ(t.Pixel(x + test::kFontSize + test::kCellWidth - 2, y), kRed) << "after [C]";
  EXPECT_EQ(e.window.speakerColour, kYellow) << "the name plate";
}

TEST(WindowBacklog, OnlyInTheScriptChoiceAndClickMapModes) {
  TextTestEngine t;
  t.e().core.GameMode = GM_TITLE;
  OpenWindowBacklog(t.e());
  EXPECT_EQ(t.e().core.SystemScreen, SS_NONE);
}

// The full backlog laid out: a bar at (600, 50) whose thumb runs from 20 to 220, buttons at
// 0 and 250 within it; text at (40, 40), 100 wide and 220 high: 6 characters a line and
// (220 - 20) / 20 = 10 rows; voice buttons at x 10.
class FullBacklogTest : public ::testing::Test {
 protected:
  FullBacklogTest()
      : t({{"sys_bl_bar", Solid(20, 300, 0xFF808080)},
           {"sys_bl_cur", Solid(20, 20, 0xFFFFFFFF)},
           {"sys_bl_up1", Solid(20, 15, 0xFF000080)},
           {"sys_bl_up2", Solid(20, 15, 0xFF0000FF)},
           {"sys_bl_down1", Solid(20, 15, 0xFF008000)},
           {"sys_bl_down2", Solid(20, 15, 0xFF00FF00)},
           {"sys_bl_vr1", Solid(16, 16, 0xFF800000)},
           {"sys_bl_vr2", Solid(16, 16, 0xFFFF0000)}}) {
    const int layout[14] = {600, 50, 20, 220, 0, 0, 250, 0, 100, 220, 40, 40, 20, 10};
    for (int i = 0; i < 14; ++i) t.W(1792 + 2 * i, layout[i]);
    t.SetUpWindow();
  }
  Engine &e() { return t.e(); }
  void Lines(int n) {
    for (int i = 0; i < n; ++i) AddEntry(e(), "line" + std::to_string(i));
  }
  void MoveTo(int x, int y) {
    e().core.MouseX = x;
    e().core.MouseY = y;
    FullBacklogMove(e());
  }
  int First() {
    return std::max(
        0, static_cast<int>(e().backlog.lines.size()) - 10 - e().backlog.BacklogScroll + 1);
  }

  TextTestEngine t;
};

TEST_F(FullBacklogTest, FewerLinesThanRows) {
  Lines(3);
  OpenFullBacklog(e());
  EXPECT_EQ(e().core.SystemScreen, SS_BACKLOG);
  EXPECT_EQ(e().backlog.visibleLines, 10);
  EXPECT_EQ(e().backlog.thumbOffset, 0);
  MoveTo(605, 50 + 100);
  EXPECT_EQ(e().backlog.hovered, kHoverBar);
  FullBacklogPress(e(), 1);
  EXPECT_TRUE(e().backlog.dragging);
  EXPECT_EQ(e().backlog.BacklogScroll, 1) << "the press does not move the view";
  EXPECT_EQ(e().backlog.thumbOffset, 0);
  MoveTo(5, 5);
  FullBacklogRelease(e(), 1);
  EXPECT_FALSE(e().backlog.dragging) << "released anywhere";
}

TEST_F(FullBacklogTest, DraggingTheThumbScrolls) {
  Lines(40);
  OpenFullBacklog(e());
  EXPECT_EQ(e().backlog.thumbOffset, 200) << "the newest lines: the thumb at the bottom";
  MoveTo(605, 50 + 20 + 10);  // the thumb's middle at the top of its run
  FullBacklogPress(e(), 1);
  EXPECT_EQ(e().backlog.BacklogScroll, (40 - 10 + 1) * 220 / 220 + 1);
  EXPECT_EQ(First(), 0);
  EXPECT_EQ(e().backlog.thumbOffset, 0);
  MoveTo(300, 50 + 20 + 10 + 110);  // anywhere across, halfway down
  EXPECT_EQ(e().backlog.BacklogScroll, 31 * (220 - 110) / 220 + 1);
  MoveTo(300, 1000);
  EXPECT_EQ(e().backlog.BacklogScroll, 1);
  FullBacklogRelease(e(), 1);
  MoveTo(605, 50 + 5);
  EXPECT_EQ(e().backlog.hovered, kHoverUp) << "moving hovers again after the release";
}

TEST_F(FullBacklogTest, WheelAndButtonsScrollByALine) {
  Lines(12);
  OpenFullBacklog(e());
  FullBacklogWheel(e(), -1);
  EXPECT_EQ(e().backlog.BacklogScroll, 1);
  for (int i = 0; i < 20; ++i) FullBacklogWheel(e(), 1);
  EXPECT_EQ(e().backlog.BacklogScroll, 13) << "up while lines - scroll >= 0";
  MoveTo(605, 50 + 250 + 5);
  EXPECT_EQ(e().backlog.hovered, kHoverDown);
  e().core.MouseButtons = 1;
  FullBacklogFrame(e());
  FullBacklogFrame(e());
  EXPECT_EQ(e().backlog.BacklogScroll, 11) << "held on the down button";
}

TEST_F(FullBacklogTest, VoicesGetButtonsRowByRow) {
  AddEntry(e(), "hello", "BG", "Hana,V01,V02");
  AddEntry(e(), "bye", "BG", ",");
  OpenFullBacklog(e());
  // Lines: ">Hana,V01,V02", "hello", "bye": all in view from row 0.
  ASSERT_EQ(e().backlog.lines.size(), 3u);
  EXPECT_EQ(e().backlog.rowVoices[0], "V01");
  EXPECT_EQ(e().backlog.rowVoices[1], "V02");
  EXPECT_EQ(e().backlog.rowVoices[2], "");
  MoveTo(10 + 250, 40 + 20 + 5);
  EXPECT_EQ(e().backlog.hovered, kHoverVoice + 1);
  FullBacklogPress(e(), 1);
  EXPECT_TRUE(Asked(e(), "CV: V02 "));
  MoveTo(10 + 300, 40 + 5);
  EXPECT_EQ(e().backlog.hovered, kHoverNone);

  MoveTo(12, 40 + 25);
  e().platform.renderer.Clear();
  DrawFullBacklog(e());
  EXPECT_EQ(t.Pixel(10, 40 + 20), 0xFFFF0000u) << "the hovered voice button";
  EXPECT_EQ(t.Pixel(10, 40), 0xFF800000u);
  EXPECT_EQ(t.Pixel(10, 40 + 40), 0xFF000000u) << "no voice, no button";
  EXPECT_EQ(t.Pixel(40, 40 + 20), test::kBacklogLineColour) << "the text in colour 4";
  EXPECT_EQ(t.Pixel(600, 50 + 20 + 5), 0xFFFFFFFFu) << "the thumb at the top: all in view";

  FullBacklogPress(e(), 2);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE);
  EXPECT_TRUE(e().backlog.lines.empty());
  EXPECT_EQ(e().backlog.canvas.softImage, -1);
}

}  // namespace
}  // namespace hotaru
