// The demo played in translation: a template extracted from the built game, an English and a
// simplified-Chinese catalogue for its first pages, played headless. Translated lines are
// wrapped at word boundaries inside the window (golden pictures), the text-out stream and the
// backlog give them, untranslated lines and a translation whose codes do not pair show the
// Japanese, and a save is the same file in every language and loads in any.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resources/po_file.h"
#include "support/demo_game.h"
#include "support/golden.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

// The Japanese lines of the first pages and their translations.
const std::map<std::string, std::string> kEnglish = {
    {"夏の夜。川べりに、提灯の灯りがゆれている。",
     "A summer night. By the river, the light of the paper lanterns sways gently in the warm "
     "evening breeze."},
    {"こんばんは、$0さん。来てくれたんですね。", "Good evening, $0. So you came after all."},
    {"蛍", "Hotaru"},
    {"わたしの名前は[~ほたる]蛍。", "My name is [~firefly]Hotaru."},
    {"この川には、毎年[C FD8]蛍[C FFF]が帰ってくるんです。",
     "Every year the [C FD8]fireflies[C FFF] come back to this river."},
    // A translation whose wait code is not closed: the engine shows the original.
    {"ほら、もう光りはじめた。[W 800]……きれいでしょう？",
     "Look, they are starting to glow. [W 800 Aren't they pretty?"},
};
const std::map<std::string, std::string> kChinese = {
    {"夏の夜。川べりに、提灯の灯りがゆれている。",
     "夏天的夜晚。河边，纸灯笼的光在温暖的晚风中轻轻摇曳，远处传来祭典的笛声和孩子们的笑声，这是"
     "一年中最美的时刻。"},
    {"こんばんは、$0さん。来てくれたんですね。", "晚上好，$0。你果然来了呢。"},
    {"蛍", "萤"},
};
// "……きれいでしょう？" stays Japanese: its line's translation is refused.
constexpr const char *kRefusedLine = "ほら、もう光りはじめた。……きれいでしょう？";
// Untranslated in the English catalogue.
constexpr const char *kUntranslatedLine = "月を見てください。今夜はとても大きい。";

class Translation : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyDemoGame(game.path());
    ProcessResult r = RunProcess(
        {ToolBin(), "translate", "extract", game.str(), "-o", (work / "game.pot").string()},
        ProgramEnv());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    fs::create_directories(game / "translations");
    WriteCatalogue("en", kEnglish);
    WriteCatalogue("zh_CN", kChinese);
  }

  void WriteCatalogue(const std::string &language,
                      const std::map<std::string, std::string> &texts) {
    PoFile po = *ParsePo(work.Read("game.pot")).file;
    for (PoEntry &entry : po.entries) {
      if (entry.IsHeader()) {
        entry.SetFuzzy(false);
        entry.strings[0] += "Language: " + language + "\n";
      } else if (auto t = texts.find(entry.id); t != texts.end()) {
        entry.strings[0] = t->second;
      }
    }
    game.Write("translations/" + language + ".po", WritePo(po));
  }

  struct Run {
    std::string textOut;
    std::string state;
  };

  // Plays with the input, in the language (none: the one the registry keeps); screenshots as
  // (frame, golden name).
  Run Play(const std::optional<std::string> &language, const std::string &input, int frames,
           const std::vector<std::pair<int, std::string>> &shots = {}) {
    work.Write("input.txt", input);
    fs::remove(work / "text.txt");
    std::vector<std::string> args = {EngineBin(),    "--headless",
                                     "--frames",     std::to_string(frames),
                                     "--input",      (work / "input.txt").string(),
                                     "--config-dir", work.str(),
                                     "--text-out",   (work / "text.txt").string(),
                                     "--dump-state", "last:" + (work / "state.json").string()};
    if (language) {
      args.push_back("--lang");
      args.push_back(*language);
    }
    for (const auto &[frame, golden] : shots) {
      args.push_back("--screenshot");
      args.push_back(std::to_string(frame) + ":" + (work / golden).string() + ".png");
    }
    args.push_back(game.str());
    ProcessResult r = RunProcess(args, ProgramEnv());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const auto &[frame, golden] : shots)
      EXPECT_EQ(CompareWithGolden(golden, (work / golden).string() + ".png"), "") << golden;
    return {fs::exists(work / "text.txt") ? work.Read("text.txt") : "", work.Read("state.json")};
  }

  TempDir game, work;
};

// Past the opening movie and the title; the player's name "なつ"; then a click every 130
// frames from frame 300 on, when the longest translated line of a page has appeared whole:
// the pages are shown in frames 299, 429, 559, 689...
std::string Clicks(int last, const std::string &more = "") {
  constexpr int first = 300, interval = 130;
  std::string input = "60 click 640 300\n80 click 300 200\n164 text なつ\n166 key Enter\n";
  for (int frame = first; frame <= last; frame += interval)
    input += std::to_string(frame) + " click 640 258\n";
  return input + more;
}

