// The configuration screen: numbered controls on the game's pictures, each a radio button,
// a switch, a slider or a button with the effect its number gives it. Changes take effect
// while the screen is open; cancelling puts every one of them back.

#include "system/config_screen.h"
#include "panel/panel.h"

#include <algorithm>

#include "base/config_table.h"
#include "base/window_menu.h"
#include "graphics/picture_loading.h"
#include "save/save.h"
#include "script/variables.h"
#include "sound/sound.h"
#include "system/screen_mode.h"
#include "system/system.h"
#include "text/fonts.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

using namespace config_control;

constexpr const char *kPartNames[kConfigParts] = {"sys_cfg1", "sys_cfg2", "sys_cfg3", "sys_cfg4",
                                                  "sys_cfg_sample"};
constexpr int kScreenModePauseFrames = 10;
constexpr int kArrowStep = 16;
constexpr int kClickSound = 1;
constexpr int kCancelSound = 2;
constexpr int kKeepSound = 3;
constexpr int kOpenSound = 5;
// "設定" and friends are greyed while a menu screen is open.
constexpr int kMenuScreenOpen = 3;
constexpr int kOptionVariableStride = 34;

// Sliders that get arrow buttons when the configuration gives arrows a size.
constexpr int kArrowSliders[] = {23, 24, 25, 26, 27, 29, 71, 81};

int OptionVariable(const Engine &e, int group) {
  return e.settings.Wu(ConfigOffset("option_groups", "variable_0") + kOptionVariableStride * group);
}

bool Present(const Engine &e, int control) {
  return control >= 0 && control < kConfigControls &&
         e.system.config.type[static_cast<size_t>(control)] != 0;
}

bool Contains(const ConfigRect &r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Where arrow 1 (left) or 2 (right) of a type-2 control lies.
HotSpot ArrowSpot(const Engine &e, const ConfigRect &r, int arrow) {
  const EngineSettings &s = e.settings;
  const int w = s.W(ConfigOffset("config_screen", "arrow_width"));
  const int h = s.W(ConfigOffset("config_screen", "arrow_height"));
  const int x = r.left + s.W(arrow == 1 ? ConfigOffset("config_screen", "left_arrow_x")
                                        : ConfigOffset("config_screen", "right_arrow_x"));
  const int y = r.top + s.W(arrow == 1 ? ConfigOffset("config_screen", "left_arrow_y")
                                       : ConfigOffset("config_screen", "right_arrow_y"));
  return {x, y, x + w, y + h};
}

// The arrow (1 left, 2 right) of a type-2 control under the pointer, 0 none.
int ArrowAt(const Engine &e, int control, int x, int y) {
  const ConfigRect &r = e.settings.configRects[static_cast<size_t>(control)];
  if (ArrowSpot(e, r, 1).Holds(x, y)) return 1;
  if (ArrowSpot(e, r, 2).Holds(x, y)) return 2;
  return 0;
}

void FindHovered(Engine &e) {
  ConfigScreen &screen = e.system.config;
  const int x = e.core.MouseX, y = e.core.MouseY;
  screen.hovered = 0;
  screen.hoveredArrow = 0;
  for (int n = 0; n < kConfigControls; ++n) {
    const uint8_t type = screen.type[static_cast<size_t>(n)];
    if (type == 0) continue;
    if (type == 2) {
      if (const int arrow = ArrowAt(e, n, x, y)) {
        screen.hovered = n + 1;
        screen.hoveredArrow = arrow;
        return;
      }
    }
    if (Contains(e.settings.configRects[static_cast<size_t>(n)], x, y)) {
      screen.hovered = n + 1;
      return;
    }
  }
}

}  // namespace

void ConfigScreenSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const ConfigScreen &screen = e.system.config;
  if (screen.fontPage.open) {
    FontPageSpots(e, spots);
    return;
  }
  for (int n = 0; n < kConfigControls; ++n) {
    const uint8_t type = screen.type[static_cast<size_t>(n)];
    if (type == 0) continue;
    const ConfigRect &r = e.settings.configRects[static_cast<size_t>(n)];
    if (type == 2) {
      spots.push_back(ArrowSpot(e, r, 1));
      spots.push_back(ArrowSpot(e, r, 2));
    }
    // A click sets a slider to the place it hits; only its arrows step it.
    if (SliderSetting(n) < 0) spots.push_back({r.left, r.top, r.right, r.bottom});
  }
}

