// Drawing the configuration screen: the normal look, the lit controls copied from the
// selected look, the hovered control, the slider knobs and the text sample.

#include <algorithm>

#include "base/config_table.h"
#include "base/engine.h"
#include "base/engine_texts.h"
#include "system/config_screen.h"
#include "system/system.h"
#include "text/fonts.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

using namespace config_control;

constexpr int kHoverWithoutPictureAlpha = 128;
// A sample in the message font, to judge speed, colour and opacity by.
constexpr const char *kSampleText = engine_text::kFontSample;

const ConfigRect &Rect(const Engine &e, int control) {
  return e.settings.configRects[static_cast<size_t>(control)];
}

bool Present(const Engine &e, int control) {
  return control >= 0 && control < kConfigControls &&
         e.system.config.type[static_cast<size_t>(control)] != 0;
}

void CopyFrom(Engine &e, int part, int x, int y, int w, int h) {
  const ScreenPicture &p = e.system.config.parts[static_cast<size_t>(part)];
  if (p.graph < 0 || w <= 0 || h <= 0) return;
  e.platform.renderer.DrawRect(e.core.letterboxX + x, e.core.letterboxY + y, x, y, w, h, p.graph,
                               true, false);
}

void Light(Engine &e, int control, int part = kConfigSelected) {
  if (!Present(e, control)) return;
  const ConfigRect &r = Rect(e, control);
  CopyFrom(e, part, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void LightControls(Engine &e) {
  const auto &g = e.vars.G;
  Light(e, std::clamp(e.settings.ScreenMode, 0, 2));
  const int radios[][2] = {{3, PS_TEXT_AT_ONCE},
                           {5, PS_QUICK_EFFECTS},
                           {7, PS_CLICK_KEEPS_VOICE},
                           {9, PS_SMALL_PICTURE_CACHE},
                           {11, PS_SKIP_MODE},
                           {14, PS_RIGHT_CLICK},
                           {73, PS_READ_TEXT_COLOUR},
                           {75, PS_SKIP_AFTER_CHOICE},
                           {77, PS_WHEEL_OPENS_BACKLOG},
                           {79, PS_SOUND_IN_BACKGROUND},
                           {48, PS_OPTION},
                           {52, PS_OPTION + 1},
                           {56, PS_OPTION + 2},
                           {60, PS_OPTION + 3}};
  for (const auto &[first, setting] : radios) Light(e, first + g[static_cast<size_t>(setting)]);
  for (int channel = 0; channel < 4; ++channel)
    if (g[static_cast<size_t>(PS_BGM_OFF + channel)] == 0) Light(e, 19 + channel);
  if (g[PS_GAME_SWITCH] != 0) Light(e, kGameSwitch);
  for (int voice = 0; voice < 16; ++voice)
    if (g[static_cast<size_t>(PS_CHARACTER_VOICE_OFF + voice)] == 0)
      Light(e, kVoiceSwitchFirst + voice);
  if (g[PS_SKIP_VOICE_FOLDER_2] == 0) Light(e, kSecondVoiceFolder);
  if (Present(e, kSolidWindow)) Light(e, kSolidWindow + (g[PS_WINDOW_SOLID] != 0 ? 1 : 0));
  for (int n = kDecorationFirst; n < kDecorationFirst + 32; ++n) Light(e, n);
}

void DrawHovered(Engine &e) {
  const ConfigScreen &screen = e.system.config;
  const int control = screen.hovered - 1;
  if (control < 0) return;
  const bool hoverPicture = screen.parts[kConfigHovered].graph >= 0;
  const int part = hoverPicture ? kConfigHovered : kConfigSelected;
  Renderer &r = e.platform.renderer;
  if (!hoverPicture) r.SetBlendAlpha(kHoverWithoutPictureAlpha);
  Light(e, control, part);
  if (screen.hoveredArrow != 0) {
    const EngineSettings &s = e.settings;
    const ConfigRect &rect = Rect(e, control);
    const bool left = screen.hoveredArrow == 1;
    const int x = rect.left + s.W(left ? ConfigOffset("config_screen", "left_arrow_x")
                                       : ConfigOffset("config_screen", "right_arrow_x"));
    const int y = rect.top + s.W(left ? ConfigOffset("config_screen", "left_arrow_y")
                                      : ConfigOffset("config_screen", "right_arrow_y"));
    CopyFrom(e, part, x, y, s.W(ConfigOffset("config_screen", "arrow_width")),
             s.W(ConfigOffset("config_screen", "arrow_height")));
  }
  r.SetBlendAlpha(255);
}

void DrawKnobs(Engine &e) {
  const ScreenPicture &knob = e.system.config.parts[kConfigKnob];
  if (knob.graph < 0) return;
  for (int control = 0; control < kConfigControls; ++control) {
    const int setting = SliderSetting(control);
    if (setting < 0 || !SliderShown(e, control)) continue;
    const ConfigRect &r = Rect(e, control);
    const int value = std::clamp(e.vars.G[static_cast<size_t>(setting)], 0, 255);
    const int x = r.left + value * (r.right - r.left - knob.width) / 256;
    e.platform.renderer.Draw(e.core.letterboxX + x, e.core.letterboxY + r.top, knob.graph, true);
  }
}

void DrawSample(Engine &e) {
  if (!Present(e, kTextSample)) return;
  const ConfigScreen &screen = e.system.config;
  const ConfigRect &r = Rect(e, kTextSample);
  Renderer &renderer = e.platform.renderer;
  const int x = e.core.letterboxX + r.left, y = e.core.letterboxY + r.top;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int frame = e.window.frame.graph;
  if (screen.parts[kConfigSample].graph >= 0) {
    renderer.DrawRect(x, y, 0, 0, w, h, screen.parts[kConfigSample].graph, true, false);
  } else if (frame >= 0) {
    renderer.DrawRect(x, y, 0, 0, w, h, frame, true, false);
  }
  if (frame >= 0) {
    renderer.SetBlendAlpha(e.vars.G[PS_WINDOW_OPACITY]);
    renderer.DrawRect(x, y, 0, 0, w, h, frame, true, false);
    renderer.SetBlendAlpha(255);
  }
  if (screen.sampleText.graph >= 0)
    renderer.DrawRect(x, y, 0, 0, w, h, screen.sampleText.graph, true, false);
}

}  // namespace

void MakeSampleText(Engine &e) {
  ConfigScreen &screen = e.system.config;
  e.platform.graphs.Delete(screen.sampleText.graph);
  e.platform.softImages.Delete(screen.sampleText.softImage);
  screen.sampleText = ScreenPicture{};
  if (!Present(e, kTextSample)) return;
  const ConfigRect &r = Rect(e, kTextSample);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  SoftImages &soft = e.platform.softImages;
  screen.sampleText.softImage = soft.Make(w, h);
  const int size = std::max(8, e.fonts.size);
  drawSizedText(e, kSampleText, 8, std::max(0, (h - size) / 2),
                e.settings.textColours[0] | 0xFF000000u, screen.sampleText.softImage, size, size);
  if (const Image *image = soft.Get(screen.sampleText.softImage)) {
    screen.sampleText.width = w;
    screen.sampleText.height = h;
    screen.sampleText.graph = e.platform.graphs.FromSoftImage(*image);
  }
}

void DrawConfigScreen(Engine &e) {
  const ConfigScreen &screen = e.system.config;
  const ScreenPicture &normal = screen.parts[kConfigNormal];
  if (normal.graph >= 0)
    e.platform.renderer.Draw(e.core.letterboxX, e.core.letterboxY, normal.graph, true);
  LightControls(e);
  DrawHovered(e);
  DrawKnobs(e);
  DrawSample(e);
  if (screen.fontPage.open) DrawFontPage(e);
}

}  // namespace hotaru
