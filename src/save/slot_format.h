#pragma once
// A slot file "saveNN.sav": a 32768-byte header block of texts, the thumbnail (blue, green,
// red, alpha; rows top to bottom) and the saved variable banks. Every field is written and
// read little-endian, one by one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/variable_banks.h"
#include "graphics/graphics_state.h"
#include "script/script_limits.h"
#include "text/backlog_state.h"

namespace hotaru {

inline constexpr size_t kHeaderBlockBytes = 32768;
inline constexpr size_t kSavedBankBytes = 67250;
inline constexpr int kNameStringsSaved = 6;  // name strings 5-10

// The texts of the header block, in the order they are stored.
struct SlotHeader {
  std::string caption;
  std::string script;
  std::array<std::string, kCallStackDepth> callScripts;
  std::string background;
  std::string overlay;
  std::string mask;
  std::array<std::string, kSpriteSlots> sprites;
  std::string pendingText;
  std::string voice;
  std::string thumbnailSource;
  std::string messageText;  // the lines on screen joined with "\n"
  std::array<std::string, kNameStringsSaved> names;
  std::string loopSe;
  std::array<std::string, kSceneObjects> objects;
  std::string face;
  std::string windowPicture;
  std::string speaker;
  std::string voiceCopy;
  std::vector<BacklogEntry> backlog;  // newest first
};

struct SlotRecord {
  SlotHeader header;
  std::vector<uint8_t> thumbnail;  // width x height x 4 bytes
  VariableBanks banks;             // V, B, F, D, R, L and S; E and G are not in a slot file
};

size_t SlotFileBytesFor(int thumbnailWidth, int thumbnailHeight);

// The header block; backlog entries go in newest first until the block is full, and only
// entries stored whole are counted.
std::vector<uint8_t> EncodeSlotHeader(const SlotHeader &h);
// The texts of a header block; nullopt when its entry count is not one the engine keeps.
// A text cut by the block's end is taken as far as it goes; the texts after it are empty.
std::optional<SlotHeader> DecodeSlotHeader(std::span<const uint8_t> block);

std::vector<uint8_t> EncodeSlotFile(const SlotRecord &r);
// A whole slot file of the size the thumbnail gives; nullopt (with the reason) when its
// length is not that or its header block does not parse.
std::unique_ptr<SlotRecord> DecodeSlotFile(std::span<const uint8_t> file, int thumbnailWidth,
                                           int thumbnailHeight, std::string *why);
// The caption at offset 2 of a header block's first bytes.
std::string CaptionOf(std::span<const uint8_t> start);

}  // namespace hotaru
