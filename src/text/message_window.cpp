// The message window: its pictures, its three modes (the normal window, the whole screen,
// and the picture CHG_TW sets) with their layouts, and the name box.

#include "text/message_window.h"

#include <cstdio>
#include <string>

#include "base/engine.h"
#include "graphics/picture_loading.h"
#include "text/backlog.h"
#include "text/font_state.h"
#include "text/fonts.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/shaped_glyphs.h"
#include "text/text_config.h"
#include "text/translation.h"
#include "text/window_pictures.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

// "sys_tw" and friends; the quick buttons are "SYS_QB%02d" + "A" (normal), "B", "C".
constexpr const char *kFrameName = "sys_tw";
constexpr const char *kOverTextName = "sys_tw2";
constexpr const char *kOverFaceName = "sys_tw_face";
constexpr const char *kNameBoxName = "sys_np";
constexpr const char *kClickMarkName = "sys_clickw";
constexpr const char *kPartsName = "win_parts";
constexpr const char *kChoiceName = "sys_sel";
constexpr const char *kChoiceHoverName = "sys_sel2";
constexpr const char *kButtonPictureSuffix = "ABC";

constexpr int kShowHiddenWindowMs = 1000;

enum WindowMode : int { kModeNormal = 0, kModeWholeScreen = 1, kModeChanged = 2 };

// A window "in a solid colour" keeps the shape (alpha) of its picture in the player's colour.
void Tint(Engine &e, WindowPicture &frame) {
  const auto &g = e.vars.G;
  if (g[PS_WINDOW_SOLID] == 0) return;
  Image *image = e.platform.softImages.Get(frame.softImage);
  if (!image || image->bytesPerPixel != 4) return;
  for (size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
    image->pixels[i] = static_cast<uint8_t>(g[PS_WINDOW_BLUE]);
    image->pixels[i + 1] = static_cast<uint8_t>(g[PS_WINDOW_GREEN]);
    image->pixels[i + 2] = static_cast<uint8_t>(g[PS_WINDOW_RED]);
  }
  RemakeGraph(e, frame);
}

// The window picture of the mode; without one the window keeps the configured size.
void LoadFrame(Engine &e, std::string_view name) {
  WindowPicture &frame = e.window.frame;
  if (LoadWindowPicture(e, frame, name)) return;
  frame.width = e.settings.W(config::kWindowSize);
  frame.height = e.settings.W(config::kWindowSize + 2);
}

// Characters per line and lines per page of a layout of the configuration, derived from the
// text area when the configuration asks for it.
void SetGrid(Engine &e, int pitch, int grid, int area) {
  const EngineSettings &s = e.settings;
  int chars = s.W(grid), lines = s.W(grid + 2);
  if (s.B(config::kDeriveGrid) != 0 && s.W(pitch) > 0 && s.W(pitch + 2) > 0) {
    chars = s.W(area) / s.W(pitch) - 1;
    lines = (s.W(area + 2) - 10) / s.W(pitch + 2);
  }
  GameState(e, S_CHARS_PER_LINE) = chars;
  GameState(e, S_LINES_PER_PAGE) = lines;
}

void SetPair(Engine &e, int index, int offset) {
  GameState(e, index) = e.settings.W(offset);
  GameState(e, index + 1) = e.settings.W(offset + 2);
}

void LoadQuickButtons(Engine &e) {
  for (int i = 0; i < kQuickButtons; ++i) {
    QuickButton &b = e.window.buttons[static_cast<size_t>(i)];
    for (int k = 0; k < 3; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "SYS_QB%02d%c", i + 1, kButtonPictureSuffix[k]);
      LoadWindowPicture(e, b.pictures[static_cast<size_t>(k)], name);
    }
    b.state = b.pictures[0].softImage != -1 ? kButtonNormal : kButtonAbsent;
    b.growth = 0;
  }
  e.window.hoveredButton = 0;
}

void LoadChoicePictures(Engine &e) {
  WindowState &w = e.window;
  SoftImages &soft = e.platform.softImages;
  soft.Delete(w.choicePicture);
  soft.Delete(w.choiceHoverPicture);
  w.choicePicture = LoadPicture(e, kChoiceName);
  if (w.choicePicture == -1) {
    const int parts = LoadPicture(e, kPartsName);
    w.choicePicture = BuildDefaultChoicePicture(e, parts);
    soft.Delete(parts);
  }
  w.choiceHoverPicture = LoadPicture(e, kChoiceHoverName);
}

}  // namespace

