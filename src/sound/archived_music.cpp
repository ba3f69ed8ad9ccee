// Music tracks kept in the music archive, streamed from their place inside it.

#include "resources/archives.h"
#include "sound/sound.h"

namespace hotaru {

int PlayArchivedMusic(Engine &e, int track) {
  std::optional<ArchivedFile> entry = FindMusicTrack(e, track);
  if (!entry) return 1;
  StreamArchivedMusic(e, entry->path, entry->offset, entry->size);
  return 0;
}

}  // namespace hotaru
