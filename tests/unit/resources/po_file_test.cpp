// PO catalogues read and written back, damaged ones refused with their line, and the inline
// codes a translation must keep.

#include "resources/po_file.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/translation_codes.h"

namespace hotaru {
namespace {

constexpr const char *kCatalogue =
    "# Translator's note\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Language: en\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "#. message; speaker: 蛍\n"
    "#: scripts/story.S:12\n"
    "msgctxt \"STORY:0899bb35:1\"\n"
    "msgid \"こんばんは、$0さん。\"\n"
    "msgstr \"Good evening, \"\n"
    "\"$0. \\\"Tab\\\"\\there\\\\\"\n"
    "\n"
    "#, fuzzy\n"
    "#| msgid \"古い\"\n"
    "msgctxt \"STORY:11111111:1\"\n"
    "msgid \"新しい\"\n"
    "msgstr \"Old\"\n"
    "\n"
    "msgid \"one\"\n"
    "msgid_plural \"many\"\n"
    "msgstr[0] \"un\"\n"
    "msgstr[1] \"des\"\n"
    "\n"
    "#~ msgctxt \"STORY:22222222:1\"\n"
    "#~ msgid \"消えた\"\n"
    "#~ msgstr \"Gone\"\n";

TEST(PoFileTest, ReadsEveryPartOfAnEntry) {
  PoParse parsed = ParsePo(kCatalogue);
  ASSERT_TRUE(parsed.file) << parsed.line << ": " << parsed.problem;
  const PoFile &f = *parsed.file;
  ASSERT_EQ(f.entries.size(), 5u);
  EXPECT_EQ(f.HeaderField("Language"), "en");
  const PoEntry &line = f.entries[1];
  EXPECT_EQ(line.context, "STORY:0899bb35:1");
  EXPECT_EQ(line.id, "こんばんは、$0さん。");
  EXPECT_EQ(line.Translation(), "Good evening, $0. \"Tab\"\there\\");
  EXPECT_EQ(line.references, std::vector<std::string>{"scripts/story.S:12"});
  EXPECT_EQ(line.line, 7);
  const PoEntry &fuzzy = f.entries[2];
  EXPECT_TRUE(fuzzy.Fuzzy());
  EXPECT_EQ(fuzzy.previousId, "古い");
  EXPECT_FALSE(fuzzy.Translation()) << "a fuzzy translation is not shown";
  EXPECT_EQ(f.entries[3].strings, (std::vector<std::string>{"un", "des"}));
  EXPECT_TRUE(f.entries[4].obsolete);
  EXPECT_FALSE(f.entries[4].Translation());
}

TEST(PoFileTest, WrittenCatalogueReadsBackTheSame) {
  const PoFile first = *ParsePo(kCatalogue).file;
  const std::string text = WritePo(first);
  PoParse again = ParsePo(text);
  ASSERT_TRUE(again.file) << again.line << ": " << again.problem << "\n" << text;
  ASSERT_EQ(again.file->entries.size(), first.entries.size());
  for (size_t i = 0; i < first.entries.size(); ++i) {
    const PoEntry &a = first.entries[i], &b = again.file->entries[i];
    EXPECT_EQ(a.context, b.context);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.strings, b.strings);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.previousId, b.previousId);
    EXPECT_EQ(a.obsolete, b.obsolete);
    EXPECT_EQ(a.translatorComments, b.translatorComments);
  }
  EXPECT_EQ(WritePo(*again.file), text);
}

TEST(PoFileTest, RefusesDamagedCataloguesWithTheLine) {
  struct Case {
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", 2},                      // unknown escape
      {"msgid \"a\"\nmsgstr \"b\n", 2},                           // unterminated
      {"msgid \"a\"\n\n", 2},                                     // no msgstr
      {"msgstr \"b\"\n", 1},                                      // no msgid
      {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", 2},             // two msgids
      {"msgid \"a\"\nmsgstr \"\\xff\"\n\n", 3},                   // not UTF-8
      {"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"b\"\n", 3},  // plural forms from 0
      {"msgid \"a\"\nmsgstr[0] \"b\"\n", 2},                      // forms without a plural
      {"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr \"c\"\n", 3},     // a plural without forms
      {"msgid \"a\"\nmsgstr \"b\"\n\"c\" d\n", 3},                // text after the string
      {"msgid \"a\"\nmsgtxt \"b\"\n", 2},                         // no such keyword
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=EUC-JP\\n\"\n", 0},
  };
  for (const Case &c : cases) {
    PoParse parsed = ParsePo(c.text);
    EXPECT_FALSE(parsed.file) << c.text;
    EXPECT_EQ(parsed.line, c.line) << c.text << " → " << parsed.problem;
    EXPECT_FALSE(parsed.problem.empty());
  }
}

TEST(TranslationCodesTest, RefusesBrokenOrChangedCodes) {
  struct Case {
    std::string original, translation;
    bool usable;
    bool warned;
  };
  const Case cases[] = {
      {"[CV v1]こんにちは[=]。", "[CV v1]Hello[=].", true, false},
      {"[CV v1]こんにちは[=]。", "Hello[=] [cv v1].", true, false},  // moved, any case
      {"[C FD8]蛍[C FFF]。", "Firefly.", true, false},               // colours are free
      {"わたし[~ほたる]蛍", "I am [~Hotaru]Firefly", true, false},
      {"[CV v1]こんにちは。", "[CV v1 Hello.", false, false},        // not closed
      {"[CV v1]こんにちは。", "[CV v1] Hello].", false, false},      // stray "]"
      {"[CV v1]こんにちは。", "[CV [v1] Hello.", false, false},      // opened inside
      {"[CV v1]こんにちは。", "Hello.", false, false},               // voice dropped
      {"こんにちは。", "Hello[W500].", false, false},                // wait added
      {"こんばんは、$0さん。", "Good evening.", true, true},         // name lost
      {"こんばんは、＄０さん。", "Good evening, $0.", true, false},  // either form
  };
  for (const Case &c : cases) {
    const std::vector<CodeProblem> problems = CheckTranslationCodes(c.original, c.translation);
    EXPECT_EQ(TranslationKeepsCodes(c.original, c.translation), c.usable) << c.translation;
    const bool warned = std::any_of(problems.begin(), problems.end(),
                                    [](const CodeProblem &p) { return !p.error; });
    EXPECT_EQ(warned, c.warned) << c.translation;
  }
}

}  // namespace
}  // namespace hotaru
