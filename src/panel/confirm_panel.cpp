// The confirmation panel: a question with yes and no buttons (or an OK button) over the
// game, modal while it is open, and the saved notice that fades in and out by itself. The
// answer goes back to whoever asked.

#include <algorithm>
#include <string>
#include <vector>

#include "base/config_table.h"
#include "base/engine.h"
#include "base/engine_texts.h"
#include "graphics/picture_loading.h"
#include "panel/name_entry.h"
#include "panel/panel.h"
#include "sound/sound.h"
#include "text/fonts.h"
#include "text/message_window.h"
#include "text/shaped_glyphs.h"
#include "text/shown_text.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

// By PanelPart; the text layer and the name field are made, not loaded.
constexpr const char *kPartNames[kPanelText] = {
    "sys_panel_back", "sys_panel",    "sys_panel_o1", "sys_panel_o2",
    "sys_panel_y1",   "sys_panel_y2", "sys_panel_n1", "sys_panel_n2",
};

// A game without panel pictures still gets a panel the player can answer: a dark box and
// plain buttons with their words.
constexpr int kPlainPanelWidth = 320;
constexpr int kPlainPanelHeight = 120;
constexpr int kPlainButtonWidth = 80;
constexpr int kPlainButtonHeight = 24;
constexpr const char *kPlainWords[] = {
    "OK", "OK", engine_text::kYes, engine_text::kYes, engine_text::kNo, engine_text::kNo};

bool HasYesNo(int kind) {
  return kind != kConfirmName && kind != kConfirmCannotSave && kind != kConfirmNotice &&
         kind != kConfirmSaved;
}

void PlainPart(Engine &e, ScreenPicture &p, int part) {
  const bool frame = part == kPanelFrame;
  const int w = frame ? kPlainPanelWidth : kPlainButtonWidth;
  const int h = frame ? kPlainPanelHeight : kPlainButtonHeight;
  SoftImages &soft = e.platform.softImages;
  p.softImage = soft.Make(w, h);
  const bool hovered = part == kPanelOkHover || part == kPanelYesHover || part == kPanelNoHover;
  if (frame) {
    soft.Fill(p.softImage, 24, 24, 40, 224);
    return;
  }
  soft.Fill(p.softImage, hovered ? 96 : 56, hovered ? 96 : 56, hovered ? 160 : 88, 255);
  const ShownText word = ShownEngineText(e, kPlainWords[part - kPanelOk]);
  const int advance = 16;
  const int textWidth = word.utf8 ? ShapedTextWidth(e, word.text, 14)
                                  : static_cast<int>(word.text.size()) * advance / 2;
  const int x = (w - textWidth) / 2, y = (h - advance) / 2 - 4;
  if (word.utf8) {
    DrawShapedText(e, word.text, x, y, 0xFFFFFFFF, p.softImage, 14, w - x);
  } else {
    drawSizedText(e, word.text, x, y, 0xFFFFFFFF, p.softImage, 14, advance);
  }
}

void LoadParts(Engine &e) {
  ConfirmPanel &panel = e.panel;
  const bool plain = !PictureExists(e, kPartNames[kPanelFrame]);
  for (int part = 0; part < kPanelText; ++part) {
    ScreenPicture &p = panel.parts[static_cast<size_t>(part)];
    if (plain && part != kPanelBack) {
      PlainPart(e, p, part);
    } else {
      p.softImage = LoadPicture(e, kPartNames[part]);
    }
    MakeScreenGraph(e, p);
  }
}

