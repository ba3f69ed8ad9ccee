// hotaru-tool's archive and picture commands, run as a game maker runs them.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/archive_writer.h"
#include "authoring/picture_encoder.h"
#include "authoring/sample_pictures.h"
#include "base/bytes.h"
#include "platform/png_file.h"
#include "resources/archive_format.h"
#include "resources/picture_codec.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Runs hotaru-tool as a separate process through the shell and judges it by exit status, output
// and the files it leaves. A test puts its inputs into the fixture's temporary folder, Run quotes
// the arguments and captures both streams there, and the results are read back with the project's
// own archive and picture readers. GoogleTest builds a new fixture for each test, so no files pass
// from one test to the next. Within a test each Run overwrites the captured streams, which is why
// the result carries its own copies of them.
struct ToolRun {
  // Stays -1 unless the shell exited normally, so it cannot be mistaken for the 0, 1 or 2 that the
  // tests expect.
  int status = -1;
  std::string out;
  std::string err;
};

// Nothing can be escaped inside single quotes in sh, so a quote in the text closes the string,
// adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty string becomes '' and
// so still counts as an argument.
std::string Quote(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class ToolTest : public ::testing::Test {
 protected:
  // Blocks until the tool has ended, so both files are complete when they are read. The
  // redirections truncate the files, so nothing from an earlier run remains in them.
  ToolRun Run(const std::vector<std::string> &args) {
    std::string cmd = Quote(HOTARU_TOOL_BIN);
    for (const std::string &a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(Path("stdout.txt")) + " 2>" + Quote(Path("stderr.txt"));
    int rc = std::system(cmd.c_str());
    ToolRun run;
    // std::system returns a wait status, not an exit code, so the code has to be extracted. The
    // shell itself reports 127 for a program it cannot find, which matches none of the expected
    // values.
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.out = dir_.Read("stdout.txt");
    run.err = dir_.Read("stderr.txt");
    return run;
  }

  // The command runs in the test program's working directory, so a file meant for the temporary
  // folder has to be named through this.
  std::string Path(const std::string &name) const { return (dir_ / name).string(); }

  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
  // calling test carries on.
  void WritePicturePng(const std::string &name, const Image &image) {
    ASSERT_TRUE(WritePng(Path(name), image));
  }

  // A compiled script as the compiler writes it: the header's payload size matches the
  // file, and the source line count sits at offset 12.
  void WriteCompiled(const std::string &name, uint16_t lines) {
    // A 16-byte header and 5 bytes of payload; the zero fill covers every field not set below.
    // Changing the payload length means changing the 5 in both writes that follow.
    Bytes file(16 + 5, 0);
    WriteLE32(file.data(), 5);
    WriteLE32(file.data() + 4, 5);
    WriteLE16(file.data() + 12, lines);
    dir_.Write(name, file);
  }

  // EXPECT is used because ASSERT cannot appear in a function that returns a value. A table that
  // cannot be read becomes an empty one, so an ASSERT on the record count can then stop the test
  // before it indexes.
  ArchiveTable Table(const std::string &name, ArchiveKind kind) {
    std::optional<ArchiveTable> t = ReadArchiveTable(Path(name), kind);
    EXPECT_TRUE(t) << name;
    return t.value_or(ArchiveTable{});
  }

  test::TempDir dir_;
};

// The command names come from the tool's own overview, so a newly listed command is covered
// without changing this test. If the overview lacks "commands:", find gives npos and substr
// throws, which also fails the test.
TEST_F(ToolTest, EveryCommandExplainsItself) {
  ToolRun overview = Run({"--help"});
  EXPECT_EQ(overview.status, 0);
  // Every command the overview lists answers --help with its own usage.
  std::istringstream lines(overview.out.substr(overview.out.find("commands:")));
  std::vector<std::string> commands;
  // A command line is indented by two spaces and its name runs to the next space: in "  pack  ..."
  // that space is at index 6, so 6 - 2 = 4 characters are taken. A more deeply indented line would
  // yield an empty name.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("  ", 0) == 0) commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  // Without this check, a list that parsed to nothing would let the loop below pass without
  // testing a single command.
  for (const char *expected : {"pack", "list", "unpack", "picture", "config"})
    EXPECT_NE(std::find(commands.begin(), commands.end(), expected), commands.end()) << expected;
  for (const std::string &command : commands) {
    ToolRun help = Run({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(help.out.rfind("usage: hotaru-tool " + command, 0), 0u) << help.out;
  }
}

// Status 2 means the command line itself is wrong, while 1 is for a well-formed command that fails
// on its files. The test creates none of the inputs it names, so getting 2 also shows that the
// arguments are judged before the files are.
TEST_F(ToolTest, BadArgumentsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"pack"},
      {"pack", "--kind", "picture", "out.ktd"},
      {"pack", "out.ktd", "a.png"},
      {"pack", "--kind", "pictures", "out.ktd", "a.png"},
      {"pack", "--kind"},
      {"pack", "--kind", "script", "--read-mark-start", "x", "out.ktd", "a.cmp"},
      {"pack", "--kind", "script", "--read-mark-start", "-1", "out.ktd", "a.cmp"},
      {"pack", "--kind", "picture", "--fast", "out.ktd", "a.png"},
      {"list"},
      {"list", "a.ktd", "b.ktd"},
      {"list", "--kind", "zip", "a.ktd"},
      {"unpack", "a.ktd"},
      {"picture"},
      {"picture", "encode", "in.png"},
      {"picture", "resize", "in.png", "out"},
  };
  for (const auto &args : cases) {
    ToolRun run = Run(args);
    // The first case has no args[0] to print, hence the placeholder. The argument count helps to
    // tell the many pack cases apart.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "(none)" : args[0]) << " " << args.size();
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_FALSE(fs::exists(dir_ / "out.ktd"));
}

// The tool's encoder is checked with the library's decoder before the tool's decoder gets the same
// file, so a failure shows which direction broke. Pixels must match exactly, as the format is
// lossless.
TEST_F(ToolTest, PictureEncodeAndDecodeRoundTrip) {
  Image character = MakeCharacterPicture(96, 128, 4);
  WritePicturePng("chara.png", character);
  ToolRun enc = Run({"picture", "encode", Path("chara.png"), Path("chara.pic")});
  ASSERT_EQ(enc.status, 0) << enc.err;
  std::string encoded = dir_.Read("chara.pic");
  std::optional<Image> decoded = DecodePicture(Bytes(encoded.begin(), encoded.end()));
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->pixels == character.pixels);

  ToolRun dec = Run({"picture", "decode", Path("chara.pic"), Path("back.png")});
  ASSERT_EQ(dec.status, 0) << dec.err;
  std::optional<Image> back = ReadPng(Path("back.png"));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->pixels == character.pixels);

  // Failures name the file at fault.
  dir_.Write("not.png", std::string("plain text"));
  // Each row pairs a command with the path its message must contain. The last row has a good input
  // and an output folder that does not exist, so there the output is the one to be named.
  const std::pair<std::vector<std::string>, std::string> failing[] = {
      {{"picture", "encode", Path("missing.png"), Path("x.pic")}, Path("missing.png")},
      {{"picture", "encode", Path("not.png"), Path("x.pic")}, Path("not.png")},
      {{"picture", "decode", Path("not.png"), Path("x.png")}, Path("not.png")},
      {{"picture", "decode", Path("chara.pic"), Path("no/such/folder/x.png")},
       Path("no/such/folder/x.png")},
  };
  for (const auto &[args, named] : failing) {
    ToolRun run = Run(args);
    EXPECT_EQ(run.status, 1) << named;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
  }
}

TEST_F(ToolTest, PicturesPackListUnpackAndPackAgain) {
  WritePicturePng("BG01.png", MakeBackgroundPicture(64, 48, 1));
  WritePicturePng("chara_a.png", MakeCharacterPicture(40, 60, 2));
  // An already encoded picture is accepted beside PNG files in the same pack command.
  dir_.Write("ready.pic", EncodePicture(MakeFlatPicture(8, 8, 0xFF00FF00)));
  ToolRun pack = Run({"pack", "--kind", "picture", Path("kd_gra.ktd"), Path("BG01.png"),
                      Path("chara_a.png"), Path("ready.pic")});
  ASSERT_EQ(pack.status, 0) << pack.err;

  ArchiveTable t = Table("kd_gra.ktd", ArchiveKind::kPicture);
  ASSERT_EQ(t.records.size(), 3u);
  // The record name is the file name without its extension. rawName keeps the letter case as
  // given, while name is the upper-case form.
  EXPECT_EQ(t.records[0].rawName, "BG01");
  EXPECT_EQ(t.records[1].rawName, "chara_a");
  EXPECT_EQ(t.records[1].name, "CHARA_A");
  EXPECT_EQ(t.records[2].rawName, "ready");

  ToolRun list = Run({"list", Path("kd_gra.ktd")});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("picture archive, 3 records"), std::string::npos) << list.out;
  for (const ArchiveRecord &r : t.records) {
    std::string line = r.rawName;
    EXPECT_NE(list.out.find(r.rawName), std::string::npos);
    // The leading space and the newline pin the offset as a whole number at the end of a line, so
    // 16 is not found inside 116.
    EXPECT_NE(list.out.find(" " + std::to_string(r.offset) + "\n"), std::string::npos);
  }

  ToolRun unpack = Run({"unpack", Path("kd_gra.ktd"), Path("out")});
  ASSERT_EQ(unpack.status, 0) << unpack.err;
  std::string bg = dir_.Read("out/BG01.pic");
  std::optional<Image> bgImage = DecodePicture(Bytes(bg.begin(), bg.end()));
  ASSERT_TRUE(bgImage);
  EXPECT_TRUE(bgImage->pixels == MakeBackgroundPicture(64, 48, 1).pixels);

  ToolRun again = Run({"pack", "--kind", "picture", Path("again.ktd"), Path("out/BG01.pic"),
                       Path("out/chara_a.pic"), Path("out/ready.pic")});
  ASSERT_EQ(again.status, 0) << again.err;
  // Unpacking gives the encoded entries, and they are packed again in the same order, so the
  // archives must agree byte for byte. A changed name or a re-encoded picture would show up here.
  EXPECT_EQ(dir_.Read("again.ktd"), dir_.Read("kd_gra.ktd"));
}

