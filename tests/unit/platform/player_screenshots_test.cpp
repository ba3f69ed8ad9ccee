// Where the player's screenshots go and what they are called.

#include "platform/player_screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::TempDir;

// A replaced character becomes one underscore, so a name of two control characters gives two. A
// dot is replaced at the start but kept inside, as in v1.2, and an empty name falls back to
// "game".
TEST(PlayerScreenshots, NamesKeepSafeCharactersOnly) {
  const std::pair<const char *, const char *> cases[] = {
      {"demo", "demo"},
      {"My Game!", "My_Game_"},
      {"a/b\\c:d*e?f", "a_b_c_d_e_f"},
      {".hidden", "_hidden"},
      {"v1.2-final_cut", "v1.2-final_cut"},
      {"蛍の夜", "蛍の夜"},
      {"bad\xFF\xE3\x81", "bad___"},  // not UTF-8: a byte each
      {"", "game"},
      {"\t\n", "__"},
  };
  for (const auto &[name, stem] : cases) EXPECT_EQ(SafeFileStem(name), stem) << name;
  // The limit is 64 bytes, not characters, which is why a three-byte letter after 63 bytes no
  // longer fits.
  EXPECT_EQ(SafeFileStem(std::string(100, 'x')), std::string(64, 'x'));
  // A letter that would pass the 64th byte is left out whole.
  EXPECT_EQ(SafeFileStem(std::string(63, 'x') + "蛍"), std::string(63, 'x'));
}

TEST(PlayerScreenshots, ATakenNameGetsASuffixAndNothingIsReplaced) {
  TempDir dir;
  // Neither folder level exists yet, so the first write has to create both.
  const std::string folder = (dir / "made" / "hotaru").string();
  Image image = Image::Make32(4, 3, false);
  image.Fill(0xFF102030);
  std::string error;
  std::vector<std::string> written;
  for (int i = 0; i < 3; ++i) {
    // The same time stamp is passed each time to force a clash. The first file has no number and
    // the suffixes start at 2.
    std::optional<std::string> path =
        WritePlayerScreenshot(image, folder, "demo", "20260101-120000", &error);
    ASSERT_TRUE(path) << error;
    written.push_back(std::filesystem::path(*path).filename().string());
  }
  EXPECT_EQ(written,
            (std::vector<std::string>{"demo-20260101-120000.png", "demo-20260101-120000-2.png",
                                      "demo-20260101-120000-3.png"}));
  EXPECT_FALSE(WritePlayerScreenshot(image, "", "demo", "x", &error));
  EXPECT_FALSE(error.empty());
  // A plain file now occupies the folder's path, so creating the directory must fail and the error
  // must say so.
  dir.Write("file", "not a folder");
  EXPECT_FALSE(WritePlayerScreenshot(image, (dir / "file").string(), "demo", "x", &error));
  EXPECT_NE(error.find("cannot be made"), std::string::npos) << error;
}

// The sources are added from weakest to strongest: the default under HOME, then user-dirs.dirs,
// then XDG_PICTURES_DIR itself, which wins although the file is still there.
TEST(PlayerScreenshots, TheFolderFromTheEnvironmentOrTheDesktop) {
  TempDir home;
  const char *saved[] = {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
  std::vector<std::optional<std::string>> before;
  // The environment belongs to the whole process, so the old values are kept for later tests. The
  // optional tells an unset variable from one set to an empty string.
  for (const char *name : saved) {
    const char *v = std::getenv(name);
    before.push_back(v ? std::optional<std::string>(v) : std::nullopt);
  }
  setenv("HOME", home.str().c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(PlayerScreenshotFolder(), home.str() + "/Pictures/hotaru");
  std::filesystem::create_directories(home / ".config");
  // The value holds a literal $HOME, which must be expanded to the temporary home.
  home.Write(".config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/画像\"\n");
  EXPECT_EQ(PlayerScreenshotFolder(), home.str() + "/画像/hotaru");
  setenv("XDG_PICTURES_DIR", "/somewhere/pictures", 1);
  EXPECT_EQ(PlayerScreenshotFolder(), "/somewhere/pictures/hotaru");
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restoring loop.
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i]) {
      setenv(saved[i], before[i]->c_str(), 1);
    } else {
      unsetenv(saved[i]);
    }
  }
}

}  // namespace
}  // namespace hotaru
