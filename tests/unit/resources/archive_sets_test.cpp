// The archive sets of a game: which archives open, the lookup orders across them, media
// extraction, and archives that are damaged.

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/archive_writer.h"
#include "authoring/picture_encoder.h"
#include "graphics/picture_loading.h"
#include "resources/archives.h"
#include "resources/served_files.h"
#include "sound/sound.h"
#include "support/headless_engine.h"
#include "support/jpeg_maker.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::HeadlessEngine;
using test::TempDir;
using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

// A one-pixel picture of the engine's format in the given colour.
Bytes Picture(uint32_t argb) {
  Image image = Image::Make32(1, 1);
  image.SetPixel(0, 0, argb);
  return EncodePicture(image);
}

class ArchiveSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.platform().files.SetCurrentDir(dir.str());
    Write("kd_scr.ktd", ArchiveKind::kScript, {{"_start", Text("main"), 0, 0}});
    Write("kd_gra.ktd", ArchiveKind::kPicture, {{"bg01", Picture(0xFF0000FF), 0, 0}});
  }
  void Write(const std::string &file, ArchiveKind kind, std::vector<ArchiveInput> entries,
             const TempDir *where = nullptr) {
    std::optional<Bytes> bytes = BuildArchive(kind, entries);
    ASSERT_TRUE(bytes) << file;
    (where ? *where : dir).Write(file, *bytes);
  }
  std::string ScriptBytes(std::string_view name) {
    std::optional<ScriptLocation> at = FindScript(e(), name);
    if (!at) return "(none)";
    std::optional<Bytes> bytes = ReadArchiveEntry(at->path, at->offset, at->size);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(unreadable)";
  }
  // The colour of the picture's first pixel, 0 when it does not load.
  uint32_t PictureColour(std::string_view name) {
    int handle = LoadPicture(e(), name);
    if (handle < 0) return 0;
    uint32_t colour = e().platform.softImages.Get(handle)->Pixel(0, 0);
    e().platform.softImages.Delete(handle);
    return colour;
  }
  Engine &e() { return game.e(); }

  TempDir dir;
  HeadlessEngine game;
};

TEST_F(ArchiveSetsTest, ScriptAndPictureArchivesAreRequired) {
  EXPECT_EQ(OpenArchives(e()), 0);
  std::filesystem::remove(dir / "kd_gra.ktd");
  HeadlessEngine other;
  other.platform().files.SetCurrentDir(dir.str());
  EXPECT_EQ(OpenArchives(other.e()), 1);
}

TEST_F(ArchiveSetsTest, ScriptLookupOrder) {
  Write("kd_scr.ktd", ArchiveKind::kScript,
        {{"_start", Text("main"), 0, 0},
         {"both", Text("main"), 0, 0},
         {"typed", Text("main"), 0, 0},
         {"Later", Text("main"), 0, 7}});
  Write("kd_scr2.ktd", ArchiveKind::kScript, {{"later", Text("second"), 0, 9}});
  Write("kd_apnd3.ktd", ArchiveKind::kAppend,
        {{"both", Text("patch"), kAppendScript, 0},
         {"typed", Picture(0xFF000000), kAppendPicture, 0}});
  ASSERT_EQ(OpenArchives(e()), 0);
  EXPECT_EQ(ScriptBytes("both"), "patch") << "a patch overrides the script archives";
  EXPECT_EQ(ScriptBytes("typed"), "main") << "only script entries of a patch count";
  EXPECT_EQ(ScriptBytes("LATER"), "second") << "script archive 2 overrides kd_scr.ktd";
  EXPECT_EQ(FindScript(e(), "later")->readMarkBase, 9);
  EXPECT_EQ(ScriptBytes("_START"), "main");
  EXPECT_FALSE(FindScript(e(), "missing"));
  EXPECT_TRUE(AppendArchivePresent(e(), 3));
  EXPECT_FALSE(AppendArchivePresent(e(), 2));
}

