#pragma once
// Running compiled scripts: loading into the four script contexts, jumps between and within
// scripts, and the script's choice state that the choice menus share.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "script/script_state.h"

namespace hotaru {

struct Engine;

// Empties every context: no code, labels or texts.
void CreateScriptContexts(Engine &e);

// Loads the named script (any letter case) into a context; on success the context starts
// at offset 0 under the upper-cased name. A script that cannot be found or whose entry is
// damaged is reported and leaves the context as it was.
bool LoadScript(Engine &e, std::string_view name, int context);
// The archive part of LoadScript: the upper-cased name's entry into the context.
bool ReadCompiledScript(Engine &e, std::string_view upperName, int context);
// Loads the bytes of a compiled script (header, code, label offsets, texts, label names)
// into a context; context 0 also takes the read-mark base. Bytes whose sizes, counts or
// texts do not fit them or the context are refused, and the context keeps what it held.
bool LoadCompiledScript(Engine &e, std::span<const uint8_t> bytes, int context,
                        int32_t readMarkBase, std::string_view upperName);

// Starts "SCRIPT" or "SCRIPT:LABEL" in context 0; with call set, as a call that returns
// here. 0 on success, 1 when the script is missing or the call stack is full.
int GotoScript(Engine &e, std::string_view target, bool call);
// Continues context 0 at a label of its script. 0 on success, 1 when there is no such label.
int JumpToLabel(Engine &e, std::string_view label);
// Continues context 0 at its first record of the source line or a later one. false when
// no record lies there (the offset stays).
bool SeekLine(Engine &e, int line);

// The code offset of a label of the context's script (letter case ignored), when the
// label exists and lies inside the code.
std::optional<uint32_t> FindLabel(const ScriptContext &c, std::string_view label);
// Forgets every open call and block (a dropped script starts afresh).
void ResetCallAndBlockDepth(Engine &e);
// The resume offset a right click selects in the open choice (0: none).
uint32_t CancelTarget(const Engine &e);
void ClearCancelTarget(Engine &e);
// Empties the scene title (the tenth name slot, shown as the caption of a save).
void ClearSceneTitle(Engine &e);

}  // namespace hotaru
