#pragma once
// The configuration screen's parts that its drawing, its font page and its tests share.

#include <vector>

#include "base/engine.h"
#include "platform/hot_spot_hop.h"

namespace hotaru {

// The control numbers with a meaning of their own.
namespace config_control {
enum : int {
  kScreenModeFirst = 0,  // 0-2
  kMasterVolume = 23,    // 23-27: master, music, voice, effects, looped effects
  kVoiceTest = 28,
  kWindowOpacity = 29,
  kFontPage = 30,
  kGameSwitch = 31,
  kVoiceSwitchFirst = 32,  // 32-47
  kOptionFirst = 48,       // 48-63: four groups of four
  kKeep = 64,
  kCancel = 65,
  kDefaults = 66,
  kKeepThenTitle = 67,
  kKeepThenExit = 68,
  kAutoSpeed = 71,
  kSecondVoiceFolder = 72,
  kTextSpeed = 81,
  kTextSample = 82,
  kSolidWindow = 83,
  kWindowRed = 84,  // 84-86: red, green, blue
  kEffectTest = 87,
  kLoopTest = 88,
  kGameSliderFirst = 100,  // 100-131
  kDecorationFirst = 132,  // 132-163
};
}  // namespace config_control

// A slider's value for a pointer at x over the control [left, right) with a knob `knob`
// wide: 0 at the left end, 255 at the right end.
int SliderValue(int x, int left, int right, int knob);
// The value one press of an arrow makes of `old` (arrow 1 left, 2 right).
int SliderStep(int old, int arrow);
// The message text's speed class from the text speed (or the at-once switch when the
// screen has no speed slider).
int TextSpeedClass(const Engine &e);
// The PlayerSettings entry a slider control sets, -1 for a control that is no slider.
int SliderSetting(int control);
// Whether the slider exists now: the window colour sliders only with the solid-colour switch.
bool SliderShown(const Engine &e, int control);

// The font page's shape for n names: columns of up to 16 rows, up to 48 names a page.
struct FontPageShape {
  int columns = 1;
  int rows = 0;
  int pages = 1;
};
FontPageShape FontPageLayout(int names);
void OpenFontPage(Engine &e);
void CloseFontPage(Engine &e, bool apply);
void UpdateFontHover(Engine &e);
// The font page's header items and the names on its page, on the screen.
void FontPageSpots(const Engine &e, std::vector<HotSpot> &spots);
void ClickFontPage(Engine &e, int buttons);
void DrawFontPage(Engine &e);
void MakeFontPageGraph(Engine &e);

// The sample line of the text sample area, in the message font as it is now.
void MakeSampleText(Engine &e);
// Every graph was dropped: the screen's pictures make theirs again.
void RestoreConfigGraphs(Engine &e);

// The defaults button: the configuration's first-start values, the default font.
void ResetConfigDefaults(Engine &e);
// The window picture in the player's colour and opacity again.
void RebuildWindowPicture(Engine &e);

}  // namespace hotaru
