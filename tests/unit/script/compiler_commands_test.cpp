// Every command of the command set: the record body a command line compiles to and the
// texts it enters in the string pool, written out from the command table by hand.

#include <gtest/gtest.h>

#include "resources/text_utils.h"
#include "script/command_table.h"
#include "script/compiler/command_encoder.h"
#include "unit/script/compiler_test_support.h"

namespace hotaru::test {
namespace {

// Compiles single command lines and compares their record bodies, pool texts and diagnostics with
// values written out by hand. One shared table of lines feeds both a parameterized test, which
// compiles each line as a whole script, and a coverage test, which looks the lines up again and
// demands that each row of the command table is hit. Lines that match no command or lack a
// background name have tests of their own, since they report an error. The last test checks how
// effects and durations are packed into one byte.
struct CommandCase {
  // The whole source text with its one prefix character, which the coverage test cuts off by
  // position.
  const char *line;
  // Starts at the opcode, without the line number and length byte in front of it. In "@SPR a,,c,2"
  // the bytes after 0x12 are effect 2, three fields, index 0, 0xFFFF for the empty field and index
  // 1. Wide numbers keep their low bits: 70000 - 65536 = 4464 = 0x1170, stored as 0x70, 0x11.
  Bytes body;
  // The complete pool in index order. An empty list demands that no text is entered, which differs
  // from a list with one empty text, as "@SCROLL ,1,4" leaves.
  std::vector<std::string> pool;
};

// One case per row of the command table, in table order, plus the variants a row's flags
// make.
const CommandCase kCommandCases[] = {
    {"@BG a,0", {0x10, 0x00, 0x00, 0x00}, {"A"}},
    {"@GRA b", {0x10, 0x01, 0x00, 0x00}, {"B"}},
    {"@BGKEEP c,300", {0x11, 0x82, 0x00, 0x00}, {"C"}},
    {"@SPR a,,c,2", {0x12, 0x02, 0x03, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00}, {"A", "C"}},
    {"@CLRS", {0x13, 0x01}, {}},
    {"@CLRB 5", {0x13, 0x05}, {}},
    {"@CV v001 a", {0x14, 0x00, 0x00}, {"V001A"}},
    {"@SE ring", {0x15, 0x00, 0x00}, {"RING"}},
    {"@SELOOP wind,2", {0x16, 0x00, 0x00, 0x02}, {"WIND"}},
    {"@SEOFF 3", {0x17, 0x03}, {}},
    {"@XFADE 1", {0x18}, {}},
    {"@MUSIC -1", {0x19, 0xFF, 0xFF}, {}},
    {"@JMP scene2:top", {0x1A, 0x00, 0x00, 0x00}, {"SCENE2:TOP"}},
    {"@CHAIN s3", {0x1A, 0x01, 0x00, 0x00}, {"S3"}},
    {"@CALL sub", {0x1B, 0x00, 0x00}, {"SUB"}},
    {"@GO top", {0x1C, 0x00, 0x00}, {"TOP"}},
    {"@IF V1=1", {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}, {}},
    {"@ELSE", {0x1E}, {}},
    {"@END", {0x1F}, {}},
    {"@RETURN", {0x1F}, {}},
    {"@STOP", {0x20}, {}},
    {"@SHAKE 1,20,300", {0x23, 0x01, 0x14, 0x00, 0x2C, 0x01}, {}},
    {"@WIN_OPEN 500", {0x24, 0xF4, 0x01}, {}},
    {"@WIN_CLOSE 250", {0x25, 0xFA, 0x00}, {}},
    {"@SLEEP 1000", {0x26, 0xE8, 0x03}, {}},
    {"@UNTIL CV", {0x27, 0x01}, {}},
    {"@UNTIL se", {0x27, 0x02}, {}},
    {"@UNTIL", {0x27, 0x00}, {}},
    {"@GAMEINIT", {0x28}, {}},
    {"@LOOP", {0x29, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}, {}},
    {"@LOOPV1<3", {0x29, 0x00, 0x01, 0xF9, 0xEB, 0x03, 0xFF}, {}},
    {"@BRING fast,1,2", {0x2B, 0x00, 0x02, 0x01, 0x02}, {}},
    {"@BRING 3,slow,,4", {0x2B, 0x02, 0x01, 0x03}, {}},
    {"@TITLE Chapter 1", {0x2C, 0x00, 0x00}, {"CHAPTER1"}},
    {"@SAVECTRL 2", {0x2D, 0x02}, {}},
    {"@MASK rule1", {0x2E, 0x00, 0x00}, {"RULE1"}},
    {"@MAP title", {0x2F, 0x00, 0x00}, {"TITLE"}},
    {"@DBG_MODE 1", {0x30, 0x01}, {}},
    {"@GAMECLR", {0x31}, {}},
    {"@EXITGAME", {0x32}, {}},
    {"@LOAD 3", {0x33, 0x03}, {}},
    // Directly after the prefix CJMP is a choice header; reached as a command it is nothing.
    {"@\tCJMP V1", {0x00}, {}},
    {"@SETNAME Your name?,1", {0x35, 0x00, 0x00, 0x01}, {"YOURNAME?"}},
    {"@CONFIG", {0x36}, {}},
    {"@VIEWER 2", {0x37, 0x02}, {}},
    {"@OVR ov1", {0x38, 0x01, 0x00, 0x00}, {"OV1"}},
    {"@OVR ,5", {0x38, 0x05, 0xFF, 0xFF}, {}},
    {"@WATCH 3,V12", {0x39, 0x03, 0x0C, 0x00}, {}},
    {"@WATCH on", {0x39, 0xFF, 0xFF, 0xFF}, {}},
    {"@WATCH OFF,X1", {0x39, 0xFE, 0xFF, 0xFF}, {}},
    {"@OBJ_SET 1,pic,100,-20,255", {0x3B, 0x01, 0x00, 0x00, 0x64, 0x00, 0xEC, 0xFF, 0xFF}, {"PIC"}},
    {"@OBJ_DEL -2", {0x3C, 0xFF}, {}},
    {"@OBJ_DEL 7", {0x3C, 0x07}, {}},
    {"@OBJ_IN 1,500,10,20,30",
     {0x3D, 0x00, 0x01, 0xF4, 0x01, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00},
     {}},
    {"@OBJ_OUT 2,100", {0x3D, 0x01, 0x02, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {}},
    {"@OBJ_MOV 3,1,2,3,4", {0x3D, 0x02, 0x03, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00}, {}},
    {"@ANIM op.mpg", {0x41, 0x00, 0x00}, {"OP.MPG"}},
    {"@MAINTENANCE 7", {0x42, 0x07}, {}},
    {"@BREAK", {0x43}, {}},
    {"@MAKE_MASK 3", {0x44, 0x03}, {}},
    {"@TW_SET 1", {0x45, 0x01}, {}},
    {"@WEB Example.com/Page", {0x46, 0x00, 0x00}, {"Example.com/Page"}},
    {"@WEB ", {0x46, 0xFF, 0xFF}, {}},
    {"@FACE smile,2", {0x47, 0x02, 0x00, 0x00}, {"SMILE"}},
    {"@FACE frown,-1", {0x47, 0x01, 0x00, 0x00}, {"FROWN"}},
    {"@FACE", {0x47, 0x01, 0xFF, 0xFF}, {}},
    {"@VSYNC", {0x48}, {}},
    {"@OBJ 2,V10,30,S5", {0x49, 0x04, 0x3E, 0xD7, 0x0A, 0x00, 0x5A, 0xD7, 0x0D, 0xCF}, {}},
    {"@OBJ 1,2,3,,V4", {0x49, 0x03, 0x3D, 0xD7, 0x3E, 0xD7, 0x3F, 0xD7}, {}},
    {"@SPECIAL 4", {0x4A, 0x04}, {}},
    {"@SCROLL sky,2", {0x4B, 0x00, 0x00, 0x02, 0x01}, {"SKY"}},
    {"@SCROLL sky,1,$3", {0x4B, 0x00, 0x00, 0x01, 0x00}, {"SKY"}},
    {"@SCROLL ,1,4", {0x4B, 0x00, 0x00, 0x01, 0x04}, {""}},
    {"@ROLLMODE 1,10,20", {0x4C, 0x01, 0x0A, 0x00, 0x14, 0x00, 0x28}, {}},
    {"@ROLLMODE 0,0,0,9", {0x4C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09}, {}},
    {"@GRA_ENTRY cg01", {0x4D, 0x00, 0x00}, {"CG01"}},
    {"@GAMEX", {0x4E}, {}},
    {"@UPDATE", {0x4F, 0x00}, {}},
    {"@UPDATE 200", {0x4F, 0x81}, {}},
    {"@IN_SPR 0,300,100", {0x50, 0x00, 0x2C, 0x01, 0x64, 0x00, 0x00, 0x00}, {}},
    {"@OUT_SPR 1,300,-100,5", {0x51, 0x01, 0x2C, 0x01, 0x9C, 0xFF, 0x05, 0x00}, {}},
    {"@MOV_SPR2,10,20,30", {0x52, 0x02, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00}, {}},
    {"@CLICK", {0x53}, {}},
    {"@CLS", {0x54}, {}},
    {"@POS_SPR 4,1,2,3", {0x55, 0x04, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00}, {}},
    {"@MFADE 800,rule", {0x56, 0x20, 0x03, 0x00, 0x00}, {"RULE"}},
    {"@CHAR 5,girl,320,0", {0x57, 0x05, 0x00, 0x00, 0x40, 0x01, 0x00, 0x00}, {"GIRL"}},
    {"@DEL_CHAR -3", {0x58, 0xFF}, {}},
    {"@MEMCLR", {0x59}, {}},
    {"@MULTI se1,se2", {0x5A, 0x00, 0x00}, {"SE1"}},
    {"@CHG_TW win,1,2,3,4,5,6,7,8,9,10",
     {0x5B, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05,
      0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0x0A, 0x00},
     {"WIN"}},
    {"@TW_MODE 2", {0x5C, 0x02}, {}},
    {"@TRANS_SPR 1,128", {0x5D, 0x01, 0x80}, {}},
    {"@ZOOM_SPR 2,150,0", {0x5E, 0x02, 0x96, 0x00, 0x00, 0x00}, {}},
    {"@DICT 12", {0x5F, 0x0C, 0x00}, {}},
    {"@SAVE_THMB thumb", {0x60, 0x00, 0x00}, {"THUMB"}},
    {"@LPSEFO 1000,2", {0x61, 0xE8, 0x03, 0x02}, {}},
    {"@BGZOOM 200,1000,320,240", {0x63, 0xC8, 0x00, 0xE8, 0x03, 0x40, 0x01, 0xF0, 0x00}, {}},
    {"@LPSEFI rain,500,1", {0x64, 0x00, 0x00, 0xF4, 0x01, 0x01}, {"RAIN"}},
    {"@LPSEXF wind,300", {0x65, 0x00, 0x00, 0x2C, 0x01}, {"WIND"}},

    // Matching: the first name in table order that is a prefix of the text; a trailing
    // blank is part of a name.
    {"@SPRA,B", {0x12, 0x01, 0x02, 0x00, 0x00, 0x01, 0x00}, {"A", "B"}},
    {"@ENDING", {0x1F}, {}},
    {"*se RING", {0x15, 0x00, 0x00}, {"RING"}},
    // Blanks vanish from the parameters; a colon separates like a comma.
    {"@BG A B , 1", {0x10, 0x01, 0x00, 0x00}, {"AB"}},
    {"@BG a:130", {0x10, 0x80, 0x00, 0x00}, {"A"}},
    // Numbers: "$" for hexadecimal, digits up to the first other character, else 0.
    {"@MUSIC $1F", {0x19, 0x1F, 0x00}, {}},
    {"@MUSIC -$10", {0x19, 0xF0, 0xFF}, {}},
    {"@MUSIC 12AB", {0x19, 0x0C, 0x00}, {}},
    {"@MUSIC X1", {0x19, 0x00, 0x00}, {}},
    {"@MUSIC 70000", {0x19, 0x70, 0x11}, {}},
    {"@SEOFF 258", {0x17, 0x02}, {}},
    // The sprite list: up to five fields, a field starting with a digit is the effect.
    {"@SPR a,b,c,d,e,f",
     {0x12, 0x01, 0x05, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00},
     {"A", "B", "C", "D", "E"}},
    {"@SPR", {0x12, 0x01, 0x00}, {}},
    {"@SPR -,x", {0x12, 0x01, 0x02, 0x00, 0x00, 0x01, 0x00}, {"-", "X"}},
    {"@SPR 1000", {0x12, 0x89, 0x00}, {}},
    // Comments end the parameters.
    {"@SE a;;b", {0x15, 0x00, 0x00}, {"A"}},
    {"@SE a //b", {0x15, 0x00, 0x00}, {"A"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CommandCase &c, std::ostream *os) {
  *os << '"' << c.line << '"';
}

class CommandCaseTest : public ::testing::TestWithParam<CommandCase> {};

// Compiles the line with nothing around it, so its record carries line number 0 and its first text
// gets pool index 0, which the hand-written bodies rely on.
TEST_P(CommandCaseTest, CompilesToItsRecordBody) {
  const CommandCase &c = GetParam();
  CompileOutput out = Compile(c.line);
  std::vector<Record> records = Records(out.script.code);
  // The checks below index both records, so a wrong count has to end the test here.
  ASSERT_EQ(records.size(), 2u);  // the command and the END of the added "@end"
  EXPECT_EQ(records[0], (Record{0, c.body}));
  EXPECT_EQ(records[1], (Record{1, {0x1F}}));
  EXPECT_EQ(out.script.pool, c.pool);
  // Odd numbers are accepted silently: "@MUSIC X1" stores 0 and reports nothing. A line that
  // reports an error cannot go in the table.
  EXPECT_TRUE(out.diagnostics.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandCaseTest, ::testing::ValuesIn(kCommandCases));

// Marks the row that the lookup returns for each case. Because the first matching prefix wins, a
// row placed behind another row whose name is a prefix of its own can never be found, and this
// test then fails for it whatever cases are added.
TEST(CommandTable, EveryRowIsCoveredByACase) {
  // By reference, since rows are told apart by address below and a copy would never be equal.
  for (const CommandInfo &c : CommandTable()) {
    bool covered = false;
    for (const CommandCase &k : kCommandCases) {
      std::string text = UpperAscii(std::string_view(k.line).substr(1));
      // Needed for "@\tCJMP V1", the case that covers the CJMP row: with the tab left in, the text
      // would not begin with the name.
      std::erase(text, '\t');
      covered = covered || FindCommand(text) == &c;
    }
    EXPECT_TRUE(covered) << c.name;
  }
}

// A line whose text begins with no command name, and the two forms in which that text survives.
struct BadCommandCase {
  const char *line;
  const char *poolText;  // the line without its prefix, case and tabs kept
  const char *reported;  // the upper-cased command text after "Syntax: "
};

// Such a line still yields a record, holding opcode 0x0E and the pool index of its text. "SERING"
// and "XFADE" fail because the names they resemble end in a blank, and " SE A" because leading
// blanks are not skipped.
TEST(BadCommands, KeepTheirLineAndReportIt) {
  const BadCommandCase cases[] = {
      {"@SEring", "SEring", "SERING"},
      {"@xfade", "xfade", "XFADE"},
      {"@ SE a", " SE a", " SE A"},
      {"@\tnope\tx", "\tnope\tx", "NOPEX"},
      // Tabs go before the name is matched: "SE" and "ring" meet.
      {"@SE\tring", "SE\tring", "SERING"},
  };
  for (const BadCommandCase &c : cases) {
    CompileOutput out = Compile(c.line);
    std::vector<Record> records = Records(out.script.code);
    // The cases share one test, so the line is printed to identify them; a failed ASSERT also
    // skips the cases after it.
    ASSERT_EQ(records.size(), 2u) << c.line;
    EXPECT_EQ(records[0].body, (Bytes{0x0E, 0x00, 0x00})) << c.line;
    EXPECT_EQ(out.script.pool, std::vector<std::string>{c.poolText});
    ASSERT_EQ(out.diagnostics.size(), 1u);
    EXPECT_EQ(out.diagnostics[0].error, CompileError::kSyntax);
    EXPECT_EQ(out.diagnostics[0].Message(), std::string("Syntax: ") + c.reported);
  }
}

// The name is empty in each line, whatever effect number follows. The line keeps its record,
// reduced to a single zero byte.
TEST(BadCommands, AnUnnamedBackgroundCompilesToNothing) {
  for (const char *line : {"@BG ,1", "@GRA ,2", "@BGKEEP  "}) {
    CompileOutput out = Compile(line);
    EXPECT_EQ(Records(out.script.code)[0].body, Bytes{0x00}) << line;
    EXPECT_EQ(Errors(out), std::vector<CompileError>{CompileError::kBadParameter}) << line;
    // "パラメータ不正"
    EXPECT_EQ(out.diagnostics[0].Message(),
              "\x83\x70\x83\x89\x83\x81\x81\x5B\x83\x5E\x95\x73\x90\xB3");
  }
}

// Values from 0 to 128 are stored as they are. Larger ones become 127 plus the whole hundreds,
// capped at 255: 300 gives 130, and 12800 reaches the cap exactly. So 128 to 199 share the byte
// 128. Negative values keep their low byte, so -1 becomes 255.
TEST(CompactByte, KeepsSmallEffectsAndStoresDurationsInHundreds) {
  const std::pair<int32_t, uint8_t> cases[] = {
      {0, 0},       {100, 100},   {128, 128},   {129, 128}, {199, 128},  {200, 129},
      {12700, 254}, {12800, 255}, {99999, 255}, {-1, 255},  {-128, 128},
  };
  for (auto [v, b] : cases) EXPECT_EQ(CompactByte(v), b) << v;
}

}  // namespace
}  // namespace hotaru::test
