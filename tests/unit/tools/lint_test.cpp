// hotaru-tool lint on small games made here, in both forms (sources and built), and on the
// demo: each fault is reported with its file and line, a clean game passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/sample_pictures.h"
#include "platform/png_file.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

ProcessResult Tool(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {ToolBin()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, ProgramEnv());
}

// A short silent 16-bit mono WAV file, which "hotaru-tool build" encodes as a music track.
std::string SilentWav() {
  const uint32_t samples = 800, rate = 8000, data = samples * 2;
  std::string wav;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>(v >> (8 * i) & 255);
  };
  wav += "RIFF";
  put(36 + data, 4);
  wav += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  wav += "data";
  put(data, 4);
  wav.append(data, '\0');
  return wav;
}

// A small game's sources that lint passes: every name its scripts use is there, every
// label is jumped to and every script reached. A case adds lines to _start.S after these.
constexpr const char *kCleanStart =
    "@BG BG01,0\n"               // 1
    "@BG #NIGHT,0\n"             // 2
    "@SPR GIRL,#GIRL_SMILE,1\n"  // 3
    "@CV HELLO\n"                // 4
    "@SE BELL\n"                 // 5
    "@MUSIC 1\n"                 // 6
    "@CALL other:near\n"         // 7
    "@GO on\n"                   // 8
    ":on\n"                      // 9
    "@CLICKMAP TOWN\n"           // 10
    "{\n"                        // 11
    "<here\n"                    // 12
    "}\n"                        // 13
    "@OVR S0008,0\n"             // 14
    "@BG S000,0\n";              // 15

class LintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src_.Write("config.ini", "[screen]\npreset = 0\n");
    src_.Write("scripts/_DEF.S", "// definitions\n");
    src_.Write("scripts/other.S", ":near\n!S1=1\n@RETURN\n");
    src_.Write("scripts/_bgset.S", "#RULE_BG2\n#NIGHT\nBG01\nBG01,10,10\n");
    src_.Write("scripts/_sprset.S", "#RULE_SPR2\n#GIRL_SMILE\nGIRL\n");
    src_.Write("scripts/_MAP.S", "#RULE_MAP_OLD\n:TOWN\nGRA:BG01:BG01\n*,0,0,100,100\n");
    src_.Write("voices/HELLO.ogg", "not read by lint");
    src_.Write("effects/BELL.ogg", "not read by lint");
    src_.Write("music/M01.wav", SilentWav());
    std::filesystem::create_directories(src_ / "pictures");
    // The background fills the 640x480 screen; the sprite need not.
    ASSERT_TRUE(
        WritePng((src_ / "pictures" / "BG01.png").string(), MakeFlatPicture(640, 480, 0xFF336699)));
    ASSERT_TRUE(
        WritePng((src_ / "pictures" / "GIRL.png").string(), MakeFlatPicture(16, 16, 0xFF996633)));
  }

  void WriteStart(const std::string &more) { src_.Write("scripts/_start.S", kCleanStart + more); }

  std::string Start() const { return (src_ / "scripts" / "_start.S").string(); }

  TempDir src_;
};

