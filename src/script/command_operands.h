#pragma once
// What the operands of records name: a script, a label, a picture, a voice... The command
// table says how an operand is laid out; this table says which ones are names of the game's
// things and of what kind, so that hotaru-tool lint can look each one up where the engine
// would. Each row names an opcode and the operand's item in its row's signature; the check
// below keeps the rows in step with the command table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "script/command_table.h"
#include "script/command_table_signature.h"

namespace hotaru {

enum class NameKind : uint8_t {
  kScriptTarget,   // "script" or "script:label"
  kLabel,          // a label of the same script
  kBackground,     // a colour ("S" and digits), a "#" background entry or a picture
  kSpriteList,     // sprite names: a "#" sprite entry or a picture; "-" keeps the slot
  kFace,           // a "#" sprite entry or a picture; empty: no face
  kOverlay,        // a colour ("S" and four digits) or a picture; empty or "OFF": none
  kPicture,        // a picture; empty: none
  kRulePicture,    // a picture; empty: no rule picture
  kViewerPicture,  // a picture of the viewer's picture pages
  kVoice,          // a voice clip
  kEffect,         // a sound effect; "0" in SELOOP names none
  kMusicTrack,     // a track number (a short): 1 and above play, 0 and below stop
  kMovie,          // a movie ("#" in front is dropped)
  kClickMap,       // a map of the "_MAP" definitions
};

struct NamedOperand {
  Opcode opcode;
  size_t item;  // in the row's signature
  NameKind kind;
};

inline constexpr NamedOperand kNamedOperands[] = {
    {OP_BG, 1, NameKind::kBackground},  // BG, GRA
    {OP_BGKEEP, 1, NameKind::kBackground}, {OP_SPR, 0, NameKind::kSpriteList},
    {OP_CV, 0, NameKind::kVoice},          {OP_SE, 0, NameKind::kEffect},
    {OP_SELOOP, 0, NameKind::kEffect},     {OP_MUSIC, 0, NameKind::kMusicTrack},
    {OP_JMP, 1, NameKind::kScriptTarget},  // JMP, CHAIN
    {OP_CALL, 0, NameKind::kScriptTarget}, {OP_GO, 0, NameKind::kLabel},
    {OP_CLICKMAP, 0, NameKind::kClickMap}, {OP_MASK, 0, NameKind::kRulePicture},
    {OP_OVR, 1, NameKind::kOverlay},       {OP_OBJ_SET, 1, NameKind::kPicture},
    {OP_ANIM, 0, NameKind::kMovie},        {OP_FACE, 1, NameKind::kFace},
    {OP_SCROLL, 0, NameKind::kPicture},    {OP_GRA_ENTRY, 0, NameKind::kViewerPicture},
    {OP_MFADE, 1, NameKind::kRulePicture}, {OP_CHAR, 1, NameKind::kPicture},
    {OP_MULTI, 0, NameKind::kEffect},      {OP_CHG_TW, 0, NameKind::kPicture},
    {OP_SAVE_THMB, 0, NameKind::kPicture}, {OP_LPSEFI, 0, NameKind::kEffect},
    {OP_LPSEXF, 0, NameKind::kEffect},
};

// The named operands of records with this opcode.
constexpr std::span<const NamedOperand> NamedOperandsOf(uint8_t opcode) {
  size_t first = 0;
  while (first < std::size(kNamedOperands) && kNamedOperands[first].opcode != opcode) ++first;
  size_t last = first;
  while (last < std::size(kNamedOperands) && kNamedOperands[last].opcode == opcode) ++last;
  return std::span<const NamedOperand>(kNamedOperands).subspan(first, last - first);
}

namespace detail {

// Every row's item exists in its opcode's signature, and is a text word, a sprite list or
// (for music) a short.
constexpr bool NamedOperandsMatchTheTable() {
  for (const NamedOperand &n : kNamedOperands) {
    std::optional<RecordDecoder> decoder = DecoderFor(n.opcode, -1);
    if (!decoder) return false;
    RecordLayout layout = LayoutOf(decoder->signature);
    if (n.item >= layout.size) return false;
    char want = n.kind == NameKind::kSpriteList ? 'S' : n.kind == NameKind::kMusicTrack ? 'h' : 't';
    if (layout.letters[n.item] != want) return false;
  }
  return true;
}
static_assert(NamedOperandsMatchTheTable(), "a named operand is not where its row says");

}  // namespace detail

}  // namespace hotaru
