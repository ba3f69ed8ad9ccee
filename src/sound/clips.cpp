/*
 * Decides whether a clip name may play and how loud its speaker is, and turns names into platform
 * sound handles. The channels check the name first, then load by it; loading tries several places
 * in order and gives the first handle it gets. Handles are plain numbers owned by whichever
 * channel stores them, and DeleteClip gives them back.
 */
#include "sound/clips.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/engine.h"
#include "resources/archives.h"
#include "resources/media_names.h"
#include "resources/served_files.h"
#include "resources/text_utils.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "sound/sound_state.h"

namespace hotaru {
namespace {

// The speaker keys, volumes and switches are parallel: index i means the same speaker in all
// three.
constexpr int kSpeakers = 16;

// Missing bytes and a failed load both come out negative, so callers need a single test.
int LoadBytes(Engine &e, std::optional<std::vector<uint8_t>> bytes) {
  if (!bytes) return -1;
  return e.platform.audio.LoadSound(
      std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
}

int LoadFromFolder(Engine &e, const std::string &folder, std::string_view name) {
  // An unset folder is skipped; otherwise the bare file name would be looked up without one.
  if (folder.empty()) return -1;
  return LoadBytes(e, ReadServedFile(e, folder + ClipFileName(name)));
}

}  // namespace

bool MutedBySpeaker(const Engine &e, std::string_view name) {
  for (int i = 0; i < kSpeakers; ++i) {
    const std::string &key = e.settings.VoiceCharacterKey[static_cast<size_t>(i)];
    // An empty key has to be ruled out, since find reports it in every name.
    if (e.vars.G[static_cast<size_t>(PS_CHARACTER_VOICE_OFF + i)] != 0 && !key.empty() &&
        name.find(key) != std::string_view::npos)
      return true;
  }
  return false;
}

int SpeakerFactor(const Engine &e, std::string_view name) {
  for (int i = 0; i < kSpeakers; ++i) {
    const std::string &key = e.settings.VoiceCharacterKey[static_cast<size_t>(i)];
    if (!key.empty() && name.find(key) != std::string_view::npos)
      return e.settings.VoiceCharacterVolume[static_cast<size_t>(i)];
  }
  // 256 of 256 leaves the volume as it is for names without a known speaker.
  return 256;
}

bool RefuseClipName(Engine &e, std::string_view name) {
  // Two dots are refused anywhere in the name, even between letters. An empty name passes, which
  // lets callers use it to stop a channel.
  bool unsafe = name.find("..") != std::string_view::npos;
  for (size_t i = 0; i < name.size() && !unsafe; ++i) {
    if (IsSjisLead(static_cast<uint8_t>(name[i])))
      ++i;  // a second byte of 0x5C is part of a character, not a separator
    else if (name[i] == '/' || name[i] == '\\')
      unsafe = true;
  }
  if (unsafe)
    ScriptReport(e, kReportRuntime,
                 std::string(script_message::kUnsafeClipNameHead) + std::string(name) +
                     script_message::kUnsafeClipNameTail);
  return unsafe;
}

int LoadVoiceClip(Engine &e, std::string_view name) {
  if (!e.sound.soundReady || name.empty()) return -1;
  // Once an append archive has the name, its result is final: the folders are not tried even if
  // that load fails.
  if (std::optional<std::vector<uint8_t>> bytes = ReadAppendMedia(e, name, 0))
    return LoadBytes(e, std::move(bytes));
  const bool skipSecond = e.vars.G[PS_SKIP_VOICE_FOLDER_2] != 0;
  // Higher folders win over lower ones, and entry 0 is not used.
  for (int k = 5; k >= 1; --k) {
    if (k == 2 && skipSecond) continue;
    const int handle = LoadFromFolder(e, e.archives.voiceFolders[static_cast<size_t>(k)], name);
    if (handle >= 0) return handle;
  }
  return -1;
}

int LoadEffectClip(Engine &e, std::string_view name) {
  if (!e.sound.soundReady || name.empty()) return -1;
  for (int k = 3; k >= 1; --k) {
    const int handle = LoadFromFolder(e, e.archives.effectFolders[static_cast<size_t>(k)], name);
    // A file that is missing or does not load passes the search on to the next folder.
    if (handle >= 0) return handle;
  }
  return -1;
}

void ReportMissingClip(Engine &e, const char *head, std::string_view name) {
  ScriptReport(e, kReportRuntime,
               std::string(head) + std::string(name) + script_message::kMissingSuffix);
}

void DeleteClip(Engine &e, int &handle, int rampMs) {
  // Thanks to this test and the -1 below, deleting an empty or already deleted channel does
  // nothing.
  if (handle < 0) return;
  e.platform.audio.DeleteSound(handle, rampMs);
  handle = -1;
}

}  // namespace hotaru