namespace {

int KnobWidth(const Engine &e) {
  return e.system.config.parts[kConfigKnob].width;
}

// The slider under the pointer takes the pointer's value, or a step of its hovered arrow.
void MoveSlider(Engine &e) {
  const ConfigScreen &screen = e.system.config;
  const int control = screen.hovered - 1;
  const int setting = SliderSetting(control);
  if (setting < 0 || !SliderShown(e, control)) return;
  int32_t &value = e.vars.G[static_cast<size_t>(setting)];
  const ConfigRect &r = e.settings.configRects[static_cast<size_t>(control)];
  if (screen.hoveredArrow != 0) {
    value = SliderStep(value, screen.hoveredArrow);
  } else {
    value = SliderValue(e.core.MouseX, r.left, r.right, KnobWidth(e));
  }
  if (control >= kWindowRed && control <= kWindowRed + 2) {
    RebuildWindowPicture(e);
  } else if ((control >= kMasterVolume && control <= kMasterVolume + 4) ||
             control >= kGameSliderFirst) {
    ApplyVolumes(e);
  }
}

void ToggleMusic(Engine &e) {
  // The track is read before the music stops, which forgets it.
  const int track = CurrentBgm(e);
  PlayBgm(e, 0);
  e.vars.G[PS_BGM_OFF] ^= 1;
  PlayBgm(e, track);
}

void ToggleChannel(Engine &e, int control) {
  if (control == 19) {
    ToggleMusic(e);
    return;
  }
  e.vars.G[static_cast<size_t>(PS_BGM_OFF + control - 19)] ^= 1;
  ApplyVolumes(e);
}

// The looped-effect test plays as an effect at the looped-effect volume.
void PlayLoopTest(Engine &e) {
  int32_t &effectVolume = e.vars.G[PS_SE_VOLUME];
  const int32_t kept = effectVolume;
  effectVolume = e.vars.G[PS_LOOP_SE_VOLUME];
  PlaySe(e, "LPSE_TEST");
  effectVolume = kept;
}

// The closing buttons; true when the screen was closed.
bool CloseByButton(Engine &e, int control) {
  switch (control) {
    case kKeep:
    case 69:
    case 70:
      CloseConfigScreen(e, false);
      return true;
    case kCancel:
      CloseConfigScreen(e, true);
      return true;
    case kKeepThenTitle:
      CloseConfigScreen(e, false);
      OpenConfirmPanel(e, kConfirmTitle);
      return true;
    case kKeepThenExit:
      CloseConfigScreen(e, false);
      OpenConfirmPanel(e, kConfirmExit);
      return true;
    default:
      return false;
  }
}

void ApplyControl(Engine &e, int control) {
  auto &g = e.vars.G;
  ConfigScreen &screen = e.system.config;
  if (CloseByButton(e, control)) return;
  if (SliderSetting(control) >= 0) {
    MoveSlider(e);
    return;
  }
  if (control <= 2) {
    SetScreenMode(e, control);
    screen.pauseFrames = kScreenModePauseFrames;
  } else if (control <= 18) {
    // Radio groups of one setting each: 3-4, 5-6, 7-8, 9-10, 11-13, 14-18.
    static constexpr int kFirst[] = {3, 5, 7, 9, 11, 14};
    static constexpr int kSetting[] = {PS_TEXT_AT_ONCE,      PS_QUICK_EFFECTS,
                                       PS_CLICK_KEEPS_VOICE, PS_SMALL_PICTURE_CACHE,
                                       PS_SKIP_MODE,         PS_RIGHT_CLICK};
    int group = 5;
    while (control < kFirst[group]) --group;
    g[static_cast<size_t>(kSetting[group])] = control - kFirst[group];
  } else if (control <= 22) {
    ToggleChannel(e, control);
  } else if (control == kVoiceTest) {
    PlayVoice(e, "CV_TEST");
  } else if (control == kFontPage) {
    OpenFontPage(e);
  } else if (control == kGameSwitch) {
    g[PS_GAME_SWITCH] ^= 1;
  } else if (control >= kVoiceSwitchFirst && control < kOptionFirst) {
    g[static_cast<size_t>(PS_CHARACTER_VOICE_OFF + control - kVoiceSwitchFirst)] ^= 1;
  } else if (control >= kOptionFirst && control < kKeep) {
    g[static_cast<size_t>(PS_OPTION + (control - kOptionFirst) / 4)] = (control - kOptionFirst) % 4;
  } else if (control == kDefaults) {
    ResetConfigDefaults(e);
  } else if (control == kSecondVoiceFolder) {
    g[PS_SKIP_VOICE_FOLDER_2] ^= 1;
  } else if (control >= 73 && control <= 80) {
    g[static_cast<size_t>(PS_READ_TEXT_COLOUR + (control - 73) / 2)] = (control - 73) % 2;
  } else if (control == kSolidWindow) {
    g[PS_WINDOW_SOLID] ^= 1;
    RebuildWindowPicture(e);
  } else if (control == kEffectTest) {
    PlaySe(e, "SE_TEST");
  } else if (control == kLoopTest) {
    PlayLoopTest(e);
  }
}

void WriteRegistryInt(Engine &e, const char *name, int value) {
  e.platform.registry.WriteInt(e.settings.GameRegistryKey(), e.settings.registrySectionName, name,
                               value);
}

}  // namespace

