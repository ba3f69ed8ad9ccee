// What a page leaves in the backlog: its text without codes, the voices its codes named, and
// how many pages the backlog keeps.

#include <gtest/gtest.h>

#include "core/state_dump.h"
#include "text/backlog.h"
#include "text/backlog_lines.h"
#include "text/message_window.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::kKan;
using test::TextTestEngine;

// The page of these lines, with that name on its plate, recorded.
void Record(Engine &e, std::vector<std::string> lines, std::string_view speaker = "") {
  // The lines and the name are set directly, because recording reads both and leaves both empty
  // for the next page.
  e.message.pageLines = std::move(lines);
  e.window.speakerName = std::string(speaker);
  RecordPage(e);
}

TEST(BacklogRecord, TextAndVoicesOfAPage) {
  struct Case {
    const char *what;
    std::vector<std::string> lines;
    const char *speaker;
    bool kept;
    std::string text, voice;
  };
  // The voice field is the speaker, then a comma before each voice, so a page with neither still
  // stores ",". Codes match in either case, but the names in them keep theirs. An empty line is
  // dropped unless it comes first, while a line of codes was not empty before stripping and keeps
  // its line feed. In Shift-JIS the byte of "[" can end a two-byte character, so the text must be
  // read character by character.
  const Case cases[] = {
      {"two voice codes and a word", {"[cv V01][cv V02]word"}, "", true, "word", ",V01,V02"},
      {"a voice code alone", {"[cv V01]"}, "Hana", false, "", ""},
      {"codes of either case", {"[CV a]x[Cv b]"}, "Hana", true, "x", "Hana,a,b"},
      {"a voice code left open", {"x[cv V01"}, "", true, "x", ",V01"},
      {"other codes go", {"a[W 50]b[~ruby]c[C F00]"}, "", true, "abc", ","},
      {"an unclosed bracket takes one character", {"ab[cd"}, "", true, "abd", ","},
      {"lines joined, empty ones left out", {"one", "", "two"}, "", true, "one\ntwo", ","},
      {"a first empty line stays", {"", "two"}, "", true, "\ntwo", ","},
      {"a line of codes leaves one feed", {"one", "[W 9]", "two"}, "", true, "one\n\ntwo", ","},
      {"a bracket's trail byte is not a code",
       {"\x83[cv V01]"},  // "\x83[" is one character
       "",
       true,
       "\x83[cv V01]",
       ","},
  };
  for (const Case &c : cases) {
    // A fresh engine for each case keeps entries[0] the page of that case.
    TextTestEngine t;
    Record(t.e(), c.lines, c.speaker);
    ASSERT_EQ(t.e().backlog.entries.size(), c.kept ? 1u : 0u) << c.what;
    // The page and the name are cleared even when nothing is kept, so these checks stand before
    // the early continue.
    EXPECT_TRUE(t.e().message.pageLines.empty()) << c.what;
    EXPECT_TRUE(t.e().window.speakerName.empty()) << c.what;
    if (!c.kept) continue;
    EXPECT_EQ(t.e().backlog.entries[0].text, c.text) << c.what;
    EXPECT_EQ(t.e().backlog.entries[0].voice, c.voice) << c.what;
  }
}

TEST(BacklogRecord, AVoiceOnlyPageLeavesNothingForTheNext) {
  TextTestEngine t;
  // The page is dropped for want of text, and its voice must go with it instead of joining the
  // entry of the next page.
  Record(t.e(), {"[cv V01]"});
  Record(t.e(), {"word"});
  ASSERT_EQ(t.e().backlog.entries.size(), 1u);
  EXPECT_EQ(t.e().backlog.entries[0].voice, ",");
}

