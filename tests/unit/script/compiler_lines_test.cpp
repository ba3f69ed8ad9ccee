// Line kinds, expressions and the page waits after message text: sources compiled whole,
// with the records they must give written out by hand.

#include <gtest/gtest.h>

#include "script/compiler/expression_compiler.h"
#include "unit/script/compiler_test_support.h"

namespace hotaru::test {
namespace {

// Compiles small script sources and compares the result byte for byte with records and pool texts
// written by hand. Each SourceCase goes through one parameterized test, which compiles it under
// its modes, splits the code into records and compares both records and pool; two tables feed that
// test, one for page waits and one for line kinds. The remaining tests send bare expressions
// through the compiler as assignment lines, check the range limits of variables and their reports,
// and look up parameter codes directly. The cases share no state, so they can run in any order.
struct SourceCase {
  const char *name;
  std::string source;
  CompileModes modes;
  std::vector<Record> records;
  // Texts stand in order of first use, and records refer to them by index, low byte first. The
  // body 0x01, 0x01, 0x00 is therefore the message with text 1, and a changed pool order changes
  // the code too.
  std::vector<std::string> pool;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failing case
// appears under its name instead of as a dump of the struct's bytes.
void PrintTo(const SourceCase &c, std::ostream *os) {
  *os << c.name;
}

class SourceCaseTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceCaseTest, CompilesToItsRecords) {
  const SourceCase &c = GetParam();
  CompileOutput out = Compile(c.source, c.modes);
  EXPECT_EQ(Records(out.script.code), c.records);
  EXPECT_EQ(out.script.pool, c.pool);
  // Records() stops when fewer than three bytes are left and drops them silently, so the zero that
  // closes the code block needs a check of its own.
  EXPECT_EQ(out.script.code.back(), 0);
}

// The first number picks what follows a message text, the second how a line opening with 【 is
// read. In wait mode 0 the text is followed by 0x04, unless it ends in a joining mark or the next
// line is @SELECT.
constexpr CompileModes kWait0{0, 0};
constexpr CompileModes kWait1{1, 0};
// The text is followed by 0x00 as in mode 1, but an empty or comment line right after it becomes
// the page wait 0x04 instead of 0x03. After a command such as @CLS the empty line stays 0x03.
constexpr CompileModes kWait2{2, 0};
// Only the name between the brackets is kept, as a speaker record; the words after 】 reach neither
// the code nor the pool.
constexpr CompileModes kBracket1{0, 1};
// The whole line, brackets and words included, becomes the speaker's text in capitals.
constexpr CompileModes kBracket2{0, 2};

// Closes the code of every case. @END compiles to the same body, so a source that ends with that
// command has it twice, first with the command's own line number.
const Bytes kEnd = {0x1F};
// The record after a text carries the number of the following line, so it shares that number with
// the next line's own record. A line holding a single backslash gives the same body.
const Bytes kWait = {0x04};
// Takes the place of a wait that is not wanted, for instance before @SELECT, and also stands for a
// @BG without a name behind @IF.
const Bytes kNop = {0x00};
const Bytes kBlank = {0x03};

// "【Taro】Hello", "【", "A", a kanji whose second byte is 0x81, then "z": the bytes 81 7A of
// "】" appear in it, but not as a character.
const std::string kBracketLine = "\x81\x79Taro\x81\x7AHello";
// The literal is in two pieces because "A" is a hex digit: written together, \x79A would be read
// as one escape.
const std::string kBracketTrail =
    "\x81\x79"
    "A\x88\x81z";

// Block offsets count from the start of the code, and a record takes 3 bytes plus its body. In
// SelectAfterTextShowsTogether the text takes 6 bytes, the 0x00 record 4, @SELECT 13 and "{" 7, so
// the first option starts at 30 (0x1E), the second at 42 (0x2A) and "}" at 54 (0x36). "{" holds
// the offset after the block, 61 (0x3D), and "}" leads back to 0x1E. A record added or resized
// before a block shifts these numbers.
const SourceCase kPageWaitCases[] = {
    {"TwoTextLinesWait0",
     "Hello\nWorld\n",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, kWait}, {1, {0x01, 0x01, 0x00}}, {2, kWait}, {2, kEnd}},
     {"Hello", "World"}},
    {"TwoTextLinesWait1",
     "Hello\nWorld\n",
     kWait1,
     {{0, {0x01, 0x00, 0x00}}, {1, kNop}, {1, {0x01, 0x01, 0x00}}, {2, kNop}, {2, kEnd}},
     {"Hello", "World"}},
    {"EmptyLineAfterTextWait0",
     "A\n\nB",
     kWait0,
     {{0, {0x01, 0x00, 0x00}},
      {1, kWait},
      {1, kBlank},
      {2, {0x01, 0x01, 0x00}},
      {3, kWait},
      {3, kEnd}},
     {"A", "B"}},
    {"EmptyLineAfterTextWait1",
     "A\n\nB",
     kWait1,
     {{0, {0x01, 0x00, 0x00}},
      {1, kNop},
      {1, kBlank},
      {2, {0x01, 0x01, 0x00}},
      {3, kNop},
      {3, kEnd}},
     {"A", "B"}},
    {"EmptyLineAfterTextWait2",
     "A\n\nB",
     kWait2,
     {{0, {0x01, 0x00, 0x00}},
      {1, kNop},
      {1, kWait},
      {2, {0x01, 0x01, 0x00}},
      {3, kNop},
      {3, kEnd}},
     {"A", "B"}},
    {"EmptyLineAfterCommandWait2", "@CLS\n\n", kWait2, {{0, {0x54}}, {1, kBlank}, {2, kEnd}}, {}},
    {"CommentLineAfterTextWait2",
     "A\n// note",
     kWait2,
     {{0, {0x01, 0x00, 0x00}}, {1, kNop}, {1, kWait}, {2, kEnd}},
     {"A"}},
    {"BackslashJoinsLines",
     "Line one\\\nLine two",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, {0x01, 0x01, 0x00}}, {2, kWait}, {2, kEnd}},
     {"Line one", "Line two"}},
    {"FullWidthYenJoinsLines",
     "A\x81\x8F\nB",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, {0x01, 0x01, 0x00}}, {2, kWait}, {2, kEnd}},
     {"A", "B"}},
    {"OnlyOneBackslashGoes", "A\\\\", kWait0, {{0, {0x01, 0x00, 0x00}}, {1, kEnd}}, {"A\\"}},
    // "ソ" ends in the byte of "\": it is a character of the text, and the page waits.
    {"TrailByteBackslashStays",
     "\x83\x5C",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, kWait}, {1, kEnd}},
     {"\x83\x5C"}},
    {"SelectAfterTextShowsTogether",
     "Which?\n@SELECT\n{\n<Yes\n<No\n}\n",
     kWait0,
     {{0, {0x01, 0x00, 0x00}},
      {1, kNop},
      {1, {0x21, 0xFF, 0xFF, 0x02, 0x1E, 0x00, 0x2A, 0x00, 0x36, 0x00}},
      {2, {0x08, 0x00, 0x3D, 0x00}},
      {3, {0x0A, 0x01, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
      {4, {0x0A, 0x02, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
      {5, {0x09, 0x00, 0x1E, 0x00}},
      {6, kEnd}},
     {"Which?", "Yes", "No"}},
    {"SelectAfterABlankKeepsTheWait",
     "Which?\n\n@SELECT\n",
     kWait0,
     {{0, {0x01, 0x00, 0x00}},
      {1, kWait},
      {1, kBlank},
      {2, {0x21, 0xFF, 0xFF, 0x00, 0x00, 0x00}},
      {3, kEnd}},
     {"Which?"}},
    {"ClickMapAfterTextKeepsTheWait",
     "Where?\n@CLICKMAP map\n",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, kWait}, {1, {0x22, 0x01, 0x00, 0x00, 0x00, 0x00}}, {2, kEnd}},
     {"Where?", "MAP"}},
    // The wait goes before the option's record: the option table points at the option.
    {"WaitBeforeAnOption",
     "@SWITCH\n{\nText\n<A\n}",
     kWait0,
     {{0, {0x2A, 0x01, 0x1A, 0x00, 0x26, 0x00}},
      {1, {0x08, 0x00, 0x2D, 0x00}},
      {2, {0x01, 0x00, 0x00}},
      {3, kWait},
      {3, {0x0A, 0x01, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
      {4, {0x09, 0x00, 0x10, 0x00}},
      {5, kEnd}},
     {"Text", "A"}},
};

// GoogleTest numbers the cases by their place in the array, so inserting one in the middle changes
// the test names after it.
INSTANTIATE_TEST_SUITE_P(PageWaits, SourceCaseTest, ::testing::ValuesIn(kPageWaitCases));

// Message and option texts keep their letter case, while speakers, remarks and background names
// are stored in capitals. A missing text is the index 0xFFFF. An option without brackets gets the
// condition V0=V0, which holds whatever V0 is; empty brackets leave just the end byte 0xFF. The
// command behind @IF is a record of its own with the same line number.
const SourceCase kLineKindCases[] = {
    {"Assignment",
     "!V1=V1+1",
     kWait0,
     {{0, {0x06, 0x00, 0x01, 0xF5, 0x00, 0x01, 0xEE, 0xEB, 0x01, 0xFF}}, {1, kEnd}},
     {}},
    {"ClickWait", "=more", kWait0, {{0, {0x05}}, {1, kEnd}}, {}},
    {"PageWait", "\\", kWait0, {{0, {0x04}}, {1, kEnd}}, {}},
    {"Remark", "; note", kWait0, {{0, {0x02, 0x00, 0x00}}, {1, kEnd}}, {"; NOTE"}},
    {"SlashRemark", "/x", kWait0, {{0, {0x02, 0x00, 0x00}}, {1, kEnd}}, {"/X"}},
    {"DoubleSlashIsEmpty", "  // x", kWait0, {{0, kBlank}, {1, kEnd}}, {}},
    {"CommentStartsAfterTheFirstCharacter",
     ";;x",
     kWait0,
     {{0, {0x02, 0x00, 0x00}}, {1, kEnd}},
     {";;X"}},
    {"CommentsCutText",
     "Hi;;there",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, kWait}, {1, kEnd}},
     {"Hi"}},
    {"LeadingBlanksThenTabs", "  \t>Ken", kWait0, {{0, {0x0D, 0x00, 0x00}}, {1, kEnd}}, {"KEN"}},
    // Tabs first and then a blank: the blank stays, so the line is text.
    {"TabsThenBlankStay",
     "\t >Ken",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, kWait}, {1, kEnd}},
     {" >Ken"}},
    {"Speaker", ">Hana", kWait0, {{0, {0x0D, 0x00, 0x00}}, {1, kEnd}}, {"HANA"}},
    {"EmptySpeaker", ">", kWait0, {{0, {0x0D, 0xFF, 0xFF}}, {1, kEnd}}, {}},
    {"PlayerSpeaker", ">$2", kWait0, {{0, {0x0C, 0x02}}, {1, kEnd}}, {}},
    {"FullWidthPlayerSpeaker", ">\x81\x90\x82\x52", kWait0, {{0, {0x0C, 0x03}}, {1, kEnd}}, {}},
    {"BracketMode0IsText",
     kBracketLine,
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, kWait}, {1, kEnd}},
     {kBracketLine}},
    {"BracketMode1DropsTheWords",
     kBracketLine,
     kBracket1,
     {{0, {0x0D, 0x00, 0x00}}, {1, kEnd}},
     {"TARO"}},
    {"BracketMode1PlayerName", "\x81\x79$1\x81\x7A", kBracket1, {{0, {0x0C, 0x01}}, {1, kEnd}}, {}},
    {"BracketMode1SeesCharactersOnly",
     kBracketTrail,
     kBracket1,
     {{0, {0x0D, 0x00, 0x00}}, {1, kEnd}},
     {"A\x88\x81Z"}},
    {"BracketMode2KeepsTheLine",
     kBracketLine,
     kBracket2,
     {{0, {0x0D, 0x00, 0x00}}, {1, kEnd}},
     {"\x81\x79TARO\x81\x7AHELLO"}},
    {"IfWithCommand",
     "@IF V1=1 @BG A,0",
     kWait0,
     {{0, {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}}, {0, {0x10, 0x00, 0x00, 0x00}}, {1, kEnd}},
     {"A"}},
    {"IfWithAssignment",
     "@IF F3=1 !V2=V2+1",
     kWait0,
     {{0, {0x1D, 0x9C, 0x43, 0xF5, 0xEB, 0x01, 0xFF}},
      {0, {0x06, 0x00, 0x02, 0xF5, 0x00, 0x02, 0xEE, 0xEB, 0x01, 0xFF}},
      {1, kEnd}},
     {}},
    {"IfChain",
     "@IF V1=1 @IF V2=2 @END",
     kWait0,
     {{0, {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
      {0, {0x1D, 0x00, 0x02, 0xF5, 0xEB, 0x02, 0xFF}},
      {0, kEnd},
      {1, kEnd}},
     {}},
    {"IfKeepsTheCaseOfItsCommand",
     "@IF (V1=1) @WEB Site.Org",
     kWait0,
     {{0, {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}}, {0, {0x46, 0x00, 0x00}}, {1, kEnd}},
     {"Site.Org"}},
    // Blanks go before the condition is read: "1 2" is the number 12.
    {"IfConditionWithoutBlanks",
     "@IF V1 = 1 2",
     kWait0,
     {{0, {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x0C, 0xFF}}, {1, kEnd}},
     {}},
    {"IfWithAnUnnamedBackground",
     "@IF V1=1 @BG ,2",
     kWait0,
     {{0, {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}}, {0, kNop}, {1, kEnd}},
     {}},
    {"OptionMark",
     "\x81\x9CGo",
     kWait0,
     {{0, {0x0A, 0x00, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}}, {1, kEnd}},
     {"Go"}},
    {"OptionWithEmptyCondition",
     "<()Go",
     kWait0,
     {{0, {0x0A, 0x00, 0x00, 0xFF}}, {1, kEnd}},
     {"Go"}},
    {"OptionWithoutText",
     "<(V1=1)",
     kWait0,
     {{0, {0x0A, 0xFF, 0xFF, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}}, {1, kEnd}},
     {}},
    {"OptionTextKeepsCase",
     "<(f1=0)Run away",
     kWait0,
     {{0, {0x0A, 0x00, 0x00, 0x9C, 0x41, 0xF5, 0xEB, 0x00, 0xFF}}, {1, kEnd}},
     {"Run away"}},
    // Message texts are looked up in the pool like every other text, ignoring letter case.
    {"TextsShareThePool",
     "Hello\nHELLO",
     kWait0,
     {{0, {0x01, 0x00, 0x00}}, {1, kWait}, {1, {0x01, 0x00, 0x00}}, {2, kWait}, {2, kEnd}},
     {"Hello"}},
    {"LabelThenText",
     ":top\nHi",
     kWait0,
     {{0, {0x07, 0x00}}, {1, {0x01, 0x00, 0x00}}, {2, kWait}, {2, kEnd}},
     {"Hi"}},
};

INSTANTIATE_TEST_SUITE_P(LineKinds, SourceCaseTest, ::testing::ValuesIn(kLineKindCases));

struct ExpressionCase {
  const char *text;
  // The end byte 0xFF is included, but not the 0x06 that opens an assignment record.
  Bytes tokens;
};

// Variables are written as their code with the high byte first: B5 is 10005, or 0x27, 0x15.
// Constants are low byte first and take the shortest form that holds them: 0xEB with one byte up
// to 255, 0xEC with a signed 16-bit value, 0xED with 32 bits. So 32768 needs 0xED, while $FFFFFFFF
// is -1 and fits 0xEC.
TEST(Expressions, CompileToTokens) {
  const ExpressionCase cases[] = {
      {"V100+V5=1", {0x00, 0x64, 0xEE, 0x00, 0x05, 0xF5, 0xEB, 0x01, 0xFF}},
      {"1+2*3=9", {0xEB, 0x01, 0xEE, 0xEB, 0x02, 0xF0, 0xEB, 0x03, 0xF5, 0xEB, 0x09, 0xFF}},
      {"-7/2=-3", {0xEF, 0xEB, 0x07, 0xF1, 0xEB, 0x02, 0xF5, 0xEF, 0xEB, 0x03, 0xFF}},
      {"V1%3", {0x00, 0x01, 0xF4, 0xEB, 0x03, 0xFF}},
      {"V1=1 | V2=2 & V3=3",
       {0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFC, 0x00, 0x02, 0xF5, 0xEB, 0x02, 0xFB, 0x00, 0x03, 0xF5,
        0xEB, 0x03, 0xFF}},
      {"V1=1||V2=2&&V3=3",
       {0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFC, 0x00, 0x02, 0xF5, 0xEB, 0x02, 0xFB, 0x00, 0x03, 0xF5,
        0xEB, 0x03, 0xFF}},
      {"V1<>2", {0x00, 0x01, 0xF6, 0xEB, 0x02, 0xFF}},
      {"V1>2", {0x00, 0x01, 0xF7, 0xEB, 0x02, 0xFF}},
      {"V1>=2", {0x00, 0x01, 0xF8, 0xEB, 0x02, 0xFF}},
      {"V1=>2", {0x00, 0x01, 0xF8, 0xEB, 0x02, 0xFF}},
      {"V1<2", {0x00, 0x01, 0xF9, 0xEB, 0x02, 0xFF}},
      {"V1<=2", {0x00, 0x01, 0xFA, 0xEB, 0x02, 0xFF}},
      {"V1=<2", {0x00, 0x01, 0xFA, 0xEB, 0x02, 0xFF}},
      {"V1==2", {0x00, 0x01, 0xF5, 0xF5, 0xEB, 0x02, 0xFF}},
      {"V10[V1]=5", {0x00, 0x0A, 0xFD, 0x00, 0x01, 0xFE, 0xF5, 0xEB, 0x05, 0xFF}},
      {"255", {0xEB, 0xFF, 0xFF}},
      {"256", {0xEC, 0x00, 0x01, 0xFF}},
      {"32767", {0xEC, 0xFF, 0x7F, 0xFF}},
      {"32768", {0xED, 0x00, 0x80, 0x00, 0x00, 0xFF}},
      {"$10", {0xEB, 0x10, 0xFF}},
      {"$", {0xEB, 0x00, 0xFF}},
      {"$FFFF", {0xED, 0xFF, 0xFF, 0x00, 0x00, 0xFF}},
      {"$FFFFFFFF", {0xEC, 0xFF, 0xFF, 0xFF}},
      {"$ab", {0xEB, 0xAB, 0xFF}},
      {"B5 F1 E999 D0", {0x27, 0x15, 0x9C, 0x41, 0xC7, 0x37, 0xC7, 0x38, 0xFF}},
      {"R2 S800 L99 G5", {0xCB, 0x22, 0xD2, 0x28, 0xD3, 0x53, 0xD6, 0xDD, 0xFF}},
      {"Q6 v", {0xD7, 0x42, 0x00, 0x00, 0xFF}},
      {"v1=1", {0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
      {"(V1=1)V2", {0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
      {"V1=1@V2", {0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
      {"V1=1!V2", {0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
      {"X Y Z", {0xFF}},
      // "シ" has the byte of "V" as its second byte: it is one character, passed over.
      {"V1=1\x83\x56", {0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
      // Five digits at most belong to a variable; L12345 is out of range and keeps the low
      // 16 bits of its code.
      {"L1234567", {0x03, 0x29, 0xEB, 0x43, 0xFF}},
  };
  for (const ExpressionCase &c : cases) {
    // The "!" makes the text an assignment line, which takes any expression, even one without a
    // target such as "255".
    CompileOutput out = Compile(std::string("!") + c.text);
    Bytes expected = {0x06};
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    // Only the first record matters here; the closing one follows it. The parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Records(out.script.code)[0], (Record{0, expected})) << c.text;
  }
}

// Each bank has a base code and a limit, and a number past the limit runs on into other codes:
// V10000 would be 10000, which is B0. Such a number is reported once, yet still compiled.
TEST(Expressions, ReportVariablesOutOfRangeAndKeepTheirCode) {
  const std::pair<const char *, const char *> cases[] = {
      {"V10000", "V10000"}, {"B30000", "B30000"}, {"F10000", "F10000"}, {"E1000", "E1000"},
      {"D1000", "D1000"},   {"R1000", "R1000"},   {"S1000", "S1000"},   {"G100", "G100"},
      {"L100", "L100"},     {"Q0", "Q0"},         {"Q1901", "Q1901"},   {"V123456", "V12345"},
  };
  for (auto [text, reported] : cases) {
    CompileOutput out = Compile(std::string("!") + text);
    // An assertion, because the next lines read element 0, which does not exist when nothing was
    // reported.
    ASSERT_EQ(out.diagnostics.size(), 1u) << text;
    EXPECT_EQ(out.diagnostics[0].error, CompileError::kVariableOutOfRange);
    // "変数範囲外 "
    EXPECT_EQ(out.diagnostics[0].Message(),
              std::string("\x95\xCF\x90\x94\x94\xCD\x88\xCD\x8A\x4F\x20") + reported);
  }
  // The largest number of several banks, and both ends of Q, which starts at 1 and not at 0.
  for (const char *text : {"V9999", "B29999", "E999", "G99", "L99", "Q1", "Q1900"})
    EXPECT_TRUE(Compile(std::string("!") + text).diagnostics.empty()) << text;

  // G160 is the code 55160: high byte 0xD7, as computed, even out of range.
  CompileOutput g = Compile("!G160");
  // 55000 + 160 is 55160, or 0xD778, the same code as Q60 (55100 + 60). The bytes alone cannot
  // tell the two apart.
  EXPECT_EQ(Records(g.script.code)[0].body, (Bytes{0x06, 0xD7, 0x78, 0xFF}));
}

// As a parameter a plain number is stored as 55100 plus its value, so "12" gives 55112, the code
// that means Q12 inside an expression. Q itself is therefore no parameter and gives 0xFFFF, like
// an empty or unknown name. Digits end at the first other character, no digits count as 0, and the
// sum keeps its low 16 bits: 55100 + 70000 - 65536 = 59564.
TEST(VarCodeOf, NamesParameterVariablesAndConstants) {
  const std::pair<const char *, uint16_t> cases[] = {
      {"", 0xFFFF},  {"12", 55112}, {"V5", 5},      {"B1", 10001},  {"F2", 40002},
      {"E3", 50003}, {"D4", 51004}, {"R5", 52005},  {"S6", 53006},  {"L7", 54007},
      {"G", 55000},  {"V1A", 1},    {"X1", 0xFFFF}, {"Q1", 0xFFFF}, {"70000", 59564},
  };
  for (auto [text, code] : cases) EXPECT_EQ(VarCodeOf(text), code) << text;
}

}  // namespace
}  // namespace hotaru::test