int SliderValue(int x, int left, int right, int knob) {
  const int travel = right - left - knob;
  if (travel <= 0) return 0;  // a slider no wider than its knob cannot move
  if (x < left + knob / 2) return 0;
  if (x >= right - knob / 2) return 255;
  return (x - left - knob / 2) * 255 / travel;
}

int SliderStep(int old, int arrow) {
  if (arrow == 1) return std::max(0, old - kArrowStep);
  if (arrow == 2) return std::min(255, old + kArrowStep);
  return old;
}

int TextSpeedClass(const Engine &e) {
  if (e.settings.configRects[kTextSpeed].valid) {
    const int c = std::clamp(e.vars.G[PS_TEXT_SPEED], 0, 255) / 52;
    return c == 4 ? 0 : c + 1;
  }
  return e.vars.G[PS_TEXT_AT_ONCE] == 0 ? 2 : 0;
}

int SliderSetting(int control) {
  if (control >= kMasterVolume && control <= kMasterVolume + 4)
    return PS_MASTER_VOLUME + control - kMasterVolume;
  if (control == kWindowOpacity) return PS_WINDOW_OPACITY;
  if (control == kAutoSpeed) return PS_AUTO_SPEED;
  if (control == kTextSpeed) return PS_TEXT_SPEED;
  if (control >= kWindowRed && control <= kWindowRed + 2)
    return PS_WINDOW_RED - (control - kWindowRed);
  if (control >= kGameSliderFirst && control < kGameSliderFirst + 32)
    return PS_GAME_SLIDERS + control - kGameSliderFirst;
  return -1;
}

bool SliderShown(const Engine &e, int control) {
  if (!Present(e, control)) return false;
  return control < kWindowRed || control > kWindowRed + 2 || Present(e, kSolidWindow);
}

void RebuildWindowPicture(Engine &e) {
  const int mode = GameState(e, S_WINDOW_MODE);
  GameState(e, S_WINDOW_MODE) = -1;
  buildWindowMode(e, mode < 0 ? 0 : mode);
}

