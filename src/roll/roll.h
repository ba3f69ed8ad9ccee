#pragma once
// The staff roll.

#include <string_view>

#include "text/translation.h"

namespace hotaru {

struct Engine;

void RollFrame(Engine &e);
void RollClick(Engine &e, int buttons);
// Whether the script keeps running beside the roll.
bool RunScriptBeside(const Engine &e);
void DrawRoll(Engine &e);
// Every graph was dropped: the lines and backgrounds make theirs again (a background that
// fades out as the roll ends has let its soft image go and stays dark).
void RestoreRollGraphs(Engine &e);

// ROLLMODE on: the roll's centre x, the interval value and the line height; off: EndRoll.
void StartRoll(Engine &e, int centreX, int interval, int lineHeight);
void EndRoll(Engine &e);
// The script's lines, backgrounds and pauses while the roll runs.
// The line in the player's language (text/translation.h).
void AddRollLine(Engine &e, const ShownText &text);
void RollBackground(Engine &e, std::string_view name);
void RollPause(Engine &e);

// What the roll's timer gains in a sub-step: 10000 / the refresh rate.
int RollStepSize(const Engine &e);
// The factor of every opacity as the roll ends: 256 while it runs, then down to 0.
int RollFadeFactor(const Engine &e);

}  // namespace hotaru