void setupWindow(Engine &e) {
  WindowState &w = e.window;
  LoadWindowPicture(e, w.nameBox, kNameBoxName);
  MakeBlankPicture(e, w.nameText, e.settings.W(config::kNameBoxWidth),
                   e.settings.W(config::kNameBoxWidth + 2));
  LoadWindowPicture(e, w.clickMark, kClickMarkName);
  LoadChoicePictures(e);
  LoadQuickButtons(e);
  LoadBacklogPictures(e);
  ResetMessageWindowMode(e);
  clearPage(e);
}

void buildWindowMode(Engine &e, int mode) {
  if (mode < kModeNormal || mode > kModeChanged || mode == GameState(e, S_WINDOW_MODE)) return;
  WindowState &w = e.window;
  switch (mode) {
    case kModeNormal:
      SetPair(e, S_WINDOW_X, config::kWindowX);
      SetPair(e, S_TEXT_X, config::kTextX);
      SetPair(e, S_TEXT_WIDTH, config::kTextWidth);
      SetNormalTextGrid(e);
      SetPair(e, S_FONT_SIZE, config::kPitchX);
      SetPair(e, S_NAME_BOX_X, config::kNameBoxX);
      LoadFrame(e, kFrameName);
      Tint(e, w.frame);
      LoadWindowPicture(e, w.overText, kOverTextName);
      LoadWindowPicture(e, w.overFace, kOverFaceName);
      break;
    case kModeWholeScreen:
      GameState(e, S_WINDOW_X) = 0;
      GameState(e, S_WINDOW_Y) = 0;
      SetPair(e, S_TEXT_X, config::kFullTextX);
      SetPair(e, S_TEXT_WIDTH, config::kFullTextWidth);
      SetGrid(e, config::kFullPitchX, config::kFullCharsPerLine, config::kFullTextWidth);
      SetPair(e, S_FONT_SIZE, config::kFullPitchX);
      break;
    case kModeChanged:
      SetPair(e, S_FONT_SIZE, config::kPitchX);
      LoadFrame(e, w.changedPictureName);
      break;
  }
  MakeBlankPicture(e, w.textLayer, GameState(e, S_TEXT_WIDTH), GameState(e, S_TEXT_HEIGHT));
  e.message.textLayerChanged = true;
  GameState(e, S_WINDOW_MODE) = mode;
}

void SetNormalTextGrid(Engine &e) {
  SetGrid(e, config::kPitchX, config::kCharsPerLine, config::kTextWidth);
}

void SetWindowPicture(Engine &e, std::string_view name) {
  e.window.changedPictureName = std::string(name);
}

void ResetMessageWindowMode(Engine &e) {
  GameState(e, S_WINDOW_MODE) = -1;
  buildWindowMode(e, kModeNormal);
}

void ShowMessageWindow(Engine &e) {
  WindowFadeIn(e, kShowHiddenWindowMs);
}

void setSpeakerName(Engine &e, std::string_view name, uint32_t colour) {
  WindowState &w = e.window;
  if (name.empty()) {
    w.nameState = kNameHidden;
    w.speakerName.clear();
    return;
  }
  const int advance = e.settings.W(config::kPitchX);
  const ShownText shown = ShownSpeaker(e, name);
  e.platform.softImages.Fill(w.nameText.softImage, 0, 0, 0, 0);
  if (shown.utf8) {
    const int size = e.fonts.size;
    const int width = ShapedTextWidth(e, shown.text, size);
    const int x = e.settings.B(config::kCentreName) != 0 ? (w.nameText.width - width) / 2 : 0;
    DrawShapedText(e, shown.text, x, 0, colour, w.nameText.softImage, size, w.nameText.width - x);
  } else {
    int x = 0;
    if (e.settings.B(config::kCentreName) != 0)
      x = w.nameText.width / 2 - static_cast<int>(name.size()) * advance / 4 - advance / 2;
    drawTextColoured(e, name, x, 0, colour, w.nameText.softImage, advance);
  }
  RemakeGraph(e, w.nameText);
  w.nameState = kNameShown;
  w.speakerName = std::string(name);
  w.speakerColour = colour;
}

}  // namespace hotaru
