// What spans lines: definitions, labels, blocks, choice blocks, rule sections, the limits of
// the format, and the layout of the compiled file.

#include <gtest/gtest.h>

#include <map>

#include "script/compiler/compiled_file.h"
#include "unit/script/compiler_test_support.h"

namespace hotaru::test {
namespace {

using namespace std::literals;

const Bytes kEnd = {0x1F};

TEST(WholeFile, EmptySourceIsOneEndRecord) {
  CompileOutput out = Compile("");
  EXPECT_EQ(out.script.code, (Bytes{0x00, 0x00, 0x01, 0x1F, 0x00}));
  EXPECT_EQ(
      WriteCompiledFile(out.script),
      (Bytes{0x05, 0, 0, 0, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x01, 0x1F, 0x00}));
}

TEST(WholeFile, HeaderLabelOffsetsPoolAndNames) {
  CompileOutput out = Compile(":top\nHi\n@GO top\n");
  Bytes file = WriteCompiledFile(out.script);
  const Bytes header = {0x27, 0, 0, 0, 0x1A, 0, 0, 0, 0x02, 0, 0x01, 0, 0x03, 0, 0, 0};
  const Bytes code = {0x00, 0x00, 0x02, 0x07, 0x00,        // :top
                      0x01, 0x00, 0x03, 0x01, 0x00, 0x00,  // Hi
                      0x02, 0x00, 0x01, 0x04,              // page wait
                      0x02, 0x00, 0x03, 0x1C, 0x01, 0x00,  // @GO top
                      0x03, 0x00, 0x01, 0x1F,              // @end
                      0x00};
  const Bytes tail = {0x05, 0x00, 'H', 'i', 0, 'T', 'O', 'P', 0, 't', 'o', 'p', 0};
  Bytes expected = header;
  expected.insert(expected.end(), code.begin(), code.end());
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(file, expected);

  DecodedFile decoded = DecodeCompiledFile(file);
  ASSERT_TRUE(decoded.script) << decoded.problem;
  EXPECT_EQ(decoded.script->code, code);
  EXPECT_EQ(decoded.script->pool, (std::vector<std::string>{"Hi", "TOP"}));
  EXPECT_EQ(decoded.script->labelNames, std::vector<std::string>{"top"});
  EXPECT_EQ(decoded.script->labelOffsets, std::vector<uint32_t>{5});
  EXPECT_EQ(decoded.script->sourceLines, 3u);
}

TEST(WholeFile, DecodingRefusesWhatIsNotACompiledFile) {
  Bytes good = WriteCompiledFile(Compile(":a\nHi").script);
  std::vector<Bytes> bad = {{}, Bytes(15, 0)};
  for (size_t cut = 1; cut < good.size(); cut += 3)
    bad.emplace_back(good.begin(), good.end() - cut);
  Bytes longer = good;
  longer.push_back(0);
  bad.push_back(longer);
  Bytes noNul = good;
  noNul.back() = 'x';
  bad.push_back(noNul);
  Bytes hugeCode = good;
  WriteLE32(hugeCode.data() + 4, 0xFFFFFFF0u);
  bad.push_back(hugeCode);
  for (const Bytes &b : bad) EXPECT_FALSE(DecodeCompiledFile(b).script) << b.size();
}

TEST(WholeFile, LinesEndAtLineFeedsCarriageReturnsAndNul) {
  CompileOutput out = Compile("A\r\nB\0hidden\nC"sv);
  EXPECT_EQ(out.script.pool, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(out.script.sourceLines, 3u);
}

TEST(RuleFiles, ArePoolsOfLinesWithoutCode) {
  struct RuleCase {
    std::string source;
    std::vector<std::string> pool;
  };
  const RuleCase cases[] = {
      {"#RULE_ETC\nab\tc ;;x\n;skip\n\nDEF//y\n", {"#RULE_ETC", "ABC ", "DEF"}},
      {"#RULE_SPR\n#A,1\n#END", {"#A,1", "#END"}},
      {"#RULE_BG\nsky", {"SKY"}},
      {"#RULE_SPR2\nx", {"#RULE_SPR2", "X"}},
      {"#RULE_BG2\nx", {"#RULE_BG2", "X"}},
      {"#RULE_MAP_OLD\nx", {"#RULE_MAP_OLD", "X"}},
      {"#RULE_VIEWER\nx", {"#RULE_VIEWER", "X"}},
      {"#RULE_DIC\n\nPage\n", {"#RULE_DIC", "", "PAGE"}},
      {"#RULE_ETC\nSame\nsame", {"#RULE_ETC", "SAME", "SAME"}},
      // A marker later in the file changes the section.
      {"#RULE_ETC\n#RULE_SPR\nx", {"#RULE_ETC", "X"}},
  };
  for (const RuleCase &c : cases) {
    CompileOutput out = Compile(c.source);
    EXPECT_EQ(out.script.code, Bytes{0x00}) << c.source;
    EXPECT_EQ(out.script.pool, c.pool) << c.source;
  }
}

TEST(RuleFiles, OnlyWholeLinesAreMarkers) {
  // The file begins with "#RULE", so no "@end" is added, but its lines are script lines.
  CompileOutput out = Compile("#RULE_ETC \nx");
  EXPECT_EQ(Records(out.script.code),
            (std::vector<Record>{{0, {0x02, 0x00, 0x00}}, {1, {0x01, 0x01, 0x00}}}));
  EXPECT_EQ(out.script.pool, (std::vector<std::string>{"#RULE_ETC ", "x"}));
}

TEST(RuleFiles, AScriptCanEndInARuleSection) {
  // The added "@end" is a rule line there, so the script ends without its END record.
  CompileOutput out = Compile("Hi\n#RULE_ETC\nx");
  EXPECT_EQ(Records(out.script.code), (std::vector<Record>{{0, {0x01, 0x00, 0x00}}}));
  EXPECT_EQ(out.script.pool, (std::vector<std::string>{"Hi", "#RULE_ETC", "X", "@END"}));
}

struct DefinitionCase {
  const char *name;
  const char *def;
  std::string source;
  std::vector<std::string> pool;
};

TEST(Definitions, ReplaceTheFirstOccurrenceOfTheirName) {
  const DefinitionCase cases[] = {
      {"GlobalWithBlank",
       "#FIRST never\n#NAME Taro\n#CITY\tEdo\n#NOVALUE\nnot a def",
       "Hi #NAME, #NAME of #CITY #FIRST",
       {"Hi Taro, #NAME of Edo #FIRST"}},
      {"ValueKeepsItsBlanks", "\n#GREET Good  morning", "#GREET!", {"Good  morning!"}},
      {"Local", "", "#HERO Ken\nHello #HERO", {"#HERO KEN", "Hello Ken"}},
      {"LocalAppliesFromItsLineOn", "", "a #X\n#X y\nb #X", {"a #X", "#X Y", "b y"}},
      {"GlobalsBeforeLocals", "\n#A\t#B", "#B b\nx#A", {"#B B", "xb"}},
      {"NameIsCaseSensitive", "\n#N n", "x#n", {"x#n"}},
      // The line after a text line gets its page wait first; it is still substituted once.
      {"OnceAfterAPageWait", "\n#X Y", "t\na #X #X", {"t", "a Y #X"}},
  };
  for (const DefinitionCase &c : cases) {
    CompileOutput out = Compile(c.source, {}, c.def);
    EXPECT_EQ(out.script.pool, c.pool) << c.name;
  }
}

TEST(Definitions, ALineGrowsNoFurtherThanTheLimit) {
  // Each "#" line is substituted before it defines, by every definition before it: the
  // line doubles with every repetition, which forty would take to a terabyte.
  std::string source;
  for (int i = 0; i < 40; ++i) source += "#A #A #A\n";
  source += "x #A\n";
  CompileOutput out = Compile(source);
  size_t longest = 0;
  for (const std::string &text : out.script.pool) longest = std::max(longest, text.size());
  EXPECT_LE(longest, kMostSubstitutedBytes);
  const std::vector<CompileError> errors = Errors(out);
  EXPECT_FALSE(errors.empty());
  for (CompileError e : errors) EXPECT_EQ(e, CompileError::kSubstitutedLineTooLong);
  // The lines below the limit are substituted as ever.
  EXPECT_EQ(out.script.pool[1], "#A #A #A #A");
}

TEST(Labels, KeepTheirFirstDefinitionAndCase) {
  CompileOutput out = Compile(":start\n:Start\n:start\n@GO START");
  EXPECT_EQ(Records(out.script.code), (std::vector<Record>{{0, {0x07, 0x00}},
                                                           {1, {0x07, 0x01}},
                                                           {2, {0x07, 0x00}},
                                                           {3, {0x1C, 0x00, 0x00}},
                                                           {4, kEnd}}));
  EXPECT_EQ(out.script.labelNames, (std::vector<std::string>{"start", "Start"}));
  EXPECT_EQ(out.script.labelOffsets, (std::vector<uint32_t>{5, 10}));
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kDuplicateLabel});
  EXPECT_EQ(out.diagnostics[0].line, 2);
  // "重複定義" and the name
  EXPECT_EQ(out.diagnostics[0].Message(), "\x8F\x64\x95\xA1\x92\xE8\x8B\x60start");
}

TEST(Labels, The257thIsRefused) {
  std::string source;
  for (int i = 0; i < 257; ++i) source += ":L" + std::to_string(i) + "\n";
  CompileOutput out = Compile(source);
  EXPECT_EQ(out.script.labelNames.size(), 256u);
  EXPECT_EQ(Records(out.script.code)[255].body, (Bytes{0x07, 0xFF}));
  EXPECT_EQ(Records(out.script.code)[256].body, Bytes{0x00});
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kTooManyLabels});
  EXPECT_EQ(out.diagnostics[0].line, 256);
}

