#pragma once
// The message window, its quick buttons and the system commands they share with keys.

namespace hotaru {

struct Engine;

// System commands: 1 skip on/off, 2 hide the window, 3 full backlog, 4 auto on/off,
// 5 quick save, 6 quick load, 7 save screen, 8 load screen, 9 configuration, 10 replay
// the last voice, 13-15 exit confirmation, 16 panic picture.
void RunSystemCommand(Engine &e, int command);
void setupWindow(Engine &e);
void updateQuickButtons(Engine &e);
bool clickQuickButton(Engine &e);  // true when a quick button took the press
void ShowMessageWindow(Engine &e); // after the player hid it
// Message-window mode back to -1, then mode 0 built again.
void ResetMessageWindowMode(Engine &e);
void DeletePanicPicture(Engine &e);

// Drawing, called by the frame composition in its order: the window layer (window, text,
// face, name box, extras, quick buttons), then the click-wait mark.
void DrawMessageWindow(Engine &e);
void drawClickMark(Engine &e);

}  // namespace hotaru