void OpenConfigScreen(Engine &e) {
  CoreState &c = e.core;
  if (c.SystemScreen == SS_CONFIG) return;
  if (c.SystemScreen == SS_WINDOW_HIDDEN) {
    ShowMessageWindow(e);
    c.SystemScreen = SS_NONE;
  }
  UpdateWindowMenu(e, kMenuScreenOpen);
  c.WaitTimerMs = 0;
  PlaySystemSe(e, kOpenSound);
  ConfigScreen &screen = e.system.config;
  for (int part = 0; part < kConfigParts; ++part) {
    ScreenPicture &p = screen.parts[static_cast<size_t>(part)];
    FreeScreenPicture(e, p);
    p.softImage = LoadPicture(e, kPartNames[part]);
    MakeScreenGraph(e, p);
  }
  for (int group = 0; group < 4; ++group) {
    const int code = OptionVariable(e, group);
    if (code != 0) e.vars.G[static_cast<size_t>(PS_OPTION + group)] = ReadParam(e, code);
  }
  std::copy_n(e.vars.G.begin() + kConfigSnapshotFirst, kConfigSnapshotSize,
              screen.snapshot.begin());
  screen.snapshotScreenMode = e.settings.ScreenMode;
  const bool arrows = e.settings.W(ConfigOffset("config_screen", "arrow_width")) != 0;
  for (int n = 0; n < kConfigControls; ++n)
    screen.type[static_cast<size_t>(n)] = e.settings.configRects[static_cast<size_t>(n)].valid;
  if (arrows)
    for (int n : kArrowSliders)
      if (screen.type[static_cast<size_t>(n)] != 0) screen.type[static_cast<size_t>(n)] = 2;
  screen.hovered = 0;
  screen.hoveredArrow = 0;
  screen.pauseFrames = 0;
  c.SystemScreen = SS_CONFIG;
  MakeSampleText(e);
  FindHovered(e);
}

void RestoreConfigGraphs(Engine &e) {
  ConfigScreen &screen = e.system.config;
  for (ScreenPicture &p : screen.parts) MakeScreenGraph(e, p);
  MakeScreenGraph(e, screen.sampleText);
  if (screen.fontPage.open) MakeFontPageGraph(e);
}

void ConfigFrame(Engine &e) {
  ConfigScreen &screen = e.system.config;
  if (screen.pauseFrames > 0) {
    --screen.pauseFrames;
    return;
  }
  if (screen.fontPage.open) {
    UpdateFontHover(e);
    return;
  }
  FindHovered(e);
  if ((e.core.MouseButtons & kMouseLeft) != 0) MoveSlider(e);
}

void ConfigHover(Engine &e) {
  ConfigScreen &screen = e.system.config;
  if (screen.pauseFrames > 0) return;
  if (screen.fontPage.open) {
    UpdateFontHover(e);
    return;
  }
  FindHovered(e);
}

void ConfigClick(Engine &e, int buttons) {
  ConfigScreen &screen = e.system.config;
  if (screen.pauseFrames > 0) return;
  if (screen.fontPage.open) {
    ClickFontPage(e, buttons);
    return;
  }
  if (buttons & kMouseRight) {
    CloseConfigScreen(e, true);
    return;
  }
  if (!(buttons & kMouseLeft)) return;
  FindHovered(e);
  const int control = screen.hovered - 1;
  if (control < 0) return;
  if (control < kEffectTest && control != kVoiceTest && control != kKeep && control != kCancel)
    PlaySystemSe(e, kClickSound);
  ApplyControl(e, control);
}

void CloseConfigScreen(Engine &e, bool cancelled) {
  ConfigScreen &screen = e.system.config;
  if (screen.fontPage.open) CloseFontPage(e, false);
  for (ScreenPicture &p : screen.parts) FreeScreenPicture(e, p);
  FreeScreenPicture(e, screen.sampleText);
  e.core.SystemScreen = SS_NONE;
  UpdateWindowMenu(e, 0);
  auto &g = e.vars.G;
  if (cancelled) {
    PlaySystemSe(e, kCancelSound);
    // Index 55 was not the screen's to change; everything from 56 on goes back.
    std::copy(screen.snapshot.begin() + 1, screen.snapshot.end(),
              g.begin() + kConfigSnapshotFirst + 1);
    SetScreenMode(e, screen.snapshotScreenMode);
    ApplyVolumes(e);
    RebuildWindowPicture(e);
  } else {
    PlaySystemSe(e, kKeepSound);
    WriteRegistryInt(e, "CFG_SCR", e.settings.ScreenMode);
  }
  // Written after the restore, so a cancelled change is not kept in the registry.
  WriteRegistryInt(e, "SOUND_GLOBAL", g[PS_SOUND_IN_BACKGROUND]);
  for (int group = 0; group < 4; ++group) {
    const int code = OptionVariable(e, group);
    if (code != 0) WriteVar(e, code, g[static_cast<size_t>(PS_OPTION + group)]);
  }
  SetMessageSpeedLevel(e, TextSpeedClass(e));
  if (e.settings.B(ConfigOffset("sound", "loop_follows_se")) != 0)
    g[PS_LOOP_SE_VOLUME] = g[PS_SE_VOLUME];
  StopVoice(e);
  StopSe(e);
  WriteSave(e, 0);
}