void MakeTextLayer(Engine &e, std::string_view original) {
  // A translation may break its lines elsewhere: the whole message is translated.
  const ShownText shown = ShownPanelText(e, original);
  const std::string_view text = shown.text;
  ConfirmPanel &panel = e.panel;
  const ScreenPicture &frame = panel.parts[kPanelFrame];
  ScreenPicture &layer = panel.parts[kPanelText];
  if (frame.width <= 0 || frame.height <= 0) return;
  layer.softImage = e.platform.softImages.Make(frame.width, frame.height);
  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    const size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  const int size = std::max(8, e.settings.W(ConfigOffset("message_window", "pitch_x")));
  const int configured = e.settings.W(ConfigOffset("confirm_panel", "text_base_line"));
  const int base = configured != 0 ? configured : frame.height / 4;
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i) {
    const std::string_view line = lines[static_cast<size_t>(i)];
    // A translation is centred by its width, taken as that many half-width characters.
    const int length =
        shown.utf8 ? 2 * ShapedTextWidth(e, line, size) / size : static_cast<int>(line.size());
    const PanelLinePlace place = PanelLineAt(i, n, length, frame.width, base, size);
    DrawShownSized(e, ShownText{std::string(line), shown.utf8}, place.x, place.y,
                   e.settings.textColours[0] | 0xFF000000u, layer.softImage, size);
  }
  MakeScreenGraph(e, layer);
}

void PlaceButtons(Engine &e) {
  ConfirmPanel &panel = e.panel;
  const EngineSettings &s = e.settings;
  const ScreenPicture &frame = panel.parts[kPanelFrame];
  const ScreenPicture &yes = panel.parts[HasYesNo(panel.kind) ? kPanelYes : kPanelOk];
  panel.buttonWidth = yes.width;
  panel.buttonHeight = yes.height;
  panel.x = (s.GameWidth - frame.width) / 2;
  panel.y = (s.GameHeight - frame.height) / 2;
  const int bottom = panel.y + frame.height - panel.buttonHeight;
  panel.yesX = panel.x + frame.width / 4 + s.W(ConfigOffset("confirm_panel", "yes_x")) -
               panel.buttonWidth / 2;
  panel.noX = panel.x + 3 * frame.width / 4 + s.W(ConfigOffset("confirm_panel", "no_x")) -
              panel.buttonWidth / 2;
  panel.yesY = bottom + s.W(ConfigOffset("confirm_panel", "yes_y")) - 16;
  panel.noY = bottom + s.W(ConfigOffset("confirm_panel", "no_y")) - 16;
}

bool Inside(const Engine &e, int x, int y, int w, int h) {
  const int mx = e.core.MouseX;
  const int my = e.core.MouseY;
  return mx >= x && mx < x + w && my >= y && my < y + h;
}

void DrawPart(Engine &e, int part, int x, int y, int alpha) {
  const ScreenPicture &p = e.panel.parts[static_cast<size_t>(part)];
  if (p.graph < 0) return;
  Renderer &r = e.platform.renderer;
  r.SetBlendAlpha(alpha);
  r.Draw(e.core.letterboxX + x, e.core.letterboxY + y, p.graph, true);
}

void OpenPanel(Engine &e, int kind, std::string_view text) {
  if (e.panel.kind != 0) CloseConfirmPanel(e);
  PlaySystemSe(e, 5);
  e.core.WaitTimerMs = 0;
  e.core.SkipMode = false;
  ConfirmPanel &panel = e.panel;
  panel.kind = kind;
  panel.hovered = 0;
  panel.frames = 0;
  LoadParts(e);
  MakeTextLayer(e, text);
  PlaceButtons(e);
  if (kind == kConfirmName) StartNameField(e);
}

}  // namespace

// In over 7 frames, held to the 23rd, out by the 31st, closed at the 32nd.
int SavedNoticeAlpha(int frames) {
  if (frames < 8) return frames * 32;
  if (frames < 24) return 255;
  if (frames < 32) return 1023 - 32 * frames;
  return 0;
}

// Line i of n centred by its byte length, the lines 32 pixels apart around the base line.
PanelLinePlace PanelLineAt(int i, int n, int length, int panelWidth, int base, int size) {
  return {(panelWidth - length * size / 2) / 2, base + 32 * i - 16 * n + 16};
}

void OpenConfirmPanel(Engine &e, int kind) {
  OpenPanel(e, kind, ConfirmMessage(e, kind));
}

