// hotaru-tool compile and disasm, run on folders of scripts as a game maker runs them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/config_file.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"
#include "unit/script/compiler_test_support.h"

namespace hotaru::test {
namespace {

namespace fs = std::filesystem;

// A compiled file without labels: the header, the code and the pool texts.
std::string CompiledText(std::string_view code, int lines, int texts = 0,
                         std::string_view tail = "") {
  std::string file(16, '\0');
  uint32_t payload = static_cast<uint32_t>(code.size() + tail.size());
  for (int i = 0; i < 4; ++i) file[i] = static_cast<char>(payload >> (8 * i));
  file[4] = static_cast<char>(code.size());
  file[8] = static_cast<char>(texts);
  file[12] = static_cast<char>(lines);
  return file + std::string(code) + std::string(tail);
}

class CompileToolTest : public ::testing::Test {
 protected:
  ProcessResult Tool(std::vector<std::string> args) {
    args.insert(args.begin(), ToolBin());
    return RunProcess(args, ProgramEnv());
  }
  ProcessResult Compile(std::vector<std::string> options) {
    std::vector<std::string> args = {"compile"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(dir_.str());
    return Tool(args);
  }
  Bytes ReadBytes(const std::string &name) const {
    std::string text = dir_.Read(name);
    return Bytes(text.begin(), text.end());
  }
  void Age(const std::string &name, int seconds) {
    fs::path p = dir_ / name;
    fs::last_write_time(p, fs::last_write_time(p) - std::chrono::seconds(seconds));
  }

  TempDir dir_;
};

TEST_F(CompileToolTest, CompilesEveryScriptOfAFolderBesideItsSource) {
  dir_.Write("_DEF.S", "global definitions\n#WHO Ken\n");
  dir_.Write("a.S", "#WHO\n");
  dir_.Write("b.s", "");
  dir_.Write("notes.txt", "not a script");
  ProcessResult r = Compile({});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The definition turns "#WHO" into the text line "Ken", which a page wait follows.
  EXPECT_EQ(dir_.Read("a.CMP"),
            CompiledText(std::string("\0\0\x03\x01\0\0\x01\0\x01\x04\x01\0\x01\x1F\0", 15), 1, 1,
                         std::string("Ken\0", 4)));
  EXPECT_EQ(dir_.Read("b.CMP"), CompiledText(std::string("\0\0\x01\x1F\0", 5), 0));
  EXPECT_TRUE(fs::exists(dir_ / "_DEF.CMP"));
  EXPECT_FALSE(fs::exists(dir_ / "notes.CMP"));
}

TEST_F(CompileToolTest, CompilesOnlySourcesNewerThanTheirCompiledFile) {
  dir_.Write("_DEF.S", "");
  dir_.Write("old.S", "@END");
  dir_.Write("new.S", "@END");
  ASSERT_EQ(Compile({}).exitCode, 0);
  // old.CMP is newer than its source: it is left as it is, even when it is not a compiled
  // file at all. new.S changed after new.CMP was written.
  dir_.Write("old.CMP", "kept");
  Age("old.S", 100);
  dir_.Write("new.CMP", "stale");
  Age("new.CMP", 100);
  ProcessResult r = Compile({});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir_.Read("old.CMP"), "kept");
  EXPECT_NE(dir_.Read("new.CMP"), "stale");
  EXPECT_NE(r.out.find("1 compiled, 2 up to date"), std::string::npos) << r.out;

