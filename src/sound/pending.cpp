// Operations of the sound subsystem that are not built yet: each says so in a trace and
// in the state dump, and reports that nothing plays.

#include <string>

#include "base/diagnostics.h"
#include "sound/sound.h"

namespace hotaru {

bool InitSound(Engine &e) {
  ReportPending(e, "InitSound");
  return false;
}
void SoundFrame(Engine &) {}
void StopVoice(Engine &e) {
  ReportPending(e, "StopVoice");
}
bool IsVoicePlaying(Engine &) {
  return false;
}
bool IsSePlaying(Engine &) {
  return false;
}
void StopAllSound(Engine &e) {
  ReportPending(e, "StopAllSound");
}
void RestoreVolumes(Engine &e) {
  ReportPending(e, "RestoreVolumes");
}
void ApplyVolumes(Engine &e) {
  ReportPending(e, "ApplyVolumes");
}
void PlaySystemSe(Engine &e, int n) {
  ReportPending(e, "PlaySystemSe", PendingValues({n}));
}
void StreamArchivedMusic(Engine &e, const std::string &path, uint32_t offset, uint32_t size) {
  ReportPending(e, "StreamArchivedMusic",
                path + " at " + std::to_string(offset) + ", " + std::to_string(size) + " bytes");
}

void PlayVoice(Engine &e, std::string_view name) {
  ReportPending(e, "PlayVoice", PendingText(name));
}
void PlaySe(Engine &e, std::string_view name) {
  ReportPending(e, "PlaySe", PendingText(name));
}
void StopSe(Engine &e) {
  ReportPending(e, "StopSe");
}
void FadeStopSe(Engine &e) {
  ReportPending(e, "FadeStopSe");
}
void PlayBgm(Engine &e, int track) {
  ReportPending(e, "PlayBgm", PendingValues({track}));
}
void FadeOutBgm(Engine &e, int step) {
  ReportPending(e, "FadeOutBgm", PendingValues({step}));
}
void StartLoopSe(Engine &e, std::string_view name, int channel) {
  ReportPending(e, "StartLoopSe", PendingText(name) + ", " + PendingValues({channel}));
}
void StopLoopSe(Engine &e, int channel) {
  ReportPending(e, "StopLoopSe", PendingValues({channel}));
}
void FadeInLoopSe(Engine &e, std::string_view name, int timeMs, int channel) {
  ReportPending(e, "FadeInLoopSe", PendingText(name) + ", " + PendingValues({timeMs, channel}));
}
void FadeOutLoopSe(Engine &e, int channel, int timeMs) {
  ReportPending(e, "FadeOutLoopSe", PendingValues({channel, timeMs}));
}
void CrossFadeLoopSe(Engine &e, std::string_view name, int timeMs) {
  ReportPending(e, "CrossFadeLoopSe", PendingText(name) + ", " + PendingValues({timeMs}));
}
void PlayMultiSe(Engine &e, std::string_view name) {
  ReportPending(e, "PlayMultiSe", PendingText(name));
}

int CurrentBgm(const Engine &) {
  return 0;
}
std::string LastLoopSeName(const Engine &) {
  return {};
}

}  // namespace hotaru
