#pragma once
// The sound subsystem's records: the channels' platform sound handles (-1 none), the looped
// effects' fades, the music fade and the streamed-music player.

#include <array>
#include <cstdint>
#include <string>

namespace hotaru {

inline constexpr int kLoopChannels = 8;
inline constexpr int kMultiSlots = 8;
inline constexpr int32_t kFullLevel = 0x10000;  // looped-effect levels are 16.16 fixed point
inline constexpr int kBgmFadeStart = 3000;

struct SoundState {
  int voice = -1;
  int se = -1;
  int bgm = -1;
  int systemSe = -1;
  int voiceFactor = 256;  // the speaker's voice volume of the voice playing, in 256ths

  std::array<int, kLoopChannels> loops{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int32_t, kLoopChannels> loopLevel{};
  std::array<int32_t, kLoopChannels> loopDelta{};  // per frame; 0 no fade

  std::array<int, kMultiSlots> multi{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<bool, kMultiSlots> multiIsVoice{};  // found as a voice: the voice volume

  int windowActive = 1;
  int bgmFadeRemaining = 0;  // 0 no fade
  int bgmFadeStep = 0;
  int crossFadeChannel = 0;  // the looped channel the last cross-fade brought in
  bool soundReady = false;   // the sound output opened; without it no music plays

  int CurrentBgm = 0;  // the track that should be playing, 0 none
  std::string LastLoopSeName;
};

}  // namespace hotaru
