#pragma once
// The demo game's sounds, synthesised: a music track (a WAV file with a loop point, which
// "hotaru-tool build" encodes as WADY), and voices, effects, looped ambience and the system
// sounds as Ogg Vorbis files for it to pack.

#include <cstdint>
#include <string>
#include <vector>

namespace demo_art {

struct Sound {
  std::string folder;  // "music", "voices" or "effects" of the game's sources
  std::string name;    // the file name the scripts use, without its extension
  std::vector<uint8_t> bytes;
  std::string extension = ".ogg";
};

std::vector<Sound> Sounds();

}  // namespace demo_art