TEST_F(ToolTest, ScriptArchivesSumTheSourceLineCounts) {
  WriteCompiled("_start.CMP", 10);
  WriteCompiled("scene01.CMP", 25);
  WriteCompiled("scene02.CMP", 7);
  const std::vector<std::string> files = {Path("_start.CMP"), Path("scene01.CMP"),
                                          Path("scene02.CMP")};
  std::vector<std::string> args = {"pack", "--kind", "script", Path("kd_scr.ktd")};
  args.insert(args.end(), files.begin(), files.end());
  ASSERT_EQ(Run(args).status, 0);
  ArchiveTable t = Table("kd_scr.ktd", ArchiveKind::kScript);
  ASSERT_EQ(t.records.size(), 3u);
  // Each base is the sum of the line counts before it: 0, then 10, then 10 + 25 = 35. The last
  // script's 7 lines enter no base.
  EXPECT_EQ(t.records[0].readMarkBase, 0u);
  EXPECT_EQ(t.records[1].readMarkBase, 10u);
  EXPECT_EQ(t.records[2].readMarkBase, 35u);
  EXPECT_EQ(t.records[2].name, "SCENE02");

  args = {"pack", "--kind", "script", "--read-mark-start", "100", Path("patch.ktd")};
  // Reversing the files shows that the sum follows argument order and begins at the given start:
  // 100, 100 + 7 = 107, 107 + 25 = 132.
  args.insert(args.end(), files.rbegin(), files.rend());
  ASSERT_EQ(Run(args).status, 0);
  t = Table("patch.ktd", ArchiveKind::kScript);
  EXPECT_EQ(t.records[0].readMarkBase, 100u);
  EXPECT_EQ(t.records[1].readMarkBase, 107u);
  EXPECT_EQ(t.records[2].readMarkBase, 132u);
}

