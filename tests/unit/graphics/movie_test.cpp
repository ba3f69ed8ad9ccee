// Movies from the movie archive: ANIM shows one over the game inside the letterbox, timed
// by its sound, until it ends or a click stops it, and the script goes on after it; a movie
// that is missing or damaged is reported and skipped.

#include <algorithm>
#include <cstdlib>

#include "core/frame_loop.h"
#include "support/test_movie.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

constexpr int kMovieFrames = 30;  // one second

class MovieTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    e().settings.GameWidth = 64;
    e().settings.GameHeight = 48;
    game.StartLibrary();
    // A screen 16 pixels wider and 8 taller than the game: the movie keeps inside it.
    e().platform.renderer.SetScreenSize(80, 56);
    e().core.letterboxX = 8;
    e().core.letterboxY = 4;
    e().vars.G[PS_MASTER_VOLUME] = 255;
    e().vars.G[PS_LOOP_SE_VOLUME] = 255;
    game.platform().SetAudioListener([this](const int16_t *samples, int frames) {
      for (int i = 0; i < 2 * frames; ++i) loudest = std::max(loudest, std::abs(int{samples[i]}));
    });
  }

  // The game's script "main" and a movie archive holding `movies`.
  void Install(std::string_view source, const std::vector<ArchiveInput> &movies) {
    InstallScripts({{"main", CompiledFile(source), 0, 0}});
    std::optional<std::vector<uint8_t>> archive = BuildArchive(ArchiveKind::kMovie, movies);
    ASSERT_TRUE(archive);
    dir.Write("kd_anim.ktd", *archive);
    ASSERT_EQ(OpenArchives(e()), 0);
    ASSERT_TRUE(LoadScript(e(), "main", 0));
    e().core.GameMode = GM_SCRIPT;
  }
  static ArchiveInput Movie(std::string name, std::vector<uint8_t> bytes) {
    return {std::move(name), std::move(bytes), 0, 0};
  }

  // The colour at the middle of the game's screen and just outside it, in the border.
  uint32_t Middle() { return e().platform.renderer.BackBuffer().Pixel(40, 28) & 0xFFFFFF; }
  uint32_t Border() { return e().platform.renderer.BackBuffer().Pixel(4, 28) & 0xFFFFFF; }

  int loudest = 0;
};

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        40) {
      return false;
    }
  }
  return true;
}

TEST_F(MovieTest, PlaysOverTheGameInItsOwnTimeThenTheScriptGoesOn) {
  Install("@ANIM #OPENING.MPG\n!V1=1\n", {Movie("OPENING", MakeTestMovie(kMovieFrames, true))});
  game.Frame();
  ASSERT_EQ(e().core.EffectState, 1);
  ASSERT_NE(e().graphics.movieGraph, -1);

  // Its thirds are red, green and blue; a second of movie is 62.5 frames of 16 ms.
  std::vector<uint32_t> seen;
  int frames = 1;
  while (e().core.EffectState == 1 && frames < 200) {
    game.Frame();
    ++frames;
    if (e().graphics.movieGraph != -1) {
      EXPECT_EQ(Border(), 0u) << "frame " << frames;
      if (seen.empty() || !Near(seen.back(), Middle())) seen.push_back(Middle());
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(Near(seen[0], 0xFF0000));
  EXPECT_TRUE(Near(seen[1], 0x00FF00));
  EXPECT_TRUE(Near(seen[2], 0x0000FF));
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 70);
  EXPECT_GT(loudest, 4000) << "the movie's sound reached the mix";

  EXPECT_EQ(e().graphics.movieGraph, -1);
  game.Frames(3);
  EXPECT_EQ(V(1), 1);
}

TEST_F(MovieTest, AClickStopsTheMovieAndTheScriptGoesOn) {
  Install("@ANIM OPENING\n!V1=1\n", {Movie("OPENING", MakeTestMovie(kMovieFrames, true))});
  game.Frames(5);
  ASSERT_EQ(e().core.EffectState, 1);
  game.input().pointerX = 40;
  game.input().pointerY = 28;
  game.input().buttons = kMouseLeft;
  game.Frame();
  game.input().buttons = 0;
  EXPECT_EQ(e().core.EffectState, 0);
  EXPECT_EQ(e().graphics.movieGraph, -1);
  EXPECT_EQ(e().platform.movies.IsPlaying(-1), -1);
  game.Frames(3);
  EXPECT_EQ(V(1), 1);
  loudest = 0;
  game.Frames(3);
  EXPECT_EQ(loudest, 0) << "its sound stopped with it";
}

TEST_F(MovieTest, AMissingOrDamagedMovieIsReportedAndSkipped) {
  struct Case {
    const char *line;
    const char *report;
  };
  const Case cases[] = {
      {"@ANIM NOPE\n", "movie \"NOPE\" is not in the movie archive"},
      {"@ANIM BROKEN\n", "movie \"BROKEN\" "},
  };
  for (const Case &c : cases) {
    Install(std::string(c.line) + "!V1=1\n", {Movie("BROKEN", std::vector<uint8_t>(3000, 0x47))});
    e().vars.V[1] = 0;
    const std::string traced = Traced([&] { game.Frames(3); });
    EXPECT_NE(traced.find(c.report), std::string::npos) << traced;
    EXPECT_EQ(e().core.EffectState, 0);
    EXPECT_EQ(V(1), 1);
  }
}

}  // namespace
}  // namespace hotaru::test