void ResetConfigDefaults(Engine &e) {
  const EngineSettings &s = e.settings;
  auto &g = e.vars.G;
  FontState &f = e.fonts;
  const std::string defaultFont = DefaultFontName(e);
  if (f.name != defaultFont || g[PS_FONT_BOLD] != 0 || g[PS_FONT_ADJUST] != 0) {
    g[PS_FONT_BOLD] = 0;
    g[PS_FONT_ADJUST] = 0;
    e.settings.fontName.clear();
    e.settings.fontAdjust = 0;
    e.settings.messageFontSize = s.B(ConfigOffset("font", "size"));
    f.name = defaultFont;
    f.bold = false;
    f.size = FontSizeFor(e.settings, f.name);
    WriteRegistryInt(e, "FONT_ADJ", 0);
    e.platform.registry.WriteText(s.GameRegistryKey(), s.registrySectionName, "FONT_NAME", "");
    buildFontSet(e);
  }
  struct Default {
    int setting;
    int offset;
  };
  static constexpr Default kDefaults[] = {
      {PS_RIGHT_CLICK, ConfigOffset("defaults", "right_click")},
      {PS_CLICK_KEEPS_VOICE, ConfigOffset("defaults", "click_keeps_voice")},
      {PS_READ_TEXT_COLOUR, ConfigOffset("defaults", "read_text_colour")},
      {PS_SKIP_AFTER_CHOICE, ConfigOffset("defaults", "skip_after_choice")},
      {PS_WHEEL_OPENS_BACKLOG, ConfigOffset("defaults", "wheel_opens_backlog")},
      {PS_SOUND_IN_BACKGROUND, ConfigOffset("defaults", "sound_in_background")},
      {PS_WINDOW_RED, ConfigOffset("defaults", "window_red")},
      {PS_WINDOW_GREEN, ConfigOffset("defaults", "window_green")},
      {PS_WINDOW_BLUE, ConfigOffset("defaults", "window_blue")},
      {PS_AUTO_SPEED, ConfigOffset("defaults", "auto_speed")},
      {PS_TEXT_SPEED, ConfigOffset("defaults", "text_speed")},
      {PS_SKIP_MODE, ConfigOffset("defaults", "skip_mode")},
      {PS_WINDOW_OPACITY, ConfigOffset("defaults", "window_opacity")},
      {PS_MASTER_VOLUME, ConfigOffset("defaults", "master_volume")},
      {PS_BGM_VOLUME, ConfigOffset("defaults", "music_volume")},
      {PS_VOICE_VOLUME, ConfigOffset("defaults", "voice_volume")},
      {PS_SE_VOLUME, ConfigOffset("defaults", "effect_volume")},
      {PS_LOOP_SE_VOLUME, ConfigOffset("defaults", "loop_volume")},
  };
  for (const Default &d : kDefaults) g[static_cast<size_t>(d.setting)] = s.B(d.offset);
  for (int setting : {PS_TEXT_AT_ONCE, PS_QUICK_EFFECTS, PS_SMALL_PICTURE_CACHE, PS_GAME_SWITCH})
    g[static_cast<size_t>(setting)] = 0;
  for (int i = 0; i < 32; ++i)
    g[static_cast<size_t>(PS_GAME_SLIDERS + i)] = s.B(ConfigOffset("defaults", "sliders") + i);
  std::fill(g.begin() + PS_CHARACTER_VOICE_OFF, g.begin() + PS_OPTION + 4, 0);
  std::fill(g.begin() + PS_BGM_OFF, g.begin() + PS_LOOP_SE_OFF + 1, 0);
  ApplyVolumes(e);
  RebuildWindowPicture(e);
}

}  // namespace hotaru