TEST_F(ToolTest, AppendArchivesTypeEachFile) {
  WriteCompiled("a.cmp", 12);
  WritePicturePng("b.png", MakeFlatPicture(4, 4, 0x80112233));
  // The explicit length keeps the bytes after the embedded zero, at which a plain C string would
  // end. The movie bytes below start with a zero and would otherwise give an empty file.
  dir_.Write("c.ogg", std::string("OggS\0rest", 9));
  dir_.Write("d.mpg", std::string("\0\0\1\xBA", 4));
  dir_.Write("e.pic", EncodePicture(MakeFlatPicture(2, 2, 0xFF000000)));
  WriteCompiled("f.cmp", 3);
  ToolRun run = Run({"pack", "--kind", "append", Path("kd_apnd1.ktd"), Path("a.cmp"), Path("b.png"),
                     Path("c.ogg"), Path("d.mpg"), Path("e.pic"), Path("f.cmp")});
  ASSERT_EQ(run.status, 0) << run.err;
  ArchiveTable t = Table("kd_apnd1.ktd", ArchiveKind::kAppend);
  ASSERT_EQ(t.records.size(), 6u);
  const uint8_t types[] = {kAppendScript, kAppendPicture, kAppendOgg,
                           kAppendMovie,  kAppendPicture, kAppendScript};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(t.records[i].entryType, types[i]) << i;
  // Only scripts add to the running sum: a.cmp contributes 12 lines and the four files between
  // contribute none.
  EXPECT_EQ(t.records[5].readMarkBase, 12u);

  ToolRun list = Run({"list", Path("kd_apnd1.ktd")});
  EXPECT_NE(list.out.find("append archive"), std::string::npos);

  ASSERT_EQ(Run({"unpack", Path("kd_apnd1.ktd"), Path("out")}).status, 0);
  // b.png comes back as b.pic, because the archive holds the encoded picture and not the PNG.
  for (const char *name : {"a.cmp", "b.pic", "c.ogg", "d.mpg", "e.pic", "f.cmp"})
    EXPECT_TRUE(fs::exists(dir_ / "out" / name)) << name;
}

