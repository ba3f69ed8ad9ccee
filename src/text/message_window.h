#pragma once
// The message window, its quick buttons and the system commands they share with keys.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

// The system commands that quick buttons, keys and the system menu share; quick button n
// runs command n.
namespace system_command {
enum : int {
  kSkip = 1,  // skipping on or off
  kHideWindow = 2,
  kBacklog = 3,  // the full backlog
  kAuto = 4,     // auto mode on or off
  kQuickSave = 5,
  kQuickLoad = 6,
  kSaveScreen = 7,
  kLoadScreen = 8,
  kConfigScreen = 9,
  kReplayVoice = 10,  // the last voice again
  kDictionary = 11,
  kDictionaryToo = 12,
  kExit = 13,  // 13-15: leave the game (or the recollection) after confirmation
  kExitToo = 14,
  kExitAsWell = 15,
  kPanic = 16,  // the panic picture
};
}  // namespace system_command

void setupWindow(Engine &e);
void updateQuickButtons(Engine &e);
// A click on the hovered quick button: it shows pressed, and the system command of its
// number is answered (0 when no button takes the press now).
int PressQuickButton(Engine &e);
// The quick buttons a click can press now, on the screen, in their numbers' order.
void QuickButtonSpots(const Engine &e, std::vector<HotSpot> &spots);
void ShowMessageWindow(Engine &e);  // after the player hid it
// Characters per line and lines per page of the normal window (S190, S191): as configured,
// or derived from the text area when the configuration asks for it.
void SetNormalTextGrid(Engine &e);
// Message-window mode back to -1, then mode 0 built again.
void ResetMessageWindowMode(Engine &e);

// The name plate shows the speaker of the next lines.
void setSpeakerName(Engine &e, std::string_view name, uint32_t colour);
// Whether the window is fading in or out (the script waits for it).
bool IsWindowFading(const Engine &e);
// Whether the player asked to skip while the text was unread (skipping starts at the next
// read line).
bool SkipRequested(const Engine &e);
void WindowFadeIn(Engine &e, int timeMs);   // WIN_OPEN
void WindowFadeOut(Engine &e, int timeMs);  // WIN_CLOSE
// CHG_TW: the window picture of window mode 2 (its layout is in S182-S195).
void SetWindowPicture(Engine &e, std::string_view name);
// Window mode 0 normal, 1 full screen, 2 the picture CHG_TW set (TW_MODE, CHG_TW).
void buildWindowMode(Engine &e, int mode);
// Drawing, called by the frame composition in its order: the window layer (window, text,
// face, name box, extras, quick buttons), then the click-wait mark.
void DrawMessageWindow(Engine &e);
void drawClickMark(Engine &e);
// A frame that keeps the last picture, or copies the mark's area back: the click-wait mark's
// blink goes on as drawClickMark would move it.
void KeepClickMarkFrame(Engine &e);
// The mark frame drawClickMark would draw now, -1 none.
int ClickMarkFrameToDraw(const Engine &e);
// Where drawClickMark draws: x, y, width and height on the screen.
std::array<int, 4> ClickMarkArea(const Engine &e);
// Whether the mark drawn now would differ from the one the last composition drew.
bool ClickMarkChanged(const Engine &e);
// How many coming frames draw the mark as the last composition did (a large number when it
// does not blink or is not shown).
int ClickMarkFramesUnchanged(const Engine &e);
// Whether a quick button is still growing or shrinking towards its size.
bool QuickButtonsGrowing(const Engine &e);
// Every graph was dropped: the window, name box, extra layers, click-wait mark and quick
// buttons make theirs again from their soft images.
void RestoreWindowGraphs(Engine &e);
// The height of the window picture of the current mode (the face stands on the window).
int WindowPictureHeight(const Engine &e);

// A soft image of the window and where it stands on the logical screen.
struct SnapshotPicture {
  int softImage = -1;
  int x = 0;
  int y = 0;
};
// What the scene snapshot shows of the window: the frame picture (none in the full-screen
// mode) and the text layer; the name box picture (none when the name is drawn in the
// frame) and the name text, both none while the name box is hidden.
struct WindowSnapshotPictures {
  SnapshotPicture frame;
  SnapshotPicture textLayer;
  SnapshotPicture nameBox;
  SnapshotPicture nameText;
};
WindowSnapshotPictures WindowPicturesForSnapshot(const Engine &e);

}  // namespace hotaru
