#pragma once
// The script mode's own entries of the screen table and those of the modes over the
// story's page: the interpreter's frame with skipping and auto-advance, the click that
// finishes the text or ends its wait, and the wheel over the page.

namespace hotaru {

struct Engine;

// One frame of the script: the interpreter runs until a record waits or its budget is
// spent, or the wait it left counts down; then the text appears by one frame.
void RunScriptFrame(Engine &e);
// A press in the script mode: skipping or auto-advance ends, else a quick button or the
// text takes it. false when it falls outside the game or no wait takes it.
bool PressInScript(Engine &e, int buttons);
// The left button over the script's text: finish what appears, or end the wait.
bool AdvanceScript(Engine &e, int buttons);
// The wheel turned backward advances like a click; forward opens a backlog. Not handled
// with the pointer outside the game.
bool WheelOverStory(Engine &e, int delta);
// A click or the wheel advancing the text stops the voice, unless the player keeps it.
void StopVoiceOnAdvance(Engine &e);

}  // namespace hotaru
