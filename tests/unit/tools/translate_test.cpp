// hotaru-tool translate on the demo and on small catalogues: the template holds every kind
// of text with keys that survive a rebuild, gettext's own msgfmt accepts what extract and
// update write, update carries translations over as msgmerge does, check finds broken codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "authoring/translation_catalogue.h"
#include "resources/po_file.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

ProcessResult Tool(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {ToolBin()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, ProgramEnv());
}

ProcessResult Msgfmt(const fs::path &catalogue) {
  return RunProcess({"/usr/bin/msgfmt", "--check", "-o", "/dev/null", catalogue.string()});
}

PoFile Read(const fs::path &path, const TempDir &dir) {
  PoParse parsed = ParsePo(dir.Read(fs::relative(path, dir.path()).string()));
  EXPECT_TRUE(parsed.file) << path << ":" << parsed.line << ": " << parsed.problem;
  return parsed.file.value_or(PoFile{});
}

// The demo's sources in a folder of the test's own.
void CopyDemoSources(const TempDir &dir) {
  fs::create_directories(dir / "src");
  fs::copy(SourceDir() + "/demo/scripts", dir / "src/scripts", fs::copy_options::recursive);
  fs::copy_file(SourceDir() + "/demo/config.ini", dir / "src/config.ini");
}

PoEntry Entry(std::string context, std::string id, std::string translation) {
  PoEntry e;
  e.context = std::move(context);
  e.id = std::move(id);
  e.strings = {std::move(translation)};
  return e;
}

TEST(TranslateToolTest, DemoTemplateHoldsEveryKindAndMsgfmtTakesIt) {
  TempDir dir;
  ASSERT_EQ(
      Tool({"translate", "extract", DemoGameDir(), "-o", (dir / "game.pot").string()}).exitCode, 0);
  ASSERT_EQ(Msgfmt(dir / "game.pot").exitCode, 0) << Msgfmt(dir / "game.pot").err;
  const PoFile pot = Read(dir / "game.pot", dir);
  std::map<std::string, std::string> kinds;
  for (const PoEntry &e : pot.entries)
    if (!e.IsHeader()) kinds[e.extractedComments.front().substr(0, 8)] = e.id;
  for (const char *kind : {"message", "speaker ", "choice i", "scene ti", "staff ro", "dictiona",
                           "the ques", "panel me", "the engi"})
    EXPECT_TRUE(kinds.contains(kind)) << kind;
  for (const PoEntry &e : pot.entries) EXPECT_TRUE(e.references.empty()) << "a built game has none";
}

TEST(TranslateToolTest, KeysSurviveALineInsertedEarly) {
  TempDir dir;
  CopyDemoSources(dir);
  ASSERT_EQ(Tool({"translate", "extract", "--utf8", (dir / "src").string(), "-o",
                  (dir / "before.pot").string()})
                .exitCode,
            0);
  const std::string story = dir.Read("src/scripts/story.S");
  const size_t firstText = story.find("夏の夜。");
  ASSERT_NE(firstText, std::string::npos);
  dir.Write("src/scripts/story.S",
            story.substr(0, firstText) + "新しい一行。\n" + story.substr(firstText));
  ASSERT_EQ(Tool({"translate", "extract", "--utf8", (dir / "src").string(), "-o",
                  (dir / "after.pot").string()})
                .exitCode,
            0);
  const PoFile before = Read(dir / "before.pot", dir), after = Read(dir / "after.pot", dir);
  std::map<std::string, std::string> keysBefore;
  for (const PoEntry &e : before.entries) keysBefore[e.id] = e.context.value_or("");
  size_t compared = 0;
  for (const PoEntry &e : after.entries) {
    if (e.IsHeader() || e.id == "新しい一行。") continue;
    ASSERT_TRUE(keysBefore.contains(e.id)) << e.id;
    EXPECT_EQ(e.context.value_or(""), keysBefore[e.id]) << e.id;
    ++compared;
  }
  EXPECT_EQ(compared + 1, after.entries.size() - 1);
  // The references follow the source: the text after the new line is one line further down.
  std::string reference;
  for (const PoEntry &e : after.entries)
    if (e.id == "夏の夜。川べりに、提灯の灯りがゆれている。") reference = e.references.front();
  EXPECT_EQ(reference, "scripts/story.S:13");
}

