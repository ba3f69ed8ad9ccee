// Player names: which typed names are taken, what the field refuses as it is typed, the
// names-changed flag, and what reaches the registry.

#include "panel/name_entry.h"
#include "unit/system/system_fixture.h"

namespace hotaru::test {
namespace {

// "ほたる", "あ", "い"
constexpr const char *kHotaru = "\x82\xD9\x82\xBD\x82\xE9";
constexpr const char *kA = "\x82\xA0";
constexpr const char *kI = "\x82\xA2";

TEST(NameAcceptable, FullWidthCharactersOnly) {
  struct Case {
    std::string name;
    bool taken;
  };
  const Case cases[] = {
      {kHotaru, true},
      {"abc", false},
      {std::string(kA) + "a", false},
      {"", true},  // the default name
      {std::string(kA) + kA + kA + kA + kA + kA, true},
      {std::string(kA) + kA + kA + kA + kA + kA + kA, false},  // fourteen bytes
      {"\xB1\xB2\xB3", false},                                 // half-width katakana
      {"\x82\x7F", false},                                     // no valid trail byte
      {"\x82", false},                                         // a lead byte alone
  };
  for (const Case &c : cases) EXPECT_EQ(NameAcceptable(c.name), c.taken) << c.name;
}

class NamesTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    for (size_t i = 0; i < 4; ++i) {
      e().settings.defaultPlayerNames[i] = kA;
      e().settings.playerNames[i] = kA;
    }
  }
  std::optional<std::string> Stored(int n) {
    const EngineSettings &s = e().settings;
    return game.platform().registry.ReadText(s.GameRegistryKey(), s.registrySectionName,
                                             "NAME" + std::to_string(n));
  }
  void Type(const std::string &utf8) {
    e().platform.input.committedText += utf8;
    DrawConfirmPanel(e());
  }
  void Key(int code) {
    auto &c = e().core;
    c.currentKeyBuffer ^= 1;
    c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer)].fill(0);
    c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer)][static_cast<size_t>(code)] = 1;
    DrawConfirmPanel(e());
    c.currentKeyBuffer ^= 1;
    c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer)].fill(0);
  }
};

TEST_F(NamesTest, NamesChangedWhileAnyNameDiffersFromItsDefault) {
  struct Case {
    std::array<const char *, 4> names;
    int changed;
  };
  const Case cases[] = {
      {{kA, kA, kA, kA}, 0}, {{kI, kA, kA, kA}, 1}, {{kA, kA, kA, kI}, 1}, {{kI, kI, kI, kI}, 1}};
  for (const Case &c : cases) {
    for (size_t i = 0; i < 4; ++i) e().settings.playerNames[i] = c.names[i];
    SaveNames(e(), 0);
    EXPECT_EQ(GameState(e(), S_NAMES_CHANGED), c.changed);
    EXPECT_EQ(e().settings.namesChanged, c.changed == 1);
  }
}

TEST_F(NamesTest, SavingWritesTheNamesFromTheEditedOneOn) {
  SaveNames(e(), 2);
  EXPECT_FALSE(Stored(1));
  EXPECT_FALSE(Stored(2));
  EXPECT_EQ(Stored(3), kA);
  EXPECT_EQ(Stored(4), kA);
}

TEST_F(NamesTest, TypedNameIsTakenWithEnter) {
  OpenNameEntry(e(), "", 0);
  Type("ほた");
  Type("る");
  Key(kKeyEnter);
  EXPECT_EQ(e().panel.kind, 0);
  EXPECT_EQ(e().settings.playerNames[0], kHotaru);
  EXPECT_EQ(Stored(1), kHotaru);
  EXPECT_EQ(GameState(e(), S_NAMES_CHANGED), 1);
}

TEST_F(NamesTest, CharactersShiftJisCannotHoldAreRefusedNotReplaced) {
  OpenNameEntry(e(), "", 0);
  Type("ほ\xF0\x9F\x98\x80た");  // an emoji between two kana
  EXPECT_EQ(e().panel.field.text, "\x82\xD9\x82\xBD");
  Type("あいうえおか");  // six more: only four fit in twelve bytes
  EXPECT_EQ(e().panel.field.text.size(), 12u);
}

TEST_F(NamesTest, EnterWhileComposingCommitsTheCompositionNotTheName) {
  OpenNameEntry(e(), "", 0);
  e().platform.input.composition = "ほたる";
  Key(kKeyEnter);
  EXPECT_EQ(e().panel.kind, kConfirmName) << "Enter belongs to the input method";
  e().platform.input.composition.clear();
  Type("ほたる");
  EXPECT_EQ(e().panel.field.text, kHotaru);
}

TEST_F(NamesTest, RefusedNameEmptiesTheField) {
  OpenNameEntry(e(), "", 0);
  Type("abc");
  Key(kKeyEnter);
  EXPECT_EQ(e().panel.kind, kConfirmName);
  DrawConfirmPanel(e());
  EXPECT_EQ(e().panel.field.text, "");
  EXPECT_EQ(e().settings.playerNames[0], kA);
}

TEST_F(NamesTest, EscapeRestoresTheDefaultName) {
  e().settings.playerNames[0] = kI;
  OpenNameEntry(e(), "", 0);
  Type("ほたる");
  Key(kKeyEscape);
  EXPECT_EQ(e().panel.kind, 0);
  EXPECT_EQ(e().settings.playerNames[0], kA);
  EXPECT_EQ(GameState(e(), S_NAMES_CHANGED), 0);
}

TEST_F(NamesTest, EmptyNameIsTheDefault) {
  e().settings.playerNames[3] = kI;
  OpenNameEntry(e(), "", 3);
  Key(kKeyEnter);
  EXPECT_EQ(e().settings.playerNames[3], kA);
  EXPECT_EQ(GameState(e(), S_NAMES_CHANGED), 0);
}

TEST_F(NamesTest, OnlyFourNamesCanBeAskedFor) {
  OpenNameEntry(e(), "", 4);
  EXPECT_EQ(e().panel.kind, 0);
  EXPECT_FALSE(e().diagnostics.lines.empty()) << "the script is told";
}

}  // namespace
}  // namespace hotaru::test