void OpenConfirmPanel(Engine &e, int kind, std::string_view text) {
  OpenPanel(e, kind, text);
}

void OpenNoticePanel(Engine &e, std::string_view text) {
  OpenPanel(e, kConfirmNotice, text);
}

void UpdatePanelHover(Engine &e) {
  ConfirmPanel &panel = e.panel;
  panel.hovered = 0;
  if (HasYesNo(panel.kind) &&
      Inside(e, panel.yesX, panel.yesY, panel.buttonWidth, panel.buttonHeight))
    panel.hovered = 1;
  if (panel.kind != kConfirmSaved &&
      Inside(e, panel.noX, panel.noY, panel.buttonWidth, panel.buttonHeight))
    panel.hovered = 2;
}

void ConfirmPanelSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const ConfirmPanel &panel = e.panel;
  if (panel.kind == 0 || panel.kind == kConfirmSaved) return;
  if (HasYesNo(panel.kind))
    spots.push_back(
        {panel.yesX, panel.yesY, panel.yesX + panel.buttonWidth, panel.yesY + panel.buttonHeight});
  spots.push_back(
      {panel.noX, panel.noY, panel.noX + panel.buttonWidth, panel.noY + panel.buttonHeight});
}

void DrawConfirmPanel(Engine &e) {
  ConfirmPanel &panel = e.panel;
  if (panel.kind == kConfirmSaved) {
    const int alpha = SavedNoticeAlpha(++panel.frames);
    if (alpha == 0) {
      CloseConfirmPanel(e);
      return;
    }
    DrawPart(e, kPanelFrame, panel.x, panel.y, alpha);
    DrawPart(e, kPanelText, panel.x, panel.y, alpha);
    e.platform.renderer.SetBlendAlpha(255);
    return;
  }
  DrawPart(e, kPanelBack, 0, 0, 255);
  DrawPart(e, kPanelFrame, panel.x, panel.y, 255);
  DrawPart(e, kPanelText, panel.x, panel.y, 255);
  if (panel.kind == kConfirmName) {
    RunNameInput(e);
    if (panel.kind != kConfirmName) return;  // the name was taken and the panel closed
    DrawPart(e, kPanelField, panel.field.x, panel.field.y, 255);
  }
  if (HasYesNo(panel.kind)) {
    DrawPart(e, panel.hovered == 1 ? kPanelYesHover : kPanelYes, panel.yesX, panel.yesY, 255);
    DrawPart(e, panel.hovered == 2 ? kPanelNoHover : kPanelNo, panel.noX, panel.noY, 255);
  } else if (panel.kind != kConfirmSaved) {
    DrawPart(e, panel.hovered == 2 ? kPanelOkHover : kPanelOk, panel.noX, panel.noY, 255);
  }
}

int ClickConfirmPanel(Engine &e, int buttons) {
  ConfirmPanel &panel = e.panel;
  if (buttons & 2) {
    CloseConfirmPanel(e);  // the question is cancelled
    return 0;
  }
  if (!(buttons & 1)) return 0;
  UpdatePanelHover(e);
  if (panel.hovered == 2) {
    if (panel.kind == kConfirmName) {
      AcceptName(e);
    } else {
      CloseConfirmPanel(e);
    }
    return 0;
  }
  if (panel.hovered != 1) return 0;
  const int kind = panel.kind;
  CloseConfirmPanel(e);
  return kind;
}

void RestoreConfirmPanelGraphs(Engine &e) {
  for (ScreenPicture &p : e.panel.parts)
    if (p.softImage >= 0) MakeScreenGraph(e, p);
}

void CloseConfirmPanel(Engine &e) {
  ConfirmPanel &panel = e.panel;
  if (panel.kind == kConfirmName) StopNameField(e);
  for (ScreenPicture &p : panel.parts) FreeScreenPicture(e, p);
  panel.kind = 0;
  panel.hovered = 0;
}

}  // namespace hotaru
