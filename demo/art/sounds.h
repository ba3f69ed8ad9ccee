#pragma once
// The demo game's sounds, synthesised: a music track, voices, effects, looped ambience and
// the system sounds, each an Ogg Vorbis file for "hotaru-tool build" to pack.

#include <cstdint>
#include <string>
#include <vector>

namespace demo_art {

struct Sound {
  std::string folder;  // "music", "voices" or "effects" of the game's sources
  std::string name;    // the file name the scripts use, without ".ogg"
  std::vector<uint8_t> ogg;
};

std::vector<Sound> Sounds();

}  // namespace demo_art