TEST_F(ArchiveSetsTest, PictureLookupOrder) {
  Write("kd_gra.ktd", ArchiveKind::kPicture,
        {{"bg01", Picture(0xFF0000FF), 0, 0},
         {"both", Picture(0xFF0000FF), 0, 0},
         {"four", Picture(0xFF0000FF), 0, 0}});
  Write("kd_gra5.ktd", ArchiveKind::kPicture, {{"FOUR", Picture(0xFF00FF00), 0, 0}});
  Write("kd_apnd1.ktd", ArchiveKind::kAppend,
        {{"both", Picture(0xFFFF0000), kAppendPicture, 0},
         {"jpeg", Picture(0xFFFF0000), kAppendPicture, 0}});
  Write("kd_jpg.ktd", ArchiveKind::kJpeg,
        {{"jpeg", test::MakeJpeg(8, 8, JCS_RGB, 3, {255, 255, 255}, {255, 255, 255}), 0, 0}});
  ASSERT_EQ(OpenArchives(e()), 0);
  EXPECT_EQ(PictureColour("bg01"), 0xFF0000FFu);
  EXPECT_EQ(PictureColour("Both"), 0xFFFF0000u) << "a patch overrides the picture archives";
  EXPECT_EQ(PictureColour("four"), 0xFF00FF00u) << "picture archive 5 is searched first";
  EXPECT_EQ(PictureColour("jpeg") | 0x00030303u, 0xFFFFFFFFu) << "JPEG over the patch, opaque";
  EXPECT_EQ(LoadPicture(e(), "missing"), -1);
}

TEST_F(ArchiveSetsTest, PictureExists) {
  Write(
      "kd_apnd2.ktd", ArchiveKind::kAppend,
      {{"patched", Picture(0xFF000000), kAppendPicture, 0}, {"scr", Text("x"), kAppendScript, 0}});
  ASSERT_EQ(OpenArchives(e()), 0);
  const std::pair<const char *, bool> cases[] = {
      {"", false},      {"bg01", true},   {"BG01", true},     {"patched", true},
      {"scr", false},   {"s000", true},   {"SFFF", true},     {"S00", false},
      {"SFFFF", false}, {"#CHAR", false}, {"nothing", false},
  };
  for (auto [name, exists] : cases) EXPECT_EQ(PictureExists(e(), name), exists) << name;
}

TEST_F(ArchiveSetsTest, SecondFolderServesMissingArchivesButNotPatches) {
  TempDir cd;
  Write("kd_gra2.ktd", ArchiveKind::kPicture, {{"fromcd", Picture(0xFF123456), 0, 0}}, &cd);
  Write("kd_apnd1.ktd", ArchiveKind::kAppend, {{"fromcd2", Picture(0xFF000001), kAppendPicture, 0}},
        &cd);
  e().settings.CDDir = cd.str();
  ASSERT_EQ(OpenArchives(e()), 0);
  EXPECT_EQ(PictureColour("fromcd"), 0xFF123456u);
  EXPECT_FALSE(PictureExists(e(), "fromcd2")) << "patches are read from the game folder only";
  EXPECT_EQ(e().archives.voiceFolders[1], dir.str() + "/kd_cv/");
}

