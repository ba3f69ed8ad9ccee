#pragma once
// The staff roll.

namespace hotaru {

struct Engine;

void RollFrame(Engine &e);
void RollClick(Engine &e, int buttons);
// Whether the script keeps running beside the roll.
bool RunScriptBeside(const Engine &e);
void DrawRoll(Engine &e);

}  // namespace hotaru
