#pragma once
// What the save module's files share: the slot cache, the slot file operations and the
// thumbnail.

#include <optional>
#include <string>
#include <vector>

namespace hotaru {

struct Engine;
struct SlotRecord;

// Registry values of the engine's game key.
int ReadGameRegistry(Engine &e, const char *name, int fallback);
void WriteGameRegistry(Engine &e, const char *name, int value);

// The used flag and caption of every slot, from the files in the save folder.
void RefreshSlotCache(Engine &e);
// What a save of the running game writes, with the thumbnail made now. With menuOpen the
// save is taken while a choice menu or click map is open, or opening: its block is saved
// as not yet entered, so that loading opens the menu again.
void CaptureGame(Engine &e, SlotRecord &r, bool menuOpen);
// A slot file's thumbnail made now from the scene (width x height x 4 bytes).
std::vector<uint8_t> MakeThumbnail(Engine &e);
// Writes a saved game to the path (the system file first); its caption, or nothing
// (reported) when it was not written whole.
std::optional<std::string> WriteGameFile(Engine &e, const std::string &path, bool menuOpen);
// The slot cache after a save was written into the slot.
void NoteSlotWritten(Engine &e, int slot, std::string caption);
// Writes the slot file (the system file first); false, reported, when it was not written.
bool WriteSlot(Engine &e, int slot, bool menuOpen);
// A save into the first slot of a reserved page, the older ones moved one slot on and the
// oldest of a full rotation dropped; false when nothing was saved.
bool SaveIntoRotation(Engine &e, int page, bool menuOpen);
// The thumbnail stored in a slot file with every alpha set to 255; empty when the file is
// missing or not a slot file of this game's size.
std::vector<uint8_t> ReadSlotThumbnail(Engine &e, int slot);
// The temporary names in the save folder: a new rotation save before it takes its slot,
// and the middle step of a swap.
std::string RotationTempPath(const Engine &e);
std::string SwapTempPath(const Engine &e);

}  // namespace hotaru
