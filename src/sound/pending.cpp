// Operations of the sound subsystem that are not built yet: each says so in a trace and
// in the state dump, and reports that nothing plays.

#include "core/diagnostics.h"
#include "sound/sound.h"

namespace hotaru {

bool InitSound(Engine &e) {
  ReportPending(e, "InitSound");
  return false;
}
void SoundFrame(Engine &) {}
void StopVoice(Engine &e) { ReportPending(e, "StopVoice"); }
bool IsVoicePlaying(Engine &) { return false; }
bool IsSePlaying(Engine &) { return false; }
void StopAllSound(Engine &e) { ReportPending(e, "StopAllSound"); }
void RestoreVolumes(Engine &e) { ReportPending(e, "RestoreVolumes"); }
void StreamArchivedMusic(Engine &e, const std::string &path, uint32_t offset, uint32_t size) {
  ReportPending(e, "StreamArchivedMusic",
                path + " at " + std::to_string(offset) + ", " + std::to_string(size) + " bytes");
}

}  // namespace hotaru