TEST(Blocks, CarryTheirKindAndOffsets) {
  CompileOutput out = Compile("@IF V1=1\n{\n}\n@ELSE\n{\n}\n@LOOP\n{\n@BREAK\n}\n");
  EXPECT_EQ(Records(out.script.code),
            (std::vector<Record>{{0, {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
                                 {1, {0x08, 0x01, 0x18, 0x00}},
                                 {2, {0x09, 0x01, 0x11, 0x00}},
                                 {3, {0x1E}},
                                 {4, {0x08, 0x01, 0x2A, 0x00}},
                                 {5, {0x09, 0x01, 0x23, 0x00}},
                                 {6, {0x29, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
                                 {7, {0x08, 0x02, 0x46, 0x00}},
                                 {8, {0x43}},
                                 {9, {0x09, 0x02, 0x2A, 0x00}},
                                 {10, kEnd}}));
  EXPECT_TRUE(out.diagnostics.empty());
}

TEST(Blocks, NineNestCompileAndATenthIsRefused) {
  std::string nine = std::string(9, '{') + std::string(9, '}');
  std::string source;
  for (char c : nine) source += std::string(1, c) + "\n";
  EXPECT_TRUE(Compile(source).diagnostics.empty());

  source.clear();
  for (int i = 0; i < 10; ++i) source += "{\n";
  for (int i = 0; i < 10; ++i) source += "}\n";
  CompileOutput out = Compile(source);
  std::vector<Record> records = Records(out.script.code);
  EXPECT_EQ(records[9].body, Bytes{0x00});
  // The nine blocks close at the first nine "}"; the last one has nothing left to close.
  EXPECT_EQ(records[18].body[0], 0x09);
  EXPECT_EQ(records[19].body, Bytes{0x00});
  EXPECT_EQ(Errors(out), (std::vector<CompileError>{CompileError::kNestTooDeep,
                                                    CompileError::kUnbalancedBraces}));
  EXPECT_EQ(out.diagnostics[0].line, 9);
  EXPECT_EQ(out.diagnostics[1].line, 19);
}

// A maker looks for the brace that was never closed, so each is reported at its own line.
TEST(Blocks, OpenAtTheEndIsReportedAtItsBrace) {
  CompileOutput out = Compile("{\nHi");
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kUnclosedBlock});
  EXPECT_EQ(out.diagnostics[0].line, 0);
  // The end word of the open brace is never filled in.
  EXPECT_EQ(Records(out.script.code)[0].body, (Bytes{0x08, 0x00, 0x00, 0x00}));
}

TEST(ChoiceBlocks, CountOnlyTheOptionsAtTheirOwnDepth) {
  CompileOutput out = Compile("@SELECT V3\n{\n<A\n@IF V1=1\n{\n<B\n}\n<(V2>1)C\n}\n");
  EXPECT_EQ(Records(out.script.code),
            (std::vector<Record>{{0, {0x21, 0x03, 0x00, 0x02, 0x14, 0x00, 0x44, 0x00, 0x50, 0x00}},
                                 {1, {0x08, 0x00, 0x57, 0x00}},
                                 {2, {0x0A, 0x00, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
                                 {3, {0x1D, 0x00, 0x01, 0xF5, 0xEB, 0x01, 0xFF}},
                                 {4, {0x08, 0x01, 0x44, 0x00}},
                                 {5, {0x0A, 0x01, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
                                 {6, {0x09, 0x01, 0x31, 0x00}},
                                 {7, {0x0A, 0x02, 0x00, 0x00, 0x02, 0xF7, 0xEB, 0x01, 0xFF}},
                                 {8, {0x09, 0x00, 0x14, 0x00}},
                                 {9, kEnd}}));
  EXPECT_EQ(out.script.pool, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(ChoiceBlocks, OptionsIndentedWithBlanksAreMissingFromTheTable) {
  CompileOutput out = Compile("@SWITCH\n{\n  <A\n\t<B\n}\n");
  EXPECT_EQ(Records(out.script.code),
            (std::vector<Record>{{0, {0x2A, 0x01, 0x1C, 0x00, 0x28, 0x00}},
                                 {1, {0x08, 0x00, 0x2F, 0x00}},
                                 {2, {0x0A, 0x00, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
                                 {3, {0x0A, 0x01, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0xFF}},
                                 {4, {0x09, 0x00, 0x10, 0x00}},
                                 {5, kEnd}}));
}

TEST(ChoiceBlocks, HeaderVariables) {
  struct HeaderCase {
    const char *line;
    Bytes head;  // the header body before its option table
    std::vector<std::string> pool;
  };
  const HeaderCase cases[] = {
      {"@CJMP", {0x34, 0x0E, 0xCF}, {}},
      {"@cjmp V2", {0x34, 0x02, 0x00}, {}},
      {"*CJMP\tF1", {0x34, 0x41, 0x9C}, {}},
      {"@SELECT", {0x21, 0xFF, 0xFF}, {}},
      {"@select 3", {0x21, 0x3F, 0xD7}, {}},
      // The separator after the keyword is one character, a double-byte one included.
      {"@SELECT\x81\x40V1", {0x21, 0x01, 0x00}, {}},
      {"@SELECT  V1", {0x21, 0xFF, 0xFF}, {}},
      {"@SWITCH V9", {0x2A}, {}},
      {"@CLICKMAP menu", {0x22, 0x00, 0x00}, {"MENU"}},
      {"@CLICKMAP", {0x22, 0x00, 0x00}, {""}},
  };
  for (const HeaderCase &c : cases) {
    CompileOutput out = Compile(std::string(c.line) + "\n{\n}");
    Bytes body = Records(out.script.code)[0].body;
    Bytes head(body.begin(), body.begin() + std::min(body.size(), c.head.size()));
    EXPECT_EQ(head, c.head) << c.line;
    // No options; the end word points at the record of the closing brace.
    EXPECT_EQ(Bytes(body.begin() + c.head.size(), body.end()),
              (Bytes{0x00, static_cast<uint8_t>(body.size() + 3 + 7), 0x00}))
        << c.line;
    EXPECT_EQ(out.script.pool, c.pool) << c.line;
  }
}

std::string Options(int n, const std::string &prefix) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "<" + prefix + std::to_string(i) + "\n";
  return out;
}

TEST(Limits, AChoiceBlockTablesTwentyOptions) {
  CompileOutput out = Compile("@SELECT\n{\n" + Options(21, "o") + "}\n");
  std::vector<Record> records = Records(out.script.code);
  EXPECT_EQ(records[0].body.size(), 3u + 1 + 2 * 20 + 2);
  EXPECT_EQ(records[0].body[3], 20);
  EXPECT_EQ(records.size(), 2u + 21 + 2);
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kTooManyOptions});
  EXPECT_EQ(out.diagnostics[0].detail, "21");
}

TEST(Limits, MoreThanAHundredWaitingOptionOffsetsAreReportedAndStillFilled) {
  // Five nested choice blocks whose options all follow their inner block: 5 × 21 offsets
  // wait at once.
  std::string source;
  for (int level = 0; level < 5; ++level) source += "@SELECT\n{\n";
  for (int level = 4; level >= 0; --level)
    source += Options(20, "l" + std::to_string(level)) + "}\n";
  CompileOutput out = Compile(source);
  EXPECT_EQ(Errors(out), std::vector<CompileError>{CompileError::kTooManyFixups});
  std::vector<Record> records = Records(out.script.code);
  for (int level = 0; level < 5; ++level) {
    const Bytes &header = records[2 * level].body;
    ASSERT_EQ(header[3], 20);
    for (size_t w = 4; w < header.size(); w += 2) {
      uint32_t target = ReadLE16(header.data() + w);
      ASSERT_LT(target, out.script.code.size());
      EXPECT_NE(target, 0u);
      uint8_t opcode = out.script.code[target + 3];
      EXPECT_TRUE(opcode == 0x0A || opcode == 0x09) << level << " " << w;
    }
  }
}

// Walks the records by their length bytes to the final zero byte, checking every offset
// word of blocks and option tables lands inside the code.
void ExpectWellFormed(const CompiledScript &s) {
  size_t p = 0;
  while (p + 1 < s.code.size()) {
    ASSERT_LE(p + 3, s.code.size());
    size_t n = s.code[p + 2];
    ASSERT_GE(n, 1u);
    ASSERT_LE(p + 3 + n, s.code.size() - 1);
    uint8_t op = s.code[p + 3];
    if (op == 0x08 || op == 0x09) {
      EXPECT_LT(ReadLE16(s.code.data() + p + 5), s.code.size());
    }
    p += 3 + n;
  }
  EXPECT_EQ(p, s.code.size() - 1);
  EXPECT_EQ(s.code.back(), 0);
  for (uint32_t offset : s.labelOffsets) EXPECT_LT(offset, s.code.size());
  EXPECT_TRUE(DecodeCompiledFile(WriteCompiledFile(s)).script);
}

TEST(Limits, CodeStopsBeforeTheLineThatPasses60000Bytes) {
  std::string source = ":early\n{\n";
  for (int i = 0; i < 10000; ++i) source += "@MUSIC 1\n";
  source += ":late\n}\n";
  CompileOutput out = Compile(source);
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kCodeTooLarge});
  // 5 + 7 bytes, then 9997 records of 6 bytes leave room for the zero byte at 59999 at most.
  EXPECT_EQ(out.diagnostics[0].line, 2 + 9997);
  EXPECT_EQ(out.script.code.size(), 5u + 7 + 6 * 9997 + 1);
  EXPECT_EQ(out.script.labelNames, std::vector<std::string>{"early"});
  // The block's end now points at the final zero byte.
  EXPECT_EQ(ReadLE16(out.script.code.data() + 5 + 5), out.script.code.size() - 1);
  ExpectWellFormed(out.script);
}

TEST(Limits, ThePoolHolds65535Texts) {
  std::string source = "#RULE_ETC\n";
  for (int i = 0; i < 65535; ++i) source += "t" + std::to_string(i) + "\n";
  CompileOutput out = Compile(source);
  EXPECT_EQ(out.script.pool.size(), 65535u);
  EXPECT_EQ(out.script.pool.back(), "T65533");
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kPoolFull});
  Bytes file = WriteCompiledFile(out.script);
  EXPECT_EQ(ReadLE16(file.data() + 8), 65535);
}

TEST(Limits, AClickMapNameBeyondTheFirst256TextsIsReported) {
  std::string source;
  for (int i = 0; i < 256; ++i) source += ";" + std::to_string(i) + "\n";
  CompileOutput out = Compile(source + "@CLICKMAP map\n{\n}");
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kMapNameIndex});
  EXPECT_EQ(out.diagnostics[0].detail, "256");
}

TEST(Limits, ARecordOver255BytesKeepsTheLowBitsOfItsLength) {
  std::string sum = "!V1=1";
  for (int i = 0; i < 100; ++i) sum += "+V2";
  CompileOutput out = Compile(sum);
  // OP_CALC, V1 = 1 (5 bytes), 100 × "+V2" (3 bytes), the end byte.
  size_t length = 1 + 5 + 300 + 1;
  EXPECT_EQ(out.script.code[2], length & 0xFF);
  EXPECT_EQ(out.script.code.size(), 3 + length + 4 + 1);
  ASSERT_EQ(Errors(out), std::vector<CompileError>{CompileError::kRecordTooLong});
}

TEST(Driver, CompileScriptReadsTheGlobalDefinitionsOnce) {
  std::map<std::string, std::string> sources = {{"_DEF", "\n#W world"}, {"MAIN", "hello #W"}};
  int defReads = 0;
  ScriptCompiler compiler(
      [&](std::string_view name) -> std::optional<std::string> {
        if (name == "_DEF") ++defReads;
        auto it = sources.find(std::string(name));
        return it == sources.end() ? std::nullopt : std::optional<std::string>(it->second);
      },
      {});
  EXPECT_EQ(compiler.CompileScript("main"), 0);
  EXPECT_EQ(compiler.output().script.pool, std::vector<std::string>{"hello world"});
  sources["_DEF"] = "\n#W moon";
  EXPECT_EQ(compiler.CompileScript("Main"), 0);
  EXPECT_EQ(compiler.output().script.pool, std::vector<std::string>{"hello world"});
  EXPECT_EQ(compiler.CompileScript("missing"), 1);
  EXPECT_EQ(defReads, 1);

  ScriptCompiler withoutDef([](std::string_view) { return std::nullopt; }, {});
  EXPECT_EQ(withoutDef.CompileScript("MAIN"), 1);
}

TEST(Driver, AnyBytesCompileToAWellFormedFile) {
  // Lines made of the characters that matter to the compiler, in every order the seed gives.
  const std::string alphabet =
      "@*!#:<>={}/;\\()$|&[]-+ \t,\x81\x79\x7A\x9C\x8F\x40\x83\x5C\0\rVQSEL0129ABZ"s;
  uint32_t seed = 12345;
  for (int round = 0; round < 300; ++round) {
    std::string source;
    int lines = static_cast<int>(seed % 40);
    for (int l = 0; l < lines; ++l) {
      seed = seed * 1103515245u + 12345u;
      int length = static_cast<int>((seed >> 16) % 24);
      if (l % 7 == 3) source += "@SELECT\n{\n";
      for (int k = 0; k < length; ++k) {
        seed = seed * 1103515245u + 12345u;
        source += alphabet[(seed >> 16) % alphabet.size()];
      }
      source += "\n";
    }
    for (int mode = 0; mode < 3; ++mode) ExpectWellFormed(Compile(source, {mode, mode}).script);
  }
}

}  // namespace
}  // namespace hotaru::test