  ASSERT_EQ(Compile({"--always"}).exitCode, 0);
  EXPECT_NE(dir_.Read("old.CMP"), "kept");
}

TEST_F(CompileToolTest, ReportsDiagnosticsWithFileAndLineAndStillWrites) {
  dir_.Write("_DEF.S", "");
  dir_.Write("s.S", "Hi\n@BGX\n:a\n:a\n");
  ProcessResult r = Compile({});
  EXPECT_EQ(r.exitCode, 0);
  std::string file = (dir_ / "s.S").string();
  EXPECT_NE(r.err.find(file + ":2: no command \"BGX\"; did you mean BG? (@BG picture[,effect])\n"),
            std::string::npos)
      << r.err;
  // English first, the report a maker of the format knows after it.
  EXPECT_NE(r.err.find(file + ":4: label \"a\" is defined twice; the first definition stays "
                              "(重複定義a)\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "s.CMP"));
}

TEST_F(CompileToolTest, AScriptWithARecordOver255BytesIsNotWritten) {
  dir_.Write("_DEF.S", "");
  std::string sum = "!V1=1";
  for (int i = 0; i < 100; ++i) sum += "+V2";
  dir_.Write("long.S", "@END\n" + sum + "\n");
  dir_.Write("long.CMP", "an older compiled file");
  Age("long.CMP", 60);
  ProcessResult r = Compile({});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("long.S:2: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not written"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "long.CMP"));
}

TEST_F(CompileToolTest, Utf8SourcesAreConvertedAndUnwritableCharactersNamed) {
  dir_.Write("_DEF.S", "");
  dir_.Write("ja.S", "こんにちは\n");
  dir_.Write("ko.S", "@END\n;\n안녕\n");
  ProcessResult r = Compile({"--utf8"});
  EXPECT_EQ(r.exitCode, 1);
  std::string file = (dir_ / "ko.S").string();
  EXPECT_NE(r.err.find(file + ":3: character U+C548 \"안\" cannot be written in Shift-JIS"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "ko.CMP"));
  // "こんにちは" in Shift-JIS
  std::string hello = "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD";
  EXPECT_NE(dir_.Read("ja.CMP").find(hello + '\0'), std::string::npos);
}

TEST_F(CompileToolTest, ModesComeFromTheConfigurationFileUnlessGiven) {
  dir_.Write("_DEF.S", "");
  dir_.Write("m.S", "\x81\x79Taro\x81\x7AHi\nText\n");
  dir_.Write("_CONFIG.KTD", ConfigFile().Byte(524, 1).Byte(526, 1).bytes());
  std::string config = (dir_ / "_CONFIG.KTD").string();

  ASSERT_EQ(Compile({"--config", config}).exitCode, 0);
  DecodedFile file = DecodeCompiledFile(ReadBytes("m.CMP"));
  ASSERT_TRUE(file.script);
  EXPECT_EQ(Records(file.script->code),
            (std::vector<Record>{
                {0, {0x0D, 0x00, 0x00}}, {1, {0x01, 0x01, 0x00}}, {2, {0x00}}, {2, {0x1F}}}));

  ASSERT_EQ(Compile({"--always", "--line-wait-mode", "0", "--config", config}).exitCode, 0);
  file = DecodeCompiledFile(ReadBytes("m.CMP"));
  ASSERT_TRUE(file.script);
  EXPECT_EQ(Records(file.script->code)[2], (Record{2, {0x04}}));

  dir_.Write("short.KTD", std::string(100, '\0'));
  EXPECT_EQ(Compile({"--config", (dir_ / "short.KTD").string()}).exitCode, 1);
}

TEST_F(CompileToolTest, RefusesAFolderWithoutGlobalDefinitionsAndBadArguments) {
  dir_.Write("a.S", "Hi");
  ProcessResult r = Compile({});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("_DEF.S"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "a.CMP"));

  EXPECT_EQ(Compile({"--line-wait-mode", "x"}).exitCode, 2);
  EXPECT_EQ(Compile({"--bogus"}).exitCode, 2);
  EXPECT_EQ(Tool({"compile"}).exitCode, 2);
  ProcessResult help = Tool({"compile", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--name-bracket-mode"), std::string::npos);
}

TEST_F(CompileToolTest, DisasmListsRecordsLabelsAndTexts) {
  dir_.Write("_DEF.S", "");
  dir_.Write("d.S", ":top\nWhich?\n@SELECT V1\n{\n<(F2=1)Yes\n}\n@SPR a,,b,300\n@GO top\n");
  ASSERT_EQ(Compile({}).exitCode, 0);
  ProcessResult r = Tool({"disasm", (dir_ / "d.CMP").string()});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  for (const char *expected :
       {"0000  line 1     LABEL 0", "line 2     TEXT #0 \"Which?\"", "line 3     NOP",
        "SELECT V1, options", "OPTION #1 \"Yes\", F2=1", "SPR fade 300ms, #2 \"A\", none, #3 \"B\"",
        "GO #4 \"TOP\"", "line 9     END", "end of code", "  0  0005  top"})
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;

  dir_.Write("bad.CMP", "not compiled");
  EXPECT_EQ(Tool({"disasm", (dir_ / "bad.CMP").string()}).exitCode, 1);
}

}  // namespace
}  // namespace hotaru::test