TEST_F(ToolTest, FolderArchivesKeepExtensions) {
  dir_.Write("v0001.ogg", std::string("OggS voice"));
  dir_.Write("Door.WAV", std::string("RIFF effect"));
  ASSERT_EQ(
      Run({"pack", "--kind", "folder", Path("kd_se.ktd"), Path("v0001.ogg"), Path("Door.WAV")})
          .status,
      0);
  ArchiveTable t = Table("kd_se.ktd", ArchiveKind::kFolder);
  ASSERT_EQ(t.records.size(), 2u);
  // Unlike in picture archives, the extension is part of the record name here, and it is
  // upper-cased in name along with the rest.
  EXPECT_EQ(t.records[0].rawName, "v0001.ogg");
  EXPECT_EQ(t.records[1].name, "DOOR.WAV");
  ASSERT_EQ(Run({"unpack", Path("kd_se.ktd"), Path("out")}).status, 0);
  EXPECT_EQ(dir_.Read("out/Door.WAV"), "RIFF effect");
}

TEST_F(ToolTest, PackRefusesFilesThatDoNotFit) {
  // These two differ in letter case and extension, so both can exist on any file system, yet they
  // claim the same record name once case is ignored.
  WritePicturePng("bg01.png", MakeFlatPicture(2, 2, 0xFF000000));
  dir_.Write("BG01.pic", EncodePicture(MakeFlatPicture(2, 2, 0xFF000000)));
  dir_.Write("text.txt", std::string("hello"));
  // The extension says JPEG but the content starts like a GIF, so the jpeg kind has to look at the
  // bytes to refuse it.
  dir_.Write("fake.jpg", std::string("GIF89a"));
  WriteCompiled("s.cmp", 1);
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> named;  // what the message must name
  } cases[] = {
      {{"pack", "--kind", "picture", Path("o.ktd"), Path("bg01.png"), Path("BG01.pic")},
       {Path("BG01.pic"), Path("bg01.png"), "already taken"}},
      {{"pack", "--kind", "picture", Path("o.ktd"), Path("missing.png")}, {Path("missing.png")}},
      {{"pack", "--kind", "picture", Path("o.ktd"), Path("text.txt")}, {Path("text.txt")}},
      {{"pack", "--kind", "script", Path("o.ktd"), Path("bg01.png")},
       {Path("bg01.png"), "compiled"}},
      {{"pack", "--kind", "append", Path("o.ktd"), Path("s.cmp"), Path("text.txt")},
       {Path("text.txt")}},
      {{"pack", "--kind", "jpeg", Path("o.ktd"), Path("fake.jpg")}, {Path("fake.jpg"), "JPEG"}},
      {{"pack", "--kind", "ogg", Path("o.ktd"), Path("text.txt")}, {Path("text.txt"), "Ogg"}},
      {{"pack", "--kind", "picture", Path("no/such/dir/o.ktd"), Path("bg01.png")},
       {Path("no/such/dir/o.ktd")}},
      {{"list", Path("text.txt")}, {Path("text.txt")}},
      {{"list", "--kind", "script", Path("BG01.pic")}, {Path("BG01.pic")}},
      {{"unpack", Path("missing.ktd"), Path("out")}, {Path("missing.ktd")}},
  };
  for (const Case &c : cases) {
    ToolRun run = Run(c.args);
    EXPECT_EQ(run.status, 1) << c.args[c.args.size() - 1];
    for (const std::string &n : c.named) EXPECT_NE(run.err.find(n), std::string::npos) << run.err;
  }
  // No refused pack may leave an archive behind, not even the append case, where the first file is
  // acceptable and only the second is not.
  EXPECT_FALSE(fs::exists(dir_ / "o.ktd"));
}