TEST_F(LintTest, ACleanGamePasses) {
  WriteStart("");
  ProcessResult r = Tool({"lint", src_.str()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("0 errors, 0 warnings"), std::string::npos) << r.out;
}

// Each line added to the clean game's first script (its line 16) is one error.
TEST_F(LintTest, EachMissingThingIsAnErrorAtItsLine) {
  struct Case {
    const char *line;
    const char *finding;
  };
  const Case cases[] = {
      {"@GO nowhere", "label \"NOWHERE\" not found"},
      {"@BG BG02,0", "picture \"BG02\" not found"},
      {"@CV BYE", "voice \"BYE\" not found (the file \"BYE.ogg\" among the voices)"},
      {"@SE GONG", "sound effect \"GONG\" not found (the file \"GONG.ogg\" among the effects)"},
      {"@JMP other:far",
       "label \"FAR\" not found in script \"OTHER\" (the script would start from its beginning)"},
      {"@CALL elsewhere", "script \"ELSEWHERE\" not found"},
      {"@BG #DAY,0", "background entry \"#DAY\" not found in the definitions (_bgset)"},
      {"@SPR GIRL,#GIRL_FROWN",
       "sprite entry \"#GIRL_FROWN\" not found in the definitions (_sprset)"},
      {"@MUSIC 2", "music track 2 not found (M02.wav among the music)"},
      {"@ANIM OPENING", "movie \"OPENING\" not found"},
      {"@FACE FACE01,0", "picture \"FACE01\" not found"},
      {"@OBJ_SET 0,FLY,1,2,0", "picture \"FLY\" not found"},
      {"@MASK RULE1", "picture \"RULE1\" not found"},
      {"@GRA_ENTRY BG01",
       "picture \"BG01\" is unlocked for the viewer, but the game has no "
       "viewer (_view)"},
      {"@CLICKMAP PARK\n{\n<there\n}", "click map \"PARK\" not found in the maps (_MAP)"},
      {"@BOGUS", "no command of that name: \"BOGUS\""},
  };
  for (const Case &c : cases) {
    WriteStart(std::string(c.line) + "\n");
    ProcessResult r = Tool({"lint", src_.str()});
    EXPECT_EQ(r.exitCode, 1) << c.line;
    EXPECT_EQ(r.err, Start() + ":16: " + c.finding + "\n") << c.line;
  }
}

// What the compiler must accept and a game maker would not have meant: each line added at
// line 16 gives these findings ("w:" marks a warning), and lint fails when one is an error.
TEST_F(LintTest, WhatTheCompilerAcceptsButAMakerWouldNotMeanIsFound) {
  struct Case {
    const char *line;
    std::vector<std::string> findings;
  };
  const Case cases[] = {
      {"@WIN_OPENN 200",
       {"w:\"WIN_OPENN\" is read as WIN_OPEN followed by \"N\": did you mean WIN_OPEN? (write "
        "a blank after it)",
        "WIN_OPEN wants a number for milliseconds, not \"N200\", which reads as 0"}},
      {"@SPRR GIRL",
       {"picture \"RGIRL\" not found",
        "w:\"SPRR\" is read as SPR followed by \"R\": did you mean SPR? (write a blank after "
        "it)"}},
      {"@SELECTT\n{\n<here\n}",
       {"w:\"@SELECTT\" is read as SELECT and a separator \"T\": did you mean SELECT? (write a "
        "blank after it)"}},
      {"@BGG BG01,4", {"no command \"BGG\"; did you mean BG? (@BG picture[,effect])"}},
      {"@BG", {"BG needs a picture name: @BG picture[,effect]"}},
      {"@CHAR 0,GIRL", {"CHAR needs 4 operands, not 2: @CHAR slot,picture,x,y"}},
      {"@SE BELL,2", {"SE takes 1 operand, not 2: @SE sound (the rest is not read)"}},
      {"@SPR GIRL,GIRL,GIRL,GIRL,GIRL,1",
       {"SPR reads 5 fields, the effect among them, not 6: @SPR "
        "picture[,picture,picture,picture,picture][,effect] (the rest is not read)"}},
      {"@MUSIC one", {"MUSIC wants a number for track, not \"ONE\", which reads as 0"}},
      {"@BG BG01,fast", {"BG wants a number for effect, not \"FAST\", which reads as 0"}},
      {"@SLEEP V1",
       {"SLEEP wants a number for milliseconds, not \"V1\", which reads as 0 (a command reads a "
        "number here, not a variable)"}},
      {"@UNTIL VOICE", {"UNTIL waits for CV, SE or both (nothing), not \"VOICE\""}},
      {"@IF V1=1 and V2=2 @GO on", {"\"and\" is not an operator here: write &&"}},
      {"@IF V1 @GO on",
       {"the condition compares nothing, so it counts as false (write V1<>0, or V1=1)"}},
      {"!V1=V1+", {"the expression ends with \"+\": an operand is missing after it"}},
      {"!V1=(V2+1)*2",
       {"\")\" ends the expression, so \"*2\" is not read (parentheses do not group in "
        "expressions)"}},
      {"!V1=V2 3", {"an operator is missing between \"V2\" and \"3\" (they are added)"}},
      {"{",
       {"this \"{\" is never closed: no \"}\" after it ends its block (ブロック { } "
        "がおかしい。)"}},
  };
  for (const Case &c : cases) {
    WriteStart(std::string(c.line) + "\n");
    ProcessResult r = Tool({"lint", src_.str()});
    std::string expected;
    bool error = false;
    for (const std::string &f : c.findings) {
      const bool warning = f.starts_with("w:");
      error |= !warning;
      expected += Start() + ":16: " + (warning ? "warning: " + f.substr(2) : f) + "\n";
    }
    EXPECT_EQ(r.exitCode, error ? 1 : 0) << c.line;
    EXPECT_EQ(r.err, expected) << c.line;
  }
}

// Files the game has and never uses, lists that are not read as lists, and a game whose
// player could never save.
TEST_F(LintTest, WhatTheGameNeverUsesIsFound) {
  WriteStart("@BG TINY,0\n@BG SEAS,0\n");
  src_.Write("scripts/other.S", ":near\n@RETURN\n");
  src_.Write("scripts/_DEF.S", "#NIGHT_BG BG01\n");
  src_.Write("scripts/_MAP.S", "#RULE_ETC\n:TOWN\nGRA:BG01:BG01\n");
  src_.Write("effects/GONG.wav", "a WAV file");
  src_.Write("music/theme.wav", SilentWav());
  src_.Write("pictures/BROKEN.png", "not a PNG file");
  for (const char *name : {"TINY", "SEAS"})
    ASSERT_TRUE(WritePng((src_ / "pictures" / (std::string(name) + ".png")).string(),
                         MakeFlatPicture(320, 240, 0xFF000000)));
  std::filesystem::create_directories(src_ / "pictures" / "people");
  ProcessResult r = Tool({"lint", src_.str()});
  EXPECT_EQ(r.exitCode, 1);
  const std::string expected[] = {
      (src_ / "effects" / "GONG.wav").string() +
          ": warning: the engine plays sound effects as Ogg Vorbis files (GONG.ogg), so this "
          "one is never played; convert it",
      (src_ / "music" / "theme.wav").string() +
          ": warning: MUSIC n plays the track named M01, M02... (MUSIC 1 is M01.wav), so this "
          "one is never played; rename it",
      (src_ / "pictures" / "BROKEN.png").string() +
          ": not a PNG file that can be read: \"hotaru-tool build\" cannot encode it",
      (src_ / "pictures" / "people").string() +
          ": warning: \"hotaru-tool build\" packs only the files of pictures/ itself, so "
          "nothing in this folder is in the game; move its files up",
      (src_ / "scripts" / "_DEF.S").string() +
          ":1: warning: the first line of _DEF is never read as a definition (they start on "
          "line 2): make line 1 a comment",
      (src_ / "scripts" / "_MAP.S").string() +
          ":1: the first line must be #RULE_MAP_OLD: without it _MAP is compiled as a script "
          "and the engine finds none of its click maps",
      Start() +
          ": warning: no script sets S1 (!S1=1 at the start of the story), so the "
          "player can never save: the engine offers saving only while S1 is 1",
      Start() +
          ":16: warning: background \"TINY\" is 320x240, smaller than the 640x480 "
          "screen: the rest of the screen shows black",
      Start() +
          ":17: warning: a background named S and three or four more characters is a "
          "colour, so the picture \"SEAS\" is never shown this way: rename it",
  };
  for (const std::string &finding : expected)
    EXPECT_NE(r.err.find(finding + "\n"), std::string::npos) << finding << "\n" << r.err;
}

TEST_F(LintTest, WarningsAloneDoNotFail) {
  // Half-width letters in message text are not shown; inline codes and player names are
  // not text, and the staff roll shows them.
  WriteStart(":unused\n[W 100]$0\x82\xA0 and more\n@ROLLMODE 1,640,600,40\nRoll line\n");
  src_.Write("scripts/lost.S", "@RETURN\n");
  ProcessResult r = Tool({"lint", src_.str()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, Start() +
                       ":16: warning: label \"unused\" is never jumped to (no GO, JMP, "
                       "CHAIN or CALL names it)\n" +
                       Start() +
                       ":17: warning: message text shows full-width characters only: \"and "
                       "more\" is not shown (write it full-width, or set [text] layout = "
                       "proportional in config.ini to show every character)\n" +
                       (src_ / "scripts" / "lost.S").string() +
                       ":1: warning: script \"LOST\" is never reached: no JMP, CHAIN or CALL "
                       "from _start on leads to it\n");
}

TEST_F(LintTest, AGameWithoutAFirstScriptFails) {
  ProcessResult r = Tool({"lint", src_.str()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find((src_ / "scripts").string() +
                       ": the game has no script _start, which the engine runs first\n"),
            std::string::npos)
      << r.err;
}

TEST_F(LintTest, DefinitionsAreCheckedAtTheirLines) {
  WriteStart("");
  std::string sprites = "#RULE_SPR2\n{\n";
  for (int i = 0; i <= 100; ++i) sprites += "BODY:B" + std::to_string(i) + ":GIRL\n";
  sprites += "PARTS:X:NOSE\n}\n#GIRL_SMILE\nGIRL\n";
  src_.Write("scripts/_sprset.S", sprites);
  ProcessResult r = Tool({"lint", src_.str()});
  EXPECT_EQ(r.exitCode, 1);
  const std::string file = (src_ / "scripts" / "_sprset.S").string();
  // The 101st body is line 103; the part's picture, on line 104, is missing for every body.
  EXPECT_NE(r.err.find(file + ":103: the block holds more than 100 bodies, 300 faces or 300 "
                              "parts of a kind; left out: \"BODY:B100:GIRL\"\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(file + ":104: picture \"NOSE\" not found\n"), std::string::npos) << r.err;
}

// The built game says the same, pointing into its script archive.
TEST_F(LintTest, ABuiltGameIsCheckedFromItsArchives) {
  WriteStart("@GO nowhere\n@CV BYE\n");
  TempDir game;
  ProcessResult built = Tool({"build", src_.str(), game.str()});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  ProcessResult r = Tool({"lint", game.str()});
  EXPECT_EQ(r.exitCode, 1);
  const std::string archive = (game / "kd_scr.ktd").string();
  EXPECT_EQ(r.err, archive + "/_start:16: label \"NOWHERE\" not found\n" + archive +
                       "/_start:17: voice \"BYE\" not found (the file \"BYE.ogg\" among the "
                       "voices)\n");
}

TEST(LintDemo, TheDemoLintsClean) {
  const std::string demo = std::string(HOTARU_BINARY_DIR) + "/demo";
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"lint", "--utf8", demo + "/src"}, {"lint", demo + "/game"}}) {
    ProcessResult r = Tool(args);
    EXPECT_EQ(r.exitCode, 0) << args.back() << "\n" << r.err;
    EXPECT_EQ(r.err, "") << args.back();
  }
}

TEST(LintArguments, UnusableArgumentsExitWithTwo) {
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"lint"}, {"lint", "a", "b"}, {"lint", "--fast", "a"}}) {
    ProcessResult r = Tool(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err, "");
  }
}

}  // namespace
}  // namespace hotaru
