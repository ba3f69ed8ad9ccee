#pragma once
// Running compiled scripts: loading into the four script contexts and stepping context 0.

#include <string_view>

namespace hotaru {

struct Engine;

inline constexpr int kScriptContexts = 4;

void CreateScriptContexts(Engine &e);
bool LoadScript(Engine &e, std::string_view name, int context);
// One record of the context: 1 when it yields the frame, 0 to go on.
int ScriptStep(Engine &e, int context);
// Starts the named script; with call set, as a call that returns here.
void GotoScript(Engine &e, std::string_view name, bool call);
// Forgets every open call and block (a dropped script starts afresh).
void ResetCallAndBlockDepth(Engine &e);
// The option a right click selects in the open choice (0: none).
int CancelTarget(const Engine &e);
void ClearCancelTarget(Engine &e);
// Empties the scene title (the tenth name slot, shown as the caption of a save).
void ClearSceneTitle(Engine &e);

}  // namespace hotaru
