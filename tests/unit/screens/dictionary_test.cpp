// The dictionary: DICT's unlocking, paging among unlocked entries with wrap-around, and
// scrolling a text column higher than its window.

#include "script/variables.h"
#include "title/title.h"
#include "title/title_state.h"
#include "unit/screens/screens_fixture.h"

namespace hotaru::test {
namespace {

std::string Rows(int n) {
  std::string rows;
  for (int i = 0; i < n; ++i) rows += "row " + std::to_string(i) + "\n";
  return rows;
}

class DictionaryTest : public ScreensTest {
 protected:
  void InstallEntries(const std::string &max = "MAX,10") {
    Install({{"mon_dic", "#RULE_DIC\n" + max + "\n:001\none\n\nthree\n:002\n:004\n" + Rows(19) +
                             ":010\n" + Rows(20)}},
            {{"sys_mp_base", 1280, 720, 0xFF000000}, {"mondic001", 400, 400, 0xFF808080}});
  }
  void Unlock(std::initializer_list<int> entries) {
    for (int n : entries) SetFlagE(e(), 500 + n);
  }
  Dictionary &d() { return e().title.dictionary; }
  void Show(int n) {
    d().current = n;
    OpenDictionary(e());
  }
};

TEST_F(DictionaryTest, DictMarksAnEntryAndTellsWhetherItWasMet) {
  DictCommand(e(), 5);
  EXPECT_EQ(Var(100), 2);
  EXPECT_TRUE(FlagE(e(), 505));
  DictCommand(e(), 5);
  EXPECT_EQ(Var(100), 1);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE) << "only DICT 0 opens the screen";
}

TEST_F(DictionaryTest, EntriesOutsideTheFlagsAreIgnored) {
  for (int n : {500, 999, -1, 40000}) {
    Var(100) = 7;
    DictCommand(e(), n);
    EXPECT_EQ(Var(100), 7) << n;
    EXPECT_EQ(d().current, 0) << n;
  }
  EXPECT_EQ(e().vars.E.count(), 0u);
  InstallEntries("MAX,2000");
  OpenDictionary(e());
  EXPECT_EQ(d().max, kMaxDictEntries);
}

TEST_F(DictionaryTest, PagingWrapsAmongTheUnlockedEntries) {
  InstallEntries();
  Unlock({1, 4, 10});
  OpenDictionary(e());
  ASSERT_EQ(d().max, 10);
  EXPECT_EQ(d().current, 1) << "the first unlocked entry";
  struct Case {
    int from, direction, to;
  };
  const Case cases[] = {{1, 1, 4}, {4, 1, 10}, {10, 1, 1}, {1, -1, 10}, {10, -1, 4}, {4, -1, 1}};
  for (const Case &c : cases)
    EXPECT_EQ(StepDictEntry(e(), c.from, c.direction), c.to) << c.from << " by " << c.direction;
  CloseDictionary(e());
  Unlock({});
  e().vars.E.reset();
  SetFlagE(e(), 504);
  OpenDictionary(e());
  EXPECT_EQ(StepDictEntry(e(), 4, 1), 4) << "no other entry: it stays";
}

TEST_F(DictionaryTest, OnlyTextHigherThanItsWindowScrolls) {
  InstallEntries();
  Unlock({4, 10});
  Show(4);
  EXPECT_EQ(d().textHeight, 570);
  DictWheel(e(), -1);
  EXPECT_EQ(d().scrollOffset, 0) << "19 rows fit";
  CloseDictionary(e());

  Show(10);
  EXPECT_EQ(d().textHeight, 600);
  DictWheel(e(), -1);
  EXPECT_EQ(d().scrollOffset, 30);
  DictWheel(e(), -1);
  EXPECT_EQ(d().scrollOffset, 30) << "20 rows scroll by 30 pixels at most";
  DictWheel(e(), 1);
  EXPECT_EQ(d().scrollOffset, 0);

  PointAt(1090, 650);  // the down button, held
  DictHover(e());
  DictClick(e(), 1);
  std::vector<int> offsets;
  for (int i = 0; i < 5; ++i) {
    DictFrame(e());
    offsets.push_back(d().scrollOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int>{8, 16, 24, 30, 30}));
  DictRelease(e(), 1);
  DictFrame(e());
  EXPECT_EQ(d().scrollOffset, 30);

  PointAt(1090, 68);  // the bar, dragged to its top and its bottom
  DictHover(e());
  DictClick(e(), 1);
  EXPECT_EQ(d().scrollOffset, 0);
  PointAt(1000, 578);
  DictHover(e());
  EXPECT_EQ(d().scrollOffset, 30);
}

TEST_F(DictionaryTest, AnEntryWithoutTextHasNoTextPicture) {
  InstallEntries();
  Unlock({1, 2});
  Show(1);
  EXPECT_EQ(d().textHeight, 90) << "the blank row counts";
  EXPECT_GE(d().text.softImage, 0);
  EXPECT_GE(d().entry.graph, 0) << "mondic001";
  PointAt(1150, 350);  // next
  DictHover(e());
  DictClick(e(), 1);
  EXPECT_EQ(d().current, 2);
  EXPECT_EQ(d().textHeight, 0);
  EXPECT_EQ(d().text.softImage, -1);
  PointAt(10, 10);
  DictHover(e());
  EXPECT_EQ(d().highlighted, 3) << "empty space keeps the highlight";
  DictClick(e(), 2);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE);
  EXPECT_EQ(d().current, 2) << "kept for the next opening";
}

}  // namespace
}  // namespace hotaru::test
