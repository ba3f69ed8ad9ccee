// hotaru-tool config, run as a game maker runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/config_ini.h"
#include "base/config_fields.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

// Starts the built program as a process of its own, so exit codes, the split between the two
// output streams and the files written are checked along with the text.
class ConfigToolTest : public ::testing::Test {
 protected:
  // The arguments are taken by value because the program's path is put in front of them.
  test::ProcessResult Tool(std::vector<std::string> args) {
    args.insert(args.begin(), test::ToolBin());
    return test::RunProcess(args, test::ProgramEnv());
  }
  // The tool's messages begin with the path it was given, so tests build the expected text with
  // this same function.
  std::string Path(std::string_view name) const { return (dir / name).string(); }

  test::TempDir dir;
};

TEST_F(ConfigToolTest, HelpExplainsTheFormatAndEverySection) {
  test::ProcessResult overview = Tool({"--help"});
  EXPECT_EQ(overview.exitCode, 0);
  EXPECT_NE(overview.out.find("  config "), std::string::npos) << overview.out;

  test::ProcessResult help = Tool({"config", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 can match at the very start only, so this asks that the help begins with
  // the usage line.
  EXPECT_EQ(help.out.rfind("usage: hotaru-tool config build", 0), 0u) << help.out;
  for (std::string_view word :
       {"config dump", "a key left out is written as zeros", "0x", "\\xHH", "[raw]", "IN.ini:LINE"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  // The names come from the table the INI reader works with, so a section added there has to
  // appear in the help. The spaces around the name keep "speakers" from being found inside
  // "large_speakers".
  for (const ConfigSection &s : ConfigSections())
    EXPECT_NE(help.out.find("  " + std::string(s.name) + " "), std::string::npos) << s.name;

  struct Case {
    // Words from the other action's usage, which the help of a single action must not show.
    std::string action, usage, absent;
  };
  const Case actions[] = {{"build", "usage: hotaru-tool config build", "dump _CONFIG.KTD"},
                          {"dump", "usage: hotaru-tool config dump", "build IN.ini"}};
  for (const Case &c : actions) {
    test::ProcessResult own = Tool({"config", c.action, "--help"});
    EXPECT_EQ(own.exitCode, 0) << c.action;
    EXPECT_EQ(own.out.rfind(c.usage, 0), 0u) << own.out;
    EXPECT_EQ(own.out.find(c.absent), std::string::npos) << own.out;
  }
}

TEST_F(ConfigToolTest, BuildThenDumpGivesTheSameText) {
  // Byte 2400 belongs to no key, so the dump has to carry it in [raw] for the second build to give
  // the same file.
  dir.Write("game.ini", "[screen]\npreset = 1\n[game]\ntitle = 蛍\n[raw]\n2400 = 07\n");
  test::ProcessResult build = Tool({"config", "build", Path("game.ini"), Path("_CONFIG.KTD")});
  ASSERT_EQ(build.exitCode, 0) << build.err;
  std::string file = dir.Read("_CONFIG.KTD");
  ASSERT_EQ(file.size(), static_cast<size_t>(kConfigFileSize));
  EXPECT_EQ(file[520], 1);
  // The length 3 keeps the NUL in the expected string: 蛍 is 8C 75, and the title ends behind it.
  EXPECT_EQ(file.substr(64, 3), std::string("\x8C\x75\0", 3));
  EXPECT_EQ(file[2400], 7);

  test::ProcessResult dump = Tool({"config", "dump", Path("_CONFIG.KTD")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  // A file of exactly 4096 bytes gives no warning about its size.
  EXPECT_EQ(dump.err, "");
  // The output is used unchanged as the next INI, so anything else printed to it would break the
  // build below.
  dir.Write("again.ini", dump.out);
  ASSERT_EQ(Tool({"config", "build", Path("again.ini"), Path("again.KTD")}).exitCode, 0);
  EXPECT_EQ(dir.Read("again.KTD"), file);
  EXPECT_EQ(Tool({"config", "dump", Path("again.KTD")}).out, dump.out);
}

TEST_F(ConfigToolTest, ProblemsNameFileAndLineAndWriteNothing) {
  dir.Write("bad.ini", "[screen]\npreset = 1\nprest = 2\n[message_window]\nx = 99999\n");
  test::ProcessResult build = Tool({"config", "build", Path("bad.ini"), Path("_CONFIG.KTD")});
  EXPECT_EQ(build.exitCode, 1);
  EXPECT_EQ(build.err, Path("bad.ini") +
                           ":3: unknown key \"prest\" in [screen]; did you mean \"preset\"?\n" +
                           Path("bad.ini") + ":5: \"x\": 99999 is outside -32768..32767\n");
  EXPECT_FALSE(std::filesystem::exists(Path("_CONFIG.KTD")));
}

TEST_F(ConfigToolTest, DumpReadsFilesOfAnySizeAsTheEngineDoes) {
  struct Case {
    size_t size;
    std::string warning;
  };
  // 521 bytes end just behind preset at offset 520, so the last byte present still counts.
  const Case cases[] = {{0, "0 bytes; the engine reads the missing ones as zeros"},
                        {521, "521 bytes; the engine reads the missing ones as zeros"},
                        {5000, "5000 bytes; the engine reads the first 4096 only"}};
  for (const Case &c : cases) {
    std::string file(c.size, '\0');
    if (c.size > 520) file[520] = 2;
    dir.Write("short.KTD", file);
    test::ProcessResult dump = Tool({"config", "dump", Path("short.KTD")});
    // An odd size is a warning and not a failure. It goes to the error stream, so the output stays
    // a usable INI.
    EXPECT_EQ(dump.exitCode, 0) << c.size;
    EXPECT_EQ(dump.err, Path("short.KTD") + ": " + c.warning + "\n");
    EXPECT_NE(dump.out.find(c.size > 520 ? "\npreset = 2\n" : "\npreset = 0\n"), std::string::npos);
  }
}

TEST_F(ConfigToolTest, UnusableArgumentsExitWithTwoAndMissingFilesWithOne) {
  // Wrong arguments give 2 and the usage text; a file that cannot be read gives 1, the same code
  // as an INI with problems.
  const std::vector<std::vector<std::string>> unusable = {
      {"config"},
      {"config", "build", "game.ini"},
      {"config", "build", "a.ini", "b.KTD", "c"},
      {"config", "dump"},
      {"config", "print", "_CONFIG.KTD"},
  };
  for (const auto &args : unusable) {
    test::ProcessResult run = Tool(args);
    EXPECT_EQ(run.exitCode, 2) << args.size();
    EXPECT_NE(run.err.find("usage: hotaru-tool config"), std::string::npos) << run.err;
  }
  test::ProcessResult missing = Tool({"config", "dump", Path("none.KTD")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find(Path("none.KTD") + ": cannot read"), std::string::npos);
  EXPECT_EQ(Tool({"config", "build", Path("none.ini"), Path("out.KTD")}).exitCode, 1);
}

}  // namespace
}  // namespace hotaru
