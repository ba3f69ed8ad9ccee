// The character and background definitions: blocks of bodies, faces and parts expanded
// into GRA entries, plain entries, comments, prefixes, capacities, the entry names, and the
// definition scripts of a game read at start-up.

#include "graphics/definitions.h"
#include "graphics/picture_loading.h"
#include "script/compiler/script_compiler.h"
#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

using Lines = std::vector<std::string>;

// Runs definition scripts through the expansion and compares the whole resulting list, so the
// order of entries counts as much as their content. Some tests hand the lines straight to Expand,
// while the start-up tests install archives, run expandDefinitions and then read the lists and
// entry names it leaves in the graphics state. Picture look-ups and the drawing of sprites and
// backgrounds resolve "#" names through that state, so one test goes on to the pixels. Installing
// has to come before expanding, and expanding before an entry is asked for.
class DefinitionTest : public SceneTest {
 protected:
  Lines Expand(const Lines &lines) { return ExpandDefinitionLines(e(), lines); }
};

TEST_F(DefinitionTest, BlocksExpandIntoEveryCombination) {
  struct Case {
    const char *what;
    Lines text;  // the first line is the section marker, never read
    Lines entries;
  };
  // An entry's name is "#", the name prefix and the keys of its items, and the file prefix goes
  // before each file: "PREFIX:A_:CH/" with B1, F2 and P2 gives "#A_B1F2P2", then "CH/BODY01",
  // "CH/FACE02,0,-20" and "CH/P02,3,4". A part without a file adds no line when the block has
  // faces, but an empty line when it has none. A line holding "//" is dropped whole, not cut at
  // the remark, which is why PIC and body A are absent from the comment case.
  const Case cases[] = {
      {"one body, two faces, three parts: six entries, faces varying slowest",
       {"#RULE_SPR2", "PREFIX:A_:CH/", "{", "BODY:B1:BODY01", "FACE:F1:FACE01",
        "FACE:F2:FACE02:0:-20", "PARTS:P1:P01", "PARTS:P2:P02:3:4", "PARTS:P3:", "}"},
       {"#A_B1F1P1", "CH/BODY01", "CH/FACE01",       "CH/P01",      //
        "#A_B1F1P2", "CH/BODY01", "CH/FACE01",       "CH/P02,3,4",  //
        "#A_B1F1P3", "CH/BODY01", "CH/FACE01",                      //
        "#A_B1F2P1", "CH/BODY01", "CH/FACE02,0,-20", "CH/P01",      //
        "#A_B1F2P2", "CH/BODY01", "CH/FACE02,0,-20", "CH/P02,3,4",
        "#A_B1F2P3", "CH/BODY01", "CH/FACE02,0,-20"}},
      {"offsets 0, 0 are left out, 0, -20 are written",
       {"", "{", "BODY:A:A01:0:0", "BODY:B:A01:0:-20", "PARTS:X:X1", "}"},
       {"#AX", "A01", "X1", "#BX", "A01,0,-20", "X1"}},
      {"without faces every part makes an entry, even one without a file",
       {"", "{", "BODY:A:A01", "PARTS:X:", "PARTS:Y:Y1", "PARTS2:Q:Q1", "}"},
       {"#AX", "A01", "", "#AY", "A01", "Y1"}},
      {"second parts nest inside the parts",
       {"", "{", "BODY:A:A01", "FACE:F:F1", "PARTS:X:X1", "PARTS2:Q:Q1", "PARTS2:R:", "}"},
       {"#AFXQ", "A01", "F1", "X1", "Q1", "#AFXR", "A01", "F1", "X1"}},
      {"a body alone makes nothing", {"", "{", "BODY:A:A01", "}"}, {}},
      {"plain lines outside blocks are taken as they are, upper-cased",
       {"#first line", "#bg1", "sky,10,20", "{", "inside", "BODY:A:A01", "PARTS:X:X1", "}", "#End"},
       {"#BG1", "SKY,10,20", "#AX", "A01", "X1", "#END"}},
      {"comments and empty lines",
       {"", "; a remark", "", "#E1", "PIC // a note", "PIC2", "{", "BODY:A:A01 // B", "BODY:B:B01",
        "PARTS:X:X1", "}"},
       {"#E1", "PIC2", "#BX", "B01", "X1"}},
      {"a prefix holds for the following blocks, items only within their block",
       {"", "PREFIX:P:F_", "BODY:OUT:OUT", "{", "BODY:A:A", "PARTS:X:X", "}", "{", "PARTS:Y:Y", "}",
        "{", "BODY:B:B", "PARTS:Z:Z", "}", "PREFIX::", "{", "BODY:C:C", "PARTS:Z:Z", "}"},
       {"#PAX", "F_A", "F_X", "#PBZ", "F_B", "F_Z", "#CZ", "C", "Z"}},
  };
  for (const Case &c : cases) EXPECT_EQ(Expand(c.text), c.entries) << c.what;
}