TEST_F(Translation, EnglishLinesWrapAtWordsAndReachTheTextOutAndTheBacklog) {
  const Run run = Play("en", Clicks(950), 1000,
                       {{299, "translation_en_wrapped"}, {559, "translation_en_ruby_colour"}});
  EXPECT_NE(run.textOut.find("A summer night. By the river, the light of the paper lanterns "
                             "sways gently in the warm evening breeze.\n"),
            std::string::npos)
      << run.textOut;
  EXPECT_NE(run.textOut.find("Hotaru: Good evening, なつ. So you came after all.\n"),
            std::string::npos)
      << run.textOut;
  EXPECT_NE(run.textOut.find(std::string("Hotaru: ") + kRefusedLine), std::string::npos)
      << "a translation whose codes do not pair shows the original\n"
      << run.textOut;
  EXPECT_NE(run.textOut.find(std::string("Hotaru: ") + kUntranslatedLine), std::string::npos)
      << run.textOut;
  // The backlog keeps the game's own text and shows it translated.
  EXPECT_NE(run.state.find("\"language\": \"en\""), std::string::npos) << run.state;
  Play("en", Clicks(560), 570);
  EXPECT_NE(
      work.Read("state.json")
          .find("\"text\": \"わたしの名前は蛍。\\u000aこの川には、毎年蛍が帰ってくるんです。\""),
      std::string::npos);
  EXPECT_NE(work.Read("state.json")
                .find("\"backlogNewest\": \"My name is Hotaru. Every year the fireflies come "
                      "back to this river.\""),
            std::string::npos)
      << work.Read("state.json");
}

TEST_F(Translation, TheFullBacklogShowsTranslatedPages) {
  Play("en", Clicks(560, "600 key Backspace\n"), 615, {{610, "translation_en_full_backlog"}});
}

TEST_F(Translation, SimplifiedChineseBreaksBetweenCharacters) {
  const Run run = Play("zh_CN", Clicks(430), 440, {{299, "translation_zh_cn_wrapped"}});
  EXPECT_NE(run.textOut.find("萤: 晚上好，なつ。你果然来了呢。\n"), std::string::npos)
      << run.textOut;
}

TEST_F(Translation, ASaveIsTheSameInEveryLanguageAndLoadsInAny) {
  // A quick save on the third page (S), in English and in the game's own text.
  const std::string save = Clicks(430, "560 key S\n");
  Play("", "", 1);  // the glyph cache is built first: its progress frames would move the clock
  Play("en", save, 570);
  const std::string english = game.Read("save/save41.sav");
  ASSERT_FALSE(english.empty());
  fs::remove_all(game / "save");
  Play("", save, 570);
  const std::string own = game.Read("save/save41.sav");
  // Everything but the thumbnail, a picture of the screen as the player saw it.
  constexpr size_t kHeader = 32768, kThumbnail = 144 * 108 * 4;  // the demo's thumbnails
  ASSERT_EQ(own.size(), english.size());
  EXPECT_TRUE(own.substr(0, kHeader) == english.substr(0, kHeader));
  EXPECT_TRUE(own.substr(kHeader + kThumbnail) == english.substr(kHeader + kThumbnail));

  // Loaded (L) at the title in each language, it shows the page in that language.
  const std::string load = "60 click 640 300\n90 key L\n";
  const Run japanese = Play("", load, 120);
  EXPECT_EQ(japanese.state.find("\"translation\""), std::string::npos);
  EXPECT_NE(japanese.state.find("この川には、毎年[C FD8]蛍[C FFF]が帰ってくるんです。"),
            std::string::npos)
      << japanese.state;
  const Run translated = Play("en", load, 120);
  EXPECT_NE(translated.state.find("\"page\": \"Hotaru: My name is Hotaru.(firefly) Every year the "
                                  "fireflies come back to this river.\""),
            std::string::npos)
      << translated.state;
}

TEST_F(Translation, TheWindowMenuChoosesTheLanguageForThisAndTheNextStart) {
  const Run chosen = Play(std::nullopt, Clicks(430, "500 menu en\n"), 510);
  EXPECT_NE(chosen.state.find("\"page\": \"Hotaru: My name is Hotaru.(firefly) Every year the "
                              "fireflies come back to this river.\""),
            std::string::npos)
      << "the page on screen is shown again in the language chosen\n"
      << chosen.state;
  const Run next = Play(std::nullopt, "", 2);
  EXPECT_NE(next.state.find("\"language\": \"en\""), std::string::npos) << next.state;
  const Run own = Play(std::nullopt, "60 click 640 300\n100 menu 日本語\n", 110);
  EXPECT_EQ(own.state.find("\"translation\""), std::string::npos) << own.state;
}

}  // namespace
}  // namespace hotaru
