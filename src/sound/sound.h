#pragma once
// Sound: music, voices, effects, looped effects and system sounds.

#include <cstdint>
#include <string>

namespace hotaru {

struct Engine;

bool InitSound(Engine &e);
void SoundFrame(Engine &e);  // fades, loops and channel ends, once per frame
void StopVoice(Engine &e);
bool IsVoicePlaying(Engine &e);
bool IsSePlaying(Engine &e);
// Stops the voice, the effect channel, the music and every looped effect.
void StopAllSound(Engine &e);
void RestoreVolumes(Engine &e);  // after the panic picture muted everything
// Streams a music track stored in an archive at offset (size bytes).
void StreamArchivedMusic(Engine &e, const std::string &path, uint32_t offset, uint32_t size);

}  // namespace hotaru
