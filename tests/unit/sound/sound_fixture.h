#pragma once
// A headless engine with its sound started over a temporary game folder, clips made on the
// spot (sine tones as Ogg Vorbis), and the mix read back as samples.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "authoring/archive_writer.h"
#include "authoring/ogg_vorbis_encoder.h"
#include "resources/archives.h"
#include "sound/sound.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"

namespace hotaru::test {

// A mono sine tone of ms milliseconds as an Ogg Vorbis file.
inline std::vector<uint8_t> ToneOgg(int ms, int rate = 44100, double hz = 440.0) {
  std::vector<int16_t> samples(static_cast<size_t>(int64_t{ms} * rate / 1000));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<int16_t>(12000 * std::sin(6.283185307 * hz * static_cast<double>(i) / rate));
  return EncodeOggVorbis(samples, 1, rate);
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.platform().files.SetCurrentDir(dir.str());
    game.StartLibrary();
    for (int k = 1; k <= 5; ++k) {
      const std::string suffix = k == 1 ? "" : std::to_string(k);
      e().archives.voiceFolders[static_cast<size_t>(k)] = dir.str() + "/kd_cv" + suffix + "/";
      e().archives.effectFolders[static_cast<size_t>(k)] = dir.str() + "/kd_se" + suffix + "/";
    }
    GameState(e(), S_REFRESH_RATE) = 60;
    ASSERT_TRUE(InitSound(e()));
    for (int i = 0; i < 5; ++i) e().vars.G[static_cast<size_t>(PS_MASTER_VOLUME + i)] = 255;
  }

  Engine &e() { return game.e(); }

  // folder "kd_cv", "kd_cv3", "kd_se", ...
  void Clip(const std::string &folder, const std::string &name, int ms) {
    std::filesystem::create_directories(dir / folder);
    dir.Write(folder + "/" + name + ".ogg", ToneOgg(ms));
  }

  // Plays ms of sound, frame by frame as the game would: the sound's frame work, then 16 ms
  // of mixing. Answers the loudest sample heard.
  int Run(int ms) {
    int loudest = 0;
    for (int t = 0; t < ms; t += 16) {
      SoundFrame(e());
      loudest = std::max(loudest, Mix(16));
    }
    return loudest;
  }
  int Mix(int ms) {
    std::vector<int16_t> out(2 * static_cast<size_t>(ms * 441 / 10));
    e().platform.audio.Mix(out.data(), static_cast<int>(out.size() / 2));
    int loudest = 0;
    for (int16_t v : out) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    return loudest;
  }

  HeadlessEngine game;
  TempDir dir;
};

}  // namespace hotaru::test
