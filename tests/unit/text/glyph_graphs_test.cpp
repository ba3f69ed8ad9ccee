// The graphs a page shows its characters with: one for each different glyph, kept past the
// page within their budget, and never one of another font or one that was deleted.

#include <gtest/gtest.h>

#include "text/glyph_graphs.h"
#include "text/message_text.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::kFullStop;
using test::kKan;
using test::Repeat;
using test::TextTestEngine;

int GlyphGraphAt(TextTestEngine &t, int i) {
  return t.e().message.glyphs.at(static_cast<size_t>(i)).graph;
}

TEST(GlyphGraphs, APageHoldsOneGraphForEachDifferentGlyph) {
  TextTestEngine t;
  const int before = t.e().platform.graphs.LiveCount();
  t.ShowWhole(Repeat(std::string(kKan) + std::string(kFullStop), 30));
  ASSERT_EQ(t.e().message.glyphCount, 60);
  EXPECT_EQ(t.e().platform.graphs.LiveCount(), before + 2);
  EXPECT_EQ(GlyphGraphAt(t, 0), GlyphGraphAt(t, 58));
  EXPECT_NE(GlyphGraphAt(t, 0), GlyphGraphAt(t, 1));

  t.ShowWhole("[C F00]" + std::string(kKan));
  EXPECT_NE(GlyphGraphAt(t, 60), GlyphGraphAt(t, 0)) << "another colour, another graph";

  const int kept = GlyphGraphAt(t, 0);
  clearPage(t.e());
  t.ShowWhole(std::string(kKan));
  EXPECT_EQ(GlyphGraphAt(t, 0), kept) << "a page clear within the budget keeps the graphs";
}

TEST(GlyphGraphs, GlyphsOfTheOldFontStayUntilThePageIsCleared) {
  TextTestEngine t;
  t.ShowWhole(std::string(kKan));
  const int old = GlyphGraphAt(t, 0);
  RetireGlyphGraphs(t.e());
  t.ShowWhole(std::string(kKan));
  const int current = GlyphGraphAt(t, 1);
  EXPECT_NE(current, old) << "a glyph shown after the change is drawn in the new font";
  EXPECT_NE(t.e().platform.graphs.Get(old), nullptr) << "the page still shows the old one";
  clearPage(t.e());
  EXPECT_EQ(t.e().platform.graphs.Get(old), nullptr);
  EXPECT_NE(t.e().platform.graphs.Get(current), nullptr);
}

TEST(GlyphGraphs, APageClearLetsGoOfGraphsBeyondTheBudget) {
  TextTestEngine t;
  const int before = t.e().platform.graphs.LiveCount();
  const int kanji = static_cast<uint8_t>(kKan[0]) * 256 + static_cast<uint8_t>(kKan[1]);
  for (uint32_t colour = 0; t.e().fonts.glyphGraphs.bytes <= kGlyphGraphBudget; ++colour)
    ASSERT_NE(GlyphGraphFor(t.e(), kanji, colour, 0), -1);
  clearPage(t.e());
  EXPECT_EQ(t.e().platform.graphs.LiveCount(), before);
  EXPECT_EQ(t.e().fonts.glyphGraphs.bytes, 0u);
}

TEST(GlyphGraphs, AGlyphWhoseGraphWasDeletedIsMadeAgain) {
  TextTestEngine t;
  const int kanji = static_cast<uint8_t>(kKan[0]) * 256 + static_cast<uint8_t>(kKan[1]);
  const int graph = GlyphGraphFor(t.e(), kanji, 0xFFFFFFFF, 0);
  t.e().platform.graphs.Delete(graph);
  const int again = GlyphGraphFor(t.e(), kanji, 0xFFFFFFFF, 0);
  EXPECT_NE(t.e().platform.graphs.Get(again), nullptr);
}

}  // namespace
}  // namespace hotaru
