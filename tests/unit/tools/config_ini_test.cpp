// The INI form of the configuration file: round trips both ways, the forms of values a game
// maker may write, and the problems reported for lines at fault.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/config_ini.h"
#include "base/config_fields.h"
#include "support/programs.h"

namespace hotaru {
namespace {

// One "line: message" row for each problem, used as the text of a failed check.
std::string Problems(const ConfigIni &ini) {
  std::string all;
  for (const IniProblem &p : ini.problems) all += std::to_string(p.line) + ": " + p.message + "\n";
  return all;
}

// A problem fails the test through EXPECT, but the bytes are still returned and the caller goes on
// with them, because ASSERT cannot be used in a function that returns a value.
ConfigBytes Build(std::string_view text) {
  ConfigIni ini = ConfigFromIni(text);
  EXPECT_TRUE(ini.problems.empty()) << Problems(ini);
  return ini.bytes;
}

// The value printed for one key of a dump.
std::string DumpedValue(const ConfigBytes &bytes, std::string_view key) {
  // The newline before the key ties the match to the start of a line, so asking for "x" does not
  // find "base_x". Sections are not looked at: where two of them have the same key, the first in
  // the dump wins. The value is returned as printed, quotes included.
  std::string dump = ConfigToIni(bytes);
  std::string prefix = "\n" + std::string(key) + " = ";
  size_t at = dump.find(prefix);
  if (at == std::string::npos) return "(missing)";
  at += prefix.size();
  return dump.substr(at, dump.find('\n', at) - at);
}

// Files of every kind of byte: uniform noise; noise made of Shift-JIS lead bytes, trail
// bytes and NULs, so that texts hold characters, broken characters and bytes after their
// terminator; and files that are mostly zero.
ConfigBytes RandomFile(std::mt19937 &rng, int kind) {
  // The table also holds the quote, the backslash and the newline (0x22, 0x5C, 0x0A), which would
  // break a quoted text if the dump wrote them unescaped.
  static constexpr uint8_t kTextLike[] = {0x81, 0x82, 0x83, 0x87, 0x88, 0x9F, 0xE0, 0xED,
                                          0xEE, 0xFA, 0xFC, 0x40, 0x5C, 0x7E, 0x80, 0xA0,
                                          0xB1, 0xDF, 0xFD, 0x22, 0x00, 0x0A, 0x41};
  std::uniform_int_distribution<int> byte(0, 255);
  ConfigBytes file{};
  for (uint8_t &b : file) {
    int r = byte(rng);
    if (kind == 0) b = static_cast<uint8_t>(r);
    if (kind == 1) b = kTextLike[static_cast<size_t>(r) % std::size(kTextLike)];
    // 8 of 256 draws, one byte in 32, get a random value. In a file of 4096 bytes that is about
    // 128 bytes, scattered among zeros.
    if (kind == 2) b = r < 8 ? static_cast<uint8_t>(byte(rng)) : 0;
  }
  return file;
}

TEST(ConfigIniTest, EveryFileComesBackFromItsDump) {
  // The fixed seed gives the same files on each run, so a round that fails can be run again.
  std::mt19937 rng(4096);
  for (int round = 0; round < 30; ++round) {
    // Thirty rounds give ten files of each kind.
    ConfigBytes file = RandomFile(rng, round % 3);
    std::string dump = ConfigToIni(file);
    ConfigIni back = ConfigFromIni(dump);
    // ASSERT stops here, since bytes built from a text with problems would only fail again below
    // with a less useful message.
    ASSERT_TRUE(back.problems.empty()) << "round " << round << "\n" << Problems(back);
    ASSERT_EQ(back.bytes, file) << "round " << round;
    // The bytes are equal by now, so this asks that the dump depends on nothing but the bytes.
    EXPECT_EQ(ConfigToIni(back.bytes), dump) << "round " << round;
  }
}

// A game maker's file: keys in any order, comments, spacing, hex, bare and quoted texts, and
// most keys left out.
constexpr std::string_view kHandWritten = R"(# a small game
[screen]
preset=1   ; 800 x 600
  [GAME]
Title = 蛍の光
registry_key = "Garden\\Hotaru"
[message_window]
y = 440
x = 20
[config_screen]
rect_72 =40,40 , 600,  440
[text]
colour_0 = 0xFFFFFFFF
[face]
base_x = -12
[raw]
300 = 01 00 ff
)";

TEST(ConfigIniTest, AHandWrittenFileSettlesIntoTheDumpsForm) {
  ConfigBytes bytes = Build(kHandWritten);
  // The dump is the settled form: it has to build the same bytes, and dumping those has to print
  // the same text again. One pass is enough to settle a file.
  std::string canonical = ConfigToIni(bytes);
  EXPECT_EQ(Build(canonical), bytes);
  EXPECT_EQ(ConfigToIni(Build(canonical)), canonical);

  // The dump chooses one spelling for each value: a bare text comes back quoted, commas get one
  // space after them and colours are printed in hex. Title and [GAME] were found although their
  // letter case differs from the dump's.
  EXPECT_EQ(DumpedValue(bytes, "title"), "\"蛍の光\"");
  EXPECT_EQ(DumpedValue(bytes, "registry_key"), "\"Garden\\\\Hotaru\"");
  EXPECT_EQ(DumpedValue(bytes, "rect_72"), "40, 40, 600, 440");
  EXPECT_EQ(DumpedValue(bytes, "colour_0"), "0xFFFFFFFF");
  EXPECT_EQ(DumpedValue(bytes, "base_x"), "-12");
  EXPECT_EQ(DumpedValue(bytes, "300"), "01 00 ff");
}

TEST(ConfigIniTest, ValuesLandAtTheirFieldsBytes) {
  struct Case {
    std::string ini;
    int offset;
    // The bytes expected from the offset on; the rest of the file is not looked at. A 0 at the end
    // of a text case checks that nothing follows the text.
    std::vector<uint8_t> bytes;
  };
  // Numbers are stored low byte first: -20 is 0xFFEC and becomes EC FF, 800 is 0x0320 and becomes
  // 20 03. 55000 is above 32767, yet an option group's variable takes it, as 0xD6D8. A section may
  // be opened a second time, and a byte order mark, CR line ends and letter case change nothing.
  // Sixteen letters fill a player name to its last byte, without a terminator.
  const Case cases[] = {
      {"[screen]\npreset = 0x03", 520, {3}},
      {"[screen]\npreset = +2", 520, {2}},
      {"[message_window]\nx = -20", 540, {0xEC, 0xFF}},
      {"[message_window]\nx = -0x10", 540, {0xF0, 0xFF}},
      {"[option_groups]\nvariable_0 = 55000", 1216, {0xD8, 0xD6}},
      {"[face]\nbase_y = -128", 558, {0x80}},
      {"[text]\ncolour_2 = 0xFF102030", 1832, {0x30, 0x20, 0x10, 0xFF}},
      {"[text]\ncolour_2 = 4294967295", 1832, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"[speakers]\nrect_1 = 1, -2, 0x300, 4", 1040, {1, 0, 0xFE, 0xFF, 0, 3, 4, 0}},
      {"[large_speakers]\nrect_width = 258", 2001, {2, 1}},
      {"[Screen]\nPRESET = 2", 520, {2}},
      {"[screen]\r\npreset = 1\r\n", 520, {1}},
      {"\xEF\xBB\xBF[screen]\npreset = 1", 520, {1}},
      {"[screen] ; sizes\npreset = 1 # 800 x 600", 520, {1}},
      {"  ; a comment\n\n[screen]\n\tpreset\t=\t1", 520, {1}},
      {"[screen]\npreset = 1\n[font]\nsize = 20\n[screen]\nwidth = 800", 512, {0x20, 3}},
      {"[game]\ntitle = My Game ; shown in the title bar",
       64,
       {'M', 'y', ' ', 'G', 'a', 'm', 'e', 0}},
      {"[game]\ntitle = \"a\\\"b\\\\c ;#\"", 64, {'a', '"', 'b', '\\', 'c', ' ', ';', '#', 0}},
      {"[game]\ntitle = \"\\x81\\x40x\\x00y\"", 64, {0x81, 0x40, 'x', 0, 'y', 0}},
      {"[game]\ntitle = 蛍の光", 64, {0x8C, 0x75, 0x82, 0xCC, 0x8C, 0xF5, 0}},
      {"[game]\ntitle = \"ｱソ\"", 64, {0xB1, 0x83, 0x5C, 0}},
      {"[player_names]\nname_1 = \"" + std::string(16, 'n') + "\"", 192,
       std::vector<uint8_t>(16, 'n')},
      {"[raw]\n0x100 = 01 FF", 256, {1, 0xFF}},
  };
  // The trail byte of ソ is 0x5C, the code of a backslash; the text is split into characters before
  // it is encoded, so that byte is not taken for an escape.
  for (const Case &c : cases) {
    ConfigIni ini = ConfigFromIni(c.ini);
    ASSERT_TRUE(ini.problems.empty()) << c.ini << "\n" << Problems(ini);
    std::vector<uint8_t> got(ini.bytes.begin() + c.offset,
                             ini.bytes.begin() + c.offset + static_cast<int>(c.bytes.size()));
    EXPECT_EQ(got, c.bytes) << c.ini;
  }
}

TEST(ConfigIniTest, TextFieldsShowEveryByte) {
  struct Case {
    std::string field;  // Shift-JIS bytes
    std::string shown;
  };
  // Zeros up to the end of the field are not shown, so "Game" has no \x00 after it, but a NUL with
  // a byte behind it is. Where two bytes form no character, the lead byte alone is escaped and the
  // next one is read afresh: 85 40 prints as \x85 and "@".
  const Case cases[] = {
      {"Game", "\"Game\""},
      {"\x8C\x75\x82\xCC\x8C\xF5", "\"蛍の光\""},
      {"\x83\x5C", "\"ソ\""},  // the trail byte is a backslash in ASCII
      {"\"q\" \\", "\"\\\"q\\\" \\\\\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},  // bytes after the terminator are kept
      {"\t\x7F", "\"\\x09\\x7f\""},
      {"\x87\x90", "\"\\x87\\x90\""},  // a character that would come back as other bytes
      {"x\x82", "\"x\\x82\""},         // a lead byte without its trail
      {"\x85\x40", "\"\\x85@\""},      // no character at all
      {std::string(64, 'T'), "\"" + std::string(64, 'T') + "\""},
  };
  for (const Case &c : cases) {
    ConfigBytes bytes{};
    // product_key is the field at offset 0 and holds 64 bytes, so the text of 64 letters fills it
    // and leaves no terminator.
    std::copy(c.field.begin(), c.field.end(), bytes.begin());
    EXPECT_EQ(DumpedValue(bytes, "product_key"), c.shown);
    // Showing the bytes is half of it: the escapes have to build the same field again.
    EXPECT_EQ(Build(ConfigToIni(bytes)), bytes) << c.shown;
  }
}

// Each text holds one fault, and the whole message is compared, so a change of wording in the INI
// reader has to be made here too.
TEST(ConfigIniTest, LinesAtFaultSayWhatIsWrong) {
  struct Case {
    std::string ini;
    int line;
    std::string message;
  };
  // One byte more than the title field holds.
  const std::string longTitle(65, 'x');
  // Lines count from 1. A number too long for any integer type is reported as out of range, not as
  // something other than a number. Lengths are counted in Shift-JIS bytes: あいう is 3 characters but
  // 6 bytes. Three raw bytes at 518 reach 520, where preset lies, yet the message names the first
  // key they meet. The last text needs its length, 23, because it holds a NUL that would end a
  // plain string.
  const Case cases[] = {
      {"[screens]\npreset = 1", 1, "unknown section [screens]; did you mean [screen]?"},
      {"[screen\npreset = 1", 1, "a section name needs its closing \"]\""},
      {"[screen] 4", 1, "text after the section name"},
      {"preset = 1", 1, "key \"preset\" comes before any [section]"},
      {"[screen]\njust words", 2, "expected \"key = value\", a [section] or a comment"},
      {"[screen]\n= 1", 2, "expected \"key = value\", a [section] or a comment"},
      {"[screen]\nprest = 3", 2, "unknown key \"prest\" in [screen]; did you mean \"preset\"?"},
      {"[screen]\npitch_x = 3", 2,
       "unknown key \"pitch_x\" in [screen]; did you mean [message_window] pitch_x?"},
      {"[screen]\npreset = 1\n\npreset = 2", 4, "key \"preset\" given twice (first on line 2)"},
      {"[screen]\npreset =", 2, "\"preset\": no value"},
      {"[screen]\npreset = three", 2, "\"preset\": three is not a number (decimal or 0x hex)"},
      {"[screen]\npreset = 0x", 2, "\"preset\": 0x is not a number (decimal or 0x hex)"},
      {"[screen]\npreset = 256", 2, "\"preset\": 256 is outside 0..255"},
      {"[screen]\npreset = -1", 2, "\"preset\": -1 is outside 0..255"},
      {"[screen]\nwidth = 32768", 2, "\"width\": 32768 is outside -32768..32767"},
      {"[face]\nbase_x = 128", 2, "\"base_x\": 128 is outside -128..127"},
      {"[screen]\nwidth = 99999999999999999999", 2,
       "\"width\": 99999999999999999999 is outside -32768..32767"},
      {"[text]\ncolour_0 = 0x100000000", 2, "\"colour_0\": 0x100000000 is outside 0..0xFFFFFFFF"},
      {"[screen]\npreset = 1, 2", 2, "\"preset\": expected one value, found 2"},
      {"[config_screen]\nrect_72 = 1, 2, 3", 2,
       "\"rect_72\": expected 4 values separated by commas, found 3"},
      {"[config_screen]\nrect_72 = 1, 2, , 4", 2,
       "\"rect_72\": value 3 () is not a number (decimal or 0x hex)"},
      {"[option_groups]\nchoice_0_0 = 1, 2, 3, 40000", 2,
       "\"choice_0_0\": value 4 (40000) is outside -32768..32767"},
      {"[game]\ntitle = \"" + longTitle + "\"", 2,
       "\"title\": the text is 65 bytes in Shift-JIS; the field holds 64"},
      {"[speakers]\nkey_0 = あいう", 2,
       "\"key_0\": the text is 6 bytes in Shift-JIS; the field holds 4"},
      {"[game]\ntitle = Smile 😀", 2, "\"title\": \"😀\" cannot be written in Shift-JIS"},
      {"[game]\ntitle = \"\xFF\xFE\"", 2,
       "\"title\": the text is not UTF-8; save the INI file as UTF-8"},
      {"[game]\ntitle = \"open", 2, "\"title\": the text needs its closing quote"},
      {"[game]\ntitle = \"a\" b", 2, "\"title\": text after the closing quote"},
      {"[game]\ntitle = \"a\\qb\"", 2,
       "\"title\": unknown escape \"\\q\"; a text takes \\\\, \\\" and \\xHH"},
      {"[game]\ntitle = \"\\x4\"", 2, "\"title\": \\x needs two hex digits"},
      {"[raw]\nstart = 01", 2, "raw offset \"start\" is not an offset of the file (0-4095)"},
      {"[raw]\n4096 = 01", 2, "raw offset \"4096\" is not an offset of the file (0-4095)"},
      {"[raw]\n256 =", 2, "raw bytes at 256: no bytes"},
      {"[raw]\n256 = 1", 2, "raw bytes at 256: \"1\" is not a byte in hex (two digits)"},
      {"[raw]\n256 = 0x01", 2, "raw bytes at 256: \"0x01\" is not a byte in hex (two digits)"},
      {"[raw]\n4095 = 01 02", 2, "raw bytes at 4095 run past the end of the file (4096 bytes)"},
      {"[raw]\n518 = 00 00 00", 2,
       "raw bytes at 518 fall on [font] size (offset 518); give that key instead"},
      {"[raw]\n256 = 01 02\n257 = 03", 3, "raw bytes at 257 overlap those given on line 2"},
      {std::string("[screen]\npreset = 1\n\0\x01\x02", 23), 3,
       "not a text file (it holds NUL bytes); an INI file is UTF-8 text"},
  };
  for (const Case &c : cases) {
    ConfigIni ini = ConfigFromIni(c.ini);
    // Exactly one problem also means that a fault has no echoes: the key under a misspelt or
    // unclosed section name is not reported as well.
    ASSERT_EQ(ini.problems.size(), 1u) << c.ini << "\n" << Problems(ini);
    EXPECT_EQ(ini.problems[0].line, c.line) << c.ini;
    EXPECT_EQ(ini.problems[0].message, c.message) << c.ini;
  }
}

TEST(ConfigIniTest, EveryLineAtFaultIsReportedOnceInOrder) {
  ConfigIni ini = ConfigFromIni(
      "[screen]\npreset = 999\n[colours]\ncolour_0 = 1\ncolour_1 = 2\n[text]\ncolour_0 = x\n");
  ASSERT_EQ(ini.problems.size(), 3u) << Problems(ini);
  EXPECT_EQ(ini.problems[0].line, 2);
  EXPECT_EQ(ini.problems[1].line, 3);  // the keys of an unknown section add nothing
  EXPECT_EQ(ini.problems[2].line, 7);
}

// Keys left out are zero and no key is required, so a text without keys is no problem.
TEST(ConfigIniTest, AnEmptyTextIsAnAllZeroFile) {
  EXPECT_EQ(Build(""), ConfigBytes{});
  EXPECT_EQ(Build("; nothing but a comment\n\n[screen]\n"), ConfigBytes{});
}

// The example of docs/config.md is what a game maker copies first: it has to build.
TEST(ConfigIniTest, TheDocumentedExampleBuilds) {
  // The document is read from the source tree when the test runs. If it cannot be opened the text
  // is empty, and the search for the opening fence fails the test.
  std::ifstream doc(test::SourceDir() + "/docs/config.md");
  std::stringstream text;
  text << doc.rdbuf();
  std::string md = text.str();
  size_t begin = md.find("```ini\n");
  ASSERT_NE(begin, std::string::npos);
  // Seven characters: three backquotes, "ini" and the newline.
  begin += 7;
  // The first ini block is the one taken, up to the next fence. The search starts behind the
  // opening fence, which would otherwise be found as its own end.
  std::string example = md.substr(begin, md.find("```", begin) - begin);
  ConfigBytes bytes = Build(example);
  // This shows that the keys of the example were read: an empty block would build too, with preset
  // 0.
  EXPECT_EQ(DumpedValue(bytes, "preset"), "1");
  EXPECT_EQ(Build(ConfigToIni(bytes)), bytes);
}

}  // namespace
}  // namespace hotaru