TEST(BacklogRecord, AFullBacklogForgetsItsFiftyOldestPages) {
  TextTestEngine t;
  // Page 301 finds 300 entries; the fifty oldest go, 250 remain, and the new page makes 251,
  // starting at page 51.
  for (int page = 1; page <= 301; ++page) Record(t.e(), {"page " + std::to_string(page)});
  const std::vector<BacklogEntry> &entries = t.e().backlog.entries;
  ASSERT_EQ(entries.size(), 251u);
  EXPECT_EQ(entries.front().text, "page 51");
  EXPECT_EQ(entries.back().text, "page 301");
  // Further pages bring on more trimming, so here just the upper limit is checked.
  for (int page = 302; page <= 600; ++page) Record(t.e(), {"page " + std::to_string(page)});
  EXPECT_LE(entries.size(), static_cast<size_t>(kBacklogCapacity));
}

TEST(BacklogRecord, ClearingEmptiesTheBacklogAndThePage) {
  TextTestEngine t;
  Record(t.e(), {"one"});
  // Clearing has to reach the page still being gathered too; otherwise its lines would be recorded
  // into the emptied backlog.
  t.e().message.pageLines = {"two"};
  ClearBacklog(t.e());
  EXPECT_TRUE(t.e().backlog.entries.empty());
  EXPECT_TRUE(t.e().message.pageLines.empty());
}

TEST(BacklogRecord, TheStateDumpShowsThePageAndTheNewestEntry) {
  TextTestEngine t;
  Engine &e = t.e();
  std::string dump = DumpState(e);
  EXPECT_NE(dump.find("\"backlog\": {\"count\": 0, \"newest\": null}"), std::string::npos) << dump;
  // The background is set before recording because an entry keeps the name that was current at
  // that moment.
  e.graphics.background.name = "BG01";
  Record(e, {"old"});
  Record(e, {"new[cv V9]"}, "Hana");
  // Set after the last recording, which would have emptied the lines. The Shift-JIS character must
  // come out of the dump as UTF-8.
  e.message.pageLines = {"line one", std::string(kKan)};
  setSpeakerName(e, "Ken", test::kWhite);
  dump = DumpState(e);
  EXPECT_NE(dump.find("\"message\": {\"lines\": [\"line one\", \"漢\"], \"speaker\": \"Ken\"}"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\"backlog\": {\"count\": 2, \"newest\": {\"text\": \"new\", \"background\": "
                      "\"BG01\", \"voice\": \"Hana,V9\", \"sprites\": \"\"}}"),
            std::string::npos)
      << dump;
}

TEST(BacklogLines, EntriesBecomeDisplayLines) {
  const std::string kan(kKan);
  struct Case {
    const char *what;
    BacklogEntry entry;
    int charsPerLine, gap;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"no name, no voice: no header", {"abc", "", ",", ""}, 10, 0, {"abc"}},
      {"a header with the name and voices",
       {"abc", "", "Hana,V1,V2", ""},
       10,
       0,
       {">Hana,V1,V2", "abc"}},
      {"voices without a name", {"abc", "", ",V1", ""}, 10, 0, {">,V1", "abc"}},
      {"empty lines before each entry", {"abc", "", ",", ""}, 10, 2, {"", "", "abc"}},
      {"cut at 2n - 2 bytes", {"abcdefghij", "", ",", ""}, 4, 0, {"abcdef", "ghij"}},
      {"never inside a character",
       {"a" + kan + kan + kan + kan, "", ",", ""},
       4,
       0,
       {"a" + kan + kan, kan + kan}},
      {"at a line feed", {"ab\ncd", "", ",", ""}, 10, 0, {"ab", "cd"}},
      {"a closing mark stays on its line",
       {kan + kan + kan + std::string(test::kFullStop) + "x", "", ",", ""},
       4,
       0,
       {kan + kan + kan + std::string(test::kFullStop), "x"}},
  };
  for (const Case &c : cases) {
    std::vector<BacklogEntry> entries = {c.entry};
    EXPECT_EQ(BuildBacklogLines(entries, c.charsPerLine, c.gap), c.lines) << c.what;
  }
}

}  // namespace
}  // namespace hotaru