// The archive is built directly with the library, since pack takes record names from real files
// and could not produce names such as these.
TEST_F(ToolTest, UnpackWritesOnlyPlainNamesInsideTheFolder) {
  std::vector<ArchiveInput> inputs;
  // Each entry's single byte is its own index, because size() is read before the push. The content
  // therefore tells which record a file came from.
  for (const char *name : {"../escape", "sub/dir/name", "..", "ctl\x01x", "a/X", "b/X", "ok"})
    inputs.push_back({name, Bytes{static_cast<uint8_t>(inputs.size())}});
  std::optional<Bytes> archive = BuildArchive(ArchiveKind::kPicture, inputs);
  ASSERT_TRUE(archive);
  // The output folder sits one level below game, so an entry that followed "../" would land in
  // game and appear in the listing.
  fs::create_directories(dir_ / "game");
  dir_.Write("game/evil.ktd", *archive);
  ToolRun run = Run({"unpack", Path("game/evil.ktd"), Path("game/out")});
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<std::string> files;
  for (const auto &e : fs::recursive_directory_iterator(dir_ / "game"))
    files.push_back(fs::relative(e.path(), dir_.path()).string());
  // Directory iteration has no fixed order, so the list is sorted before it is compared.
  std::sort(files.begin(), files.end());
  // Only the last path component survives, control characters are dropped, and ".." falls back to
  // entry2, after its index. a/X and b/X both reduce to X, so the later one gets the suffix ~2.
  EXPECT_EQ(files, (std::vector<std::string>{"game/evil.ktd", "game/out", "game/out/X.pic",
                                             "game/out/X~2.pic", "game/out/ctlx.pic",
                                             "game/out/entry2.pic", "game/out/escape.pic",
                                             "game/out/name.pic", "game/out/ok.pic"}));
  // Byte 5 is the index of b/X, which proves that the second X was renamed and did not overwrite
  // the first.
  EXPECT_EQ(dir_.Read("game/out/X~2.pic"), std::string(1, '\5'));
}

}  // namespace
}  // namespace hotaru
