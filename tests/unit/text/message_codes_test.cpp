// The codes in brackets inside a message line, and the player names put into lines.

#include <gtest/gtest.h>

#include <functional>

#include "text/message_text.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::kFontSize;
using test::kFullWidthDollarZero;
using test::kKan;
using test::TextTestEngine;

// Whether the sound was asked for a clip: a clip the game lacks is reported by its name.
bool Asked(const Engine &e, const std::string &report) {
  for (const std::string &line : e.diagnostics.lines)
    if (line.find(report) != std::string::npos) return true;
  return false;
}

TEST(MessageCodes, WhatEachCodeDoesAndWhetherTheTextStops) {
  struct Case {
    const char *line;
    bool skipping;
    int glyphsAtOnce;  // shown by the call that takes the line
    std::function<bool(Engine &)> check;
  };
  const std::string kan(kKan);
  auto nothing = [](Engine &) { return true; };
  const Case cases[] = {
      {"[W 500]\x8A\xBF", false, 0, [](Engine &e) { return e.core.WaitTimerMs == 500; }},
      {"[W 500]\x8A\xBF", true, 1, [](Engine &e) { return e.core.WaitTimerMs == 0; }},
      {"[w 20]\x8A\xBF", false, 0, [](Engine &e) { return e.core.WaitTimerMs == 20; }},
      {"[=]\x8A\xBF", false, 0, [](Engine &e) { return e.core.WaitState == WS_CLICK; }},
      {"[U]\x8A\xBF", false, 1, [](Engine &e) { return e.core.WaitState == WS_RUN; }},
      {"[U CV]\x8A\xBF", false, 1, [](Engine &e) { return e.core.WaitState == WS_RUN; }},
      {"[U SE]\x8A\xBF", false, 1, nothing},
      {"[U]\x8A\xBF", true, 0, [](Engine &e) { return e.core.WaitState == WS_RUN; }},
      {"[U XX]\x8A\xBF", false, 0, [](Engine &e) { return e.core.WaitState == WS_RUN; }},
      {"[ATONCE]\x8A\xBF", false, 0, [](Engine &e) { return e.message.atOnce; }},
      {"[S 3]\x8A\xBF", false, 0, [](Engine &e) { return e.message.speedOverride == 3; }},
      {"[C F80]\x8A\xBF", false, 1, [](Engine &e) { return e.message.colour == 0xFFF08000u; }},
      {"[c 0x1]\x8A\xBF", false, 1, [](Engine &e) { return e.message.colour == 0xFF00FF10u; }},
      {"[CV V01]\x8A\xBF", false, 1, [](Engine &e) { return Asked(e, "CV: V01 "); }},
      {"[CV V01]\x8A\xBF", true, 1, [](Engine &e) { return !Asked(e, "CV: V01 "); }},
      {"[SE S01]\x8A\xBF", false, 1, [](Engine &e) { return Asked(e, "SE: S01 "); }},
      {"[SEOFF]\x8A\xBF", false, 1, [](Engine &e) { return e.sound.se == -1; }},
      {"[BG B01]\x8A\xBF", false, 1, [](Engine &e) { return e.graphics.background.name == "B01"; }},
      {"[BG B01]\x8A\xBF", true, 1, [](Engine &e) { return e.graphics.background.name.empty(); }},
      {"[FACE F01]\x8A\xBF", true, 1, [](Engine &e) { return e.graphics.face.name == "F01"; }},
      {"[SPR A][FONT B][][ x]\x8A\xBF", false, 1, nothing},
  };
  for (const Case &c : cases) {
    TextTestEngine t({{"F01", Image::Make32(4, 4)}});
    Engine &e = t.e();
    e.core.SkipMode = c.skipping;
    SetMessageSpeedLevel(e, 4);
    t.Show(c.line);
    EXPECT_EQ(e.message.glyphCount, c.glyphsAtOnce) << c.line << (c.skipping ? " skipping" : "");
    EXPECT_TRUE(c.check(e)) << c.line << (c.skipping ? " skipping" : "");
  }
}

TEST(MessageCodes, AStopAtTheEndOfTheLineEndsIt) {
  TextTestEngine t;
  SetMessageSpeedLevel(t.e(), 4);
  t.Show(std::string(kKan) + "[=]");
  EXPECT_FALSE(IsTextAppearing(t.e()));
  EXPECT_EQ(t.e().core.WaitState, WS_CLICK);
  t.e().core.WaitState = WS_RUN;
  t.ShowWhole(std::string(kKan));
  EXPECT_EQ(t.GlyphPositions().back(), std::make_pair(2 * kFontSize / 2, 12))
      << "the next line goes on in the same row";
}

TEST(MessageCodes, TheSpeedCodeWaitsItsFramesBetweenSteps) {
  TextTestEngine t;
  SetMessageSpeedLevel(t.e(), 4);
  t.Show("[S 3]" + test::Repeat(kKan, 4));
  std::vector<int> shown;
  for (int frame = 0; frame < 8; ++frame) {
    updateMessage(t.e());
    shown.push_back(t.e().message.glyphCount);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 2, 2, 2, 2, 4}));
}

TEST(MessageCodes, RubyStandsAboveTheCharactersThatFollow) {
  TextTestEngine t;
  t.ShowWhole(
      "[~\x82\xA9\x82\xC8"
      "a]" +
      std::string(kKan));  // "かな"
  EXPECT_EQ(t.GlyphPositions(),
            (std::vector<std::pair<int, int>>{{16, 5}, {26, 5}, {36, 5}, {0, 12}}))
      << "five pixels a byte, from column 2 when the cursor is at 0";
  const GlyphGraph &ruby = t.e().message.glyphs[0];
  int width = 0;
  t.e().platform.graphs.Size(ruby.graph, &width, nullptr);
  EXPECT_EQ(width, 9 + 12) << "glyphs of size 9";
}

TEST(MessageCodes, NamesOfThePlayer) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"$0", "Taro"},
      {std::string(kFullWidthDollarZero), "Taro"},
      {"$1 and \x81\x90\x82\x52.", "Hana and Dai."},       // "＄３"
      {"$4 $ \x81\x90\x82\x53", "$4 $ \x81\x90\x82\x53"},  // "＄４"
      {"\x83\x24\x30", "\x83\x24\x30"},                    // a trail byte that looks like "$"
      {"\x81\x90\x82\x50", "Hana"},                        // "＄１"
      {std::string(kFullWidthDollarZero) + "$", "Taro$"},
  };
  for (const Case &c : cases) {
    TextTestEngine t;
    t.e().settings.playerNames = {"Taro", "Hana", "Ken", "Dai"};
    EXPECT_EQ(substituteNames(t.e(), c.text), c.expected) << c.text;
  }
  TextTestEngine t;
  t.e().settings.playerNames = {"$1", "Hana", "Ken", "Dai"};
  EXPECT_EQ(substituteNames(t.e(), kFullWidthDollarZero), "Hana")
      << "the full-width forms are replaced first";
}

}  // namespace
}  // namespace hotaru
