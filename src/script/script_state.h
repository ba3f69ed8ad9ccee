#pragma once
// The interpreter's records: the four script contexts, the call stack, the block and
// choice state, the message texts other subsystems read, and the read marks and seen-flags
// kept in the system data.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/flag_bits.h"
#include "script/script_limits.h"

namespace hotaru {

inline constexpr int kScriptContexts = 4;
// Blocks and choice blocks open at once. A call keeps the caller's blocks open, so the
// depths add up along a call chain: the outermost script and its ten calls can each open
// kBlockLevels - 1, and no compiled game goes deeper than that.
inline constexpr int kMaxBlockDepth = (kCallStackDepth + 1) * (kBlockLevels - 1);
inline constexpr int kChoiceDepths = kMaxBlockDepth + 1;
inline constexpr size_t kReadMarkBytes = 65536;  // one bit per script line of the game
inline constexpr size_t kSeenFlagBytes = 2048;   // one bit per picture of the viewer

// A compiled script loaded into one of the four contexts. Context 0 runs the game; the
// others hold definition scripts that other subsystems read as their pool of lines.
struct ScriptContext {
  std::array<uint8_t, kCodeBufferBytes> code{};
  uint32_t codeSize = 0;
  std::array<uint16_t, kMaxLabels> labelOffsets{};
  std::vector<std::string> labelNames;  // parallel to labelOffsets; its size is the count
  std::vector<std::string> pool;
  uint32_t offset = 0;  // the next record to execute
  int line = 0;         // the source line of the record being executed
  std::string name;     // upper-cased
};

struct CallEntry {
  std::string script;
  uint32_t returnOffset = 0;
  int blockDepth = 0;
};

// The options of the choice block opened at one block depth. An end offset of 0 means no
// choice block is open at that depth (a choice header never stands at offset 0 of a
// script that reaches its block's end).
struct ChoiceTable {
  uint32_t endOffset = 0;
  int count = 0;  // available options, "CANCEL" not counted
  std::array<std::string, kMaxOptions> texts;
  std::array<uint32_t, kMaxOptions> resumeOffsets{};
  std::array<uint32_t, kMaxOptions> records{};  // each option's record: its text's key
};

// Texts the message, backlog and save subsystems take from the interpreter.
struct MessageState {
  std::string text;     // the current message line, names substituted
  std::string speaker;  // as written, before names are substituted
  std::string lastVoice;
  std::string replayVoice;  // the voice a replayed scene started with
  std::string sceneTitle;   // the tenth name slot: the caption of a save
  std::string thumbnail;    // the picture a save's thumbnail is made from
};

struct ScriptState {
  std::array<ScriptContext, kScriptContexts> contexts;
  int32_t ReadMarkBase = -1;  // of the script in context 0; negative: it has none

  std::array<CallEntry, kCallStackDepth> CallStack;
  int callDepth = 0;
  int BlockDepth = 0;
  int SkipNext = 0;  // 0 run, 1 skip the next record, 2 the skipped record was a block

  std::array<ChoiceTable, kChoiceDepths> choices;
  // The open choice, shared with the choice menus: which options of the block are shown,
  // and where a right click resumes (0: the block has no "CANCEL").
  std::array<uint8_t, kMaxOptions> optionVisible{};
  uint32_t CancelTarget = 0;

  MessageState message;
  FlagBits<kReadMarkBytes> ReadMarks;
  FlagBits<kSeenFlagBytes> seenFlags;
  // The viewer's pictures by upper-cased name: the bit of seenFlags each one unlocks (the
  // first place of the name in the viewer's index).
  std::unordered_map<std::string, int> pictureBits;
  // Compiled scripts that stand in for the archives' while a game maker's edits are reloaded
  // live, by upper-cased name.
  std::map<std::string, std::vector<uint8_t>> replacedScripts;
};

}  // namespace hotaru