TEST_F(ArchiveSetsTest, DamagedArchivesAreLeftOutAndTheRestLoads) {
  Write("kd_gra3.ktd", ArchiveKind::kPicture,
        {{"inside", Picture(0xFF000002), 0, 0}, {"past", Picture(0xFF000003), 0, 0}});
  // The second record's offset points past the end of the file.
  std::string gra3 = dir.Read("kd_gra3.ktd");
  size_t recordSize = static_cast<uint8_t>(gra3[4]) | (static_cast<uint8_t>(gra3[5]) << 8);
  size_t second = 16 + recordSize;
  gra3[second + recordSize - 1] = '\x7F';
  dir.Write("kd_gra3.ktd", gra3);
  dir.Write("kd_gra2.ktd", std::string("XX1\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));  // wrong header
  dir.Write("kd_gra4.ktd", std::string("KDN1\x40\0\x10\0\0\0\0\0\0\0\0\0", 16) + "short");
  dir.Write("kd_jpg.ktd", std::string("KDN8\0\0\x01\0", 8));  // truncated
  ASSERT_EQ(OpenArchives(e()), 0);
  EXPECT_EQ(PictureColour("inside"), 0xFF000002u);
  EXPECT_EQ(LoadPicture(e(), "past"), -1);
  EXPECT_EQ(PictureColour("bg01"), 0xFF0000FFu);
  EXPECT_FALSE(e().archives.picture[1]);
  EXPECT_FALSE(e().archives.picture[3]);
  EXPECT_FALSE(e().archives.jpeg);
}

TEST_F(ArchiveSetsTest, MediaAreExtractedUnderPlainNames) {
  Write("kd_anim.ktd", ArchiveKind::kMovie,
        {{"OPENING", Text("movie bytes"), 0, 0}, {"../../evil", Text("x"), 0, 0}});
  Write("kd_apnd4.ktd", ArchiveKind::kAppend, {{"voice01", Text("ogg"), kAppendOgg, 0}});
  ASSERT_EQ(OpenArchives(e()), 0);
  std::string path = ExtractMedia(e(), "opening.MPG", kMediaMovie);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path, e().platform.TempFolder() + "/OPENING.mpg");
  EXPECT_EQ(game.platform().files.ReadAll(path).value_or(Bytes{}), Text("movie bytes"));
  DeleteExtractedMedia(e());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(e().archives.lastExtracted.empty());

  std::string evil = ExtractMedia(e(), "../../EVIL", kMediaMovie);
  EXPECT_EQ(evil, e().platform.TempFolder() + "/EVIL.mpg");
  EXPECT_EQ(ExtractMedia(e(), "none", kMediaMovie), "");
  EXPECT_EQ(ExtractAppendMedia(e(), "VOICE01", 0), e().platform.TempFolder() + "/VOICE01.ogg");
  EXPECT_EQ(ExtractAppendMedia(e(), "VOICE01", 1), "") << "kind 1 looks for movies";
  std::string temp = e().platform.TempFolder();
  game.platform().Stop();
  EXPECT_FALSE(std::filesystem::exists(temp)) << "the temporary folder goes with the game";
}

TEST_F(ArchiveSetsTest, MusicTracksByNumber) {
  Write("kd_bgm.ktd", ArchiveKind::kMusic, {{"M03", Text("wady"), 0, 0}});
  ASSERT_EQ(OpenArchives(e()), 0);
  EXPECT_EQ(e().archives.musicSource, 1);
  EXPECT_EQ(PlayArchivedMusic(e(), 3), 0);
  EXPECT_EQ(PlayArchivedMusic(e(), 4), 1);
}

TEST_F(ArchiveSetsTest, VoicesComeFromTheFolderArchiveOrTheFolder) {
  dir.Write("kd_se/BELL.ogg", "real file");
  Write("kd_cv.ktd", ArchiveKind::kFolder, {{"A001.ogg", Text("from archive"), 0, 0}});
  ASSERT_EQ(OpenArchives(e()), 0);
  const std::string &voices = e().archives.voiceFolders[1];
  EXPECT_EQ(ReadServedFile(e(), voices + "a001.OGG").value_or(Bytes{}), Text("from archive"));
  EXPECT_FALSE(ReadServedFile(e(), voices + "missing.ogg"));
  EXPECT_EQ(ReadServedFile(e(), e().archives.effectFolders[1] + "bell.ogg").value_or(Bytes{}),
            Text("real file"));
}

}  // namespace
}  // namespace hotaru