TEST_F(DefinitionTest, ItemsBeyondABlocksCapacityAreReportedAndLeftOut) {
  Lines text = {"", "{"};
  // The loop runs up to and including the capacity, so it adds exactly one body too many. Keys
  // count from 0, which makes BODY:100 the surplus one and BODY:99 the last that fits.
  for (size_t i = 0; i <= kMaxBlockBodies; ++i) text.push_back("BODY:" + std::to_string(i) + ":B");
  text.insert(text.end(), {"PARTS:X:X", "}"});
  Lines out;
  const std::string report = Reported([&] { out = Expand(text); });
  // Each entry takes three lines (name, body, part), so 100 bodies with one part give 300 lines,
  // and the last entry's name stands at index 297.
  EXPECT_EQ(out.size(), 3 * kMaxBlockBodies);
  EXPECT_EQ(out[3 * (kMaxBlockBodies - 1)], "#99X");
  EXPECT_NE(report.find("BODY:100:B"), std::string::npos) << report;
  EXPECT_EQ(report.find("BODY:99:B"), std::string::npos) << report;

  text = {"", "{", "BODY:A:A"};
  // Only the faces exceed their capacity here; the parts fill theirs exactly. The surplus face
  // must be reported even though the expansion then runs into the limit on the whole list.
  for (size_t i = 0; i <= kMaxBlockFaces; ++i) text.push_back("FACE:" + std::to_string(i) + ":F");
  for (size_t i = 0; i < kMaxBlockParts; ++i) text.push_back("PARTS:" + std::to_string(i) + ":P");
  for (size_t i = 0; i < 20; ++i) text.push_back("PARTS2:" + std::to_string(i) + ":Q");
  text.push_back("}");
  const std::string full = Reported([&] { out = Expand(text); });
  EXPECT_LE(out.size(), kMaxDefinitionLines) << "300 x 300 x 20 entries would not fit";
  // An entry of this block has five lines: name, body, face, part and second part. A list filled
  // with whole entries can therefore end at most four lines short of the limit.
  EXPECT_GT(out.size(), kMaxDefinitionLines - 5);
  EXPECT_NE(full.find("FACE:300:F"), std::string::npos);
}

TEST_F(DefinitionTest, EntryNamesStopAtTheEndLine) {
  // The marker does not limit where names are taken from: entries before and after it count alike,
  // up to "#END". It only says which lines to leave out, and it matches as a prefix, so
  // "#RULE_SPR" also removes "#RULE_SPR2", while the other kind's marker is listed like an
  // ordinary name.
  const Lines list = {"#RULE_SPR", "#A", "A01", "#RULE_SPR2", "#B", "#RULE_BG", "#END", "#C"};
  EXPECT_EQ(DefinitionEntryNames(list, "#RULE_SPR"), (Lines{"#A", "#B", "#RULE_BG"}));
  EXPECT_EQ(DefinitionEntryNames(list, "#RULE_BG"), (Lines{"#RULE_SPR", "#A", "#RULE_SPR2", "#B"}));
}

// The definition scripts of a game, compiled as the game ships them.
ArchiveInput DefinitionScript(const char *name, std::string_view source) {
  CompileOutput out = CompileSource(source, {}, CompileModes{});
  return {name, WriteCompiledFile(out.script), 0, 0};
}

TEST_F(DefinitionTest, StartUpReadsTheGamesDefinitionScripts) {
  // The sources are in lower case on purpose, since the lists below must come out upper-cased to
  // match the picture names.
  Install(
      {Picture("BODY01", 20, 40, 0xFF0000FF), Picture("FACE01", 6, 4, 0xFFFFFFFF),
       Picture("SKY", kScreenWidth, kScreenHeight, 0xFF00FFFF)},
      {DefinitionScript("_sprset",
                        "#RULE_SPR2\nprefix:girl_:\n{\nbody:a:body01\nface:smile:face01:7:3\n}\n"
                        "#END\n#LATER\nFACE01\n"),
       DefinitionScript("_bgset", "#RULE_BG2\n#morning\nsky\n")});
  expandDefinitions(e());
  // Lines after "#END" stay in the list, but the entry names stop there, so "#LATER" is missing
  // from the names checked next.
  EXPECT_EQ(g().spriteGraList,
            (Lines{"#GIRL_ASMILE", "BODY01", "FACE01,7,3", "#END", "#LATER", "FACE01"}));
  EXPECT_EQ(g().spriteEntryNames, (Lines{"#GIRL_ASMILE"}));
  EXPECT_EQ(g().bgGraList, (Lines{"#MORNING", "SKY"}));
  EXPECT_EQ(g().bgEntryNames, (Lines{"#MORNING"}));
  EXPECT_TRUE(PictureExists(e(), "#girl_asmile"));
  EXPECT_TRUE(PictureExists(e(), "#MORNING"));
  // "#GIRL_A" is only the prefix and the body's key; no entry is made for a body without its face.
  EXPECT_FALSE(PictureExists(e(), "#GIRL_A"));

  const std::string names[] = {"#GIRL_ASMILE"};
  ShowSprites(e(), -1, names);
  ShowBackground(e(), "#MORNING", -1, true);
  DrawScene();
  // The body's top left corner is at (70, 80), so the 6 x 4 face at offsets (7, 3) begins at (77,
  // 83). The next two checks take the body's own corner and a point outside the sprite, where the
  // background shows.
  EXPECT_EQ(ScreenPixel(70 + 7, 80 + 3), 0xFFFFFFu) << "the face at its offsets on the body";
  EXPECT_EQ(ScreenPixel(70, 80), 0x0000FFu);
  EXPECT_EQ(ScreenPixel(0, 0), 0x00FFFFu);
}

TEST_F(DefinitionTest, AGameWithoutDefinitionsHasNoEntries) {
  Install({});
  // With no definition scripts installed, expanding must still run through and leave the lists
  // empty.
  expandDefinitions(e());
  EXPECT_TRUE(g().spriteGraList.empty());
  EXPECT_TRUE(g().bgEntryNames.empty());
  EXPECT_FALSE(PictureExists(e(), "#ANY"));
}

}  // namespace
}  // namespace hotaru::test