TEST(TranslateToolTest, UpdateCarriesTranslationsOverAsMsgmergeDoes) {
  PoFile old;
  PoEntry header;
  header.strings = {"Language: en\nContent-Type: text/plain; charset=UTF-8\n"};
  old.entries = {header, Entry("S:1:1", "同じ", "Same"),
                 Entry("S:2:1", "夏の夜、川べりに光る虫。", "An insect that glows by the river."),
                 Entry("S:3:1", "移った", "Moved"), Entry("S:4:1", "消えた行", "A line gone")};
  old.entries[1].translatorComments = {"checked by the editor"};
  PoFile pot;
  PoEntry potHeader;
  potHeader.strings = {
      "POT-Creation-Date: 2030-01-01 00:00+0000\nContent-Type: text/plain; charset=UTF-8\n"};
  pot.entries = {potHeader, Entry("S:1:1", "同じ", ""),
                 Entry("S:9:1", "夏の夜、川べりに光る虫たち。", ""), Entry("T:5:1", "移った", ""),
                 Entry("S:7:1", "全く新しい", "")};
  const PoFile merged = MergeCatalogue(old, pot);
  ASSERT_EQ(merged.entries.size(), 6u);
  EXPECT_EQ(merged.HeaderField("Language"), "en");
  const PoEntry &same = merged.entries[1];
  EXPECT_EQ(same.Translation(), "Same");
  EXPECT_EQ(same.translatorComments, std::vector<std::string>{"checked by the editor"});
  const PoEntry &changed = merged.entries[2];
  EXPECT_TRUE(changed.Fuzzy());
  EXPECT_EQ(changed.strings.front(), "An insect that glows by the river.");
  EXPECT_EQ(changed.previousId, "夏の夜、川べりに光る虫。");
  const PoEntry &moved = merged.entries[3];
  EXPECT_TRUE(moved.Fuzzy());
  EXPECT_EQ(moved.previousContext, "S:3:1");
  EXPECT_FALSE(merged.entries[4].Translation());
  EXPECT_FALSE(merged.entries[4].Fuzzy());
  EXPECT_TRUE(merged.entries[5].obsolete);
  EXPECT_EQ(merged.entries[5].id, "消えた行");

  TempDir dir;
  dir.Write("merged.po", WritePo(merged));
  EXPECT_EQ(Msgfmt(dir / "merged.po").exitCode, 0) << Msgfmt(dir / "merged.po").err;
}

TEST(TranslateToolTest, UpdateAndCheckFromTheCommandLine) {
  TempDir dir;
  ASSERT_EQ(
      Tool({"translate", "extract", DemoGameDir(), "-o", (dir / "game.pot").string()}).exitCode, 0);
  PoFile po = Read(dir / "game.pot", dir);
  po.entries[0].strings[0] += "Language: en\n";
  po.entries[0].SetFuzzy(false);
  size_t translated = 0, broken = 0;
  for (size_t i = 1; i < po.entries.size(); ++i) {
    PoEntry &e = po.entries[i];
    if (e.id.find("[W ") != std::string::npos && broken == 0) {
      e.strings[0] = "Look, they begin to glow. [W 800 Pretty, aren't they?";
      broken = i;
    } else if (translated < 5) {
      e.strings[0] = "English " + std::to_string(++translated);
    }
  }
  ASSERT_NE(broken, 0u) << "the demo has a line with a wait code";
  dir.Write("en.po", WritePo(po));
  ProcessResult check = Tool({"translate", "check", (dir / "en.po").string()});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_NE(check.err.find(*po.entries[broken].context), std::string::npos) << check.err;
  EXPECT_NE(check.err.find("en.po:"), std::string::npos) << check.err;

  ProcessResult update =
      Tool({"translate", "update", (dir / "game.pot").string(), (dir / "en.po").string()});
  ASSERT_EQ(update.exitCode, 0) << update.err;
  EXPECT_EQ(Msgfmt(dir / "en.po").exitCode, 0) << Msgfmt(dir / "en.po").err;
  const PoFile updated = Read(dir / "en.po", dir);
  size_t kept = 0;
  for (const PoEntry &e : updated.entries)
    if (e.Translation() && e.Translation()->starts_with("English ")) ++kept;
  EXPECT_EQ(kept, translated);
}

}  // namespace
}  // namespace hotaru
