// The full backlog: every stored page as a scrolling list on a screen of its own, with a
// scroll bar (buttons and a thumb to drag) and a replay button beside each voice.

#include <algorithm>
#include <array>

#include "base/engine.h"
#include "base/window_menu.h"
#include "sound/sound.h"
#include "text/backlog.h"
#include "text/backlog_lines.h"
#include "text/backlog_state.h"
#include "text/font_state.h"
#include "text/fonts.h"
#include "text/proportional_layout.h"
#include "text/shown_text.h"
#include "text/text_config.h"
#include "text/window_pictures.h"

namespace hotaru {
namespace {

constexpr const char *kPartNames[kBacklogParts] = {
    "sys_bl_bar",   "sys_bl_cur",   "sys_bl_up1", "sys_bl_up2",
    "sys_bl_down1", "sys_bl_down2", "sys_bl_vr1", "sys_bl_vr2",
};
constexpr const char *kBaseName = "sys_bl_base";
constexpr int kOpenSound = 5;
constexpr int kCloseSound = 6;
constexpr int kMenuGreyed = 3;
constexpr int kMenuNormal = 0;
constexpr int kLineColour = 4;
constexpr int kVoiceButtonWidth = 300;  // what a click on a voice row reaches, from its button
constexpr int kTextMargin = 20;         // of the text area's height, not used by rows

// The screen's layout from the configuration: the bar and its parts (the thumb's top and
// bottom are its highest and lowest place, from the bar's top), the text area and its
// line pitch, and where the voice buttons stand.
struct BacklogLayout {
  int barX, barY, thumbTop, thumbBottom, thumbX, upY, downY, buttonX;
  int textWidth, textHeight, textX, textY, pitch, voiceX;
};

BacklogLayout ReadLayout(const Engine &e) {
  auto w = [&](int offset) { return e.settings.W(offset); };
  return {
      w(ConfigOffset("backlog", "bar_x")),         w(ConfigOffset("backlog", "bar_y")),
      w(ConfigOffset("backlog", "thumb_top")),     w(ConfigOffset("backlog", "thumb_bottom")),
      w(ConfigOffset("backlog", "thumb_x")),       w(ConfigOffset("backlog", "up_button_y")),
      w(ConfigOffset("backlog", "down_button_y")), w(ConfigOffset("backlog", "button_x")),
      w(ConfigOffset("backlog", "text_width")),    w(ConfigOffset("backlog", "text_height")),
      w(ConfigOffset("backlog", "text_x")),        w(ConfigOffset("backlog", "text_y")),
      w(ConfigOffset("backlog", "line_pitch")),    w(ConfigOffset("backlog", "voice_button_x"))};
}

const WindowPicture &Part(const Engine &e, int part) {
  return e.backlog.parts[static_cast<size_t>(part)];
}

int LineCount(const Engine &e) {
  return static_cast<int>(e.backlog.lines.size());
}

// The display lines, each page's text in the player's language: a translated line is cut
// by the width its glyphs take in the text area, the rest as the game's own text is cut.
void BuildLines(Engine &e, int charsPerLine, int advance) {
  BacklogState &b = e.backlog;
  const int gap = e.settings.B(config::kBacklogGap);
  b.lines.clear();
  b.translated.clear();
  b.translated.clear();
  for (const BacklogEntry &entry : b.entries) {
    const BacklogEntry header{{}, {}, entry.voice, {}};
    for (std::string &line : BuildBacklogLines(std::span(&header, 1), charsPerLine, gap)) {
      b.lines.push_back(std::move(line));
      b.translated.push_back(false);
    }
    for (const ShownText &shown : ShownBacklogLines(e, entry.text)) {
      const BacklogEntry line{shown.text, {}, {}, {}};
      const std::vector<std::string> rows =
          shown.utf8 ? WrapTranslatedText(e, shown.text, e.fonts.size, charsPerLine * advance)
                     : BuildBacklogLines(std::span(&line, 1), charsPerLine, 0);
      for (const std::string &row : rows) {
        b.lines.push_back(row);
        b.translated.push_back(shown.utf8);
      }
    }
  }
}

bool IsTranslated(const BacklogState &b, int line) {
  return static_cast<size_t>(line) < b.translated.size() && b.translated[static_cast<size_t>(line)];
}

// The first display line in view.
int FirstLine(const Engine &e) {
  const BacklogState &b = e.backlog;
  return std::max(0, LineCount(e) - b.visibleLines - b.BacklogScroll + 1);
}

void Render(Engine &e) {
  BacklogState &b = e.backlog;
  const BacklogLayout l = ReadLayout(e);
  const int canvas = b.canvas.softImage;
  e.platform.softImages.Fill(canvas, 0, 0, 0, 0);
  std::fill(b.rowVoices.begin(), b.rowVoices.end(), std::string());
  const int first = FirstLine(e);
  const uint32_t colour = TextColour(e, kLineColour);
  const int size = e.settings.W(config::kPitchX);
  for (int row = 0; row < b.visibleLines && first + row < LineCount(e); ++row) {
    const std::string &line = b.lines[static_cast<size_t>(first + row)];
    if (line.empty()) continue;
    if (IsTranslated(b, first + row) || line[0] != '>') {
      DrawShownText(e, {line, IsTranslated(b, first + row)}, 0, row * l.pitch, colour, canvas,
                    size);
      continue;
    }
    const size_t comma = line.find(',');
    const std::string name =
        line.substr(1, comma == std::string::npos ? std::string::npos : comma - 1);
    if (!name.empty())
      DrawShownText(e, ShownSpeaker(e, name), 0, row * l.pitch, colour, canvas, size);
    if (comma == std::string::npos || comma + 1 == line.size()) continue;
    // The voices of the page, one a row from the header down.
    size_t from = comma + 1;
    for (int voiceRow = row; voiceRow < b.visibleLines; ++voiceRow) {
      const size_t next = line.find(',', from);
      b.rowVoices[static_cast<size_t>(voiceRow)] = line.substr(from, next - from);
      if (next == std::string::npos) break;
      from = next + 1;
    }
  }
  RemakeGraph(e, b.canvas);
  const int hidden = LineCount(e) - b.visibleLines;
  b.thumbOffset = hidden > 0 ? first * (l.thumbBottom - l.thumbTop) / hidden : 0;
}

// The thumb follows the pointer: its middle at the pointer, the view where it stands.
void Drag(Engine &e) {
  BacklogState &b = e.backlog;
  const BacklogLayout l = ReadLayout(e);
  if (l.thumbBottom <= 0) return;
  const int y = std::clamp(e.core.MouseY - l.barY - l.thumbTop - Part(e, kPartThumb).height / 2, 0,
                           l.thumbBottom);
  b.BacklogScroll =
      std::max(1, (LineCount(e) - b.visibleLines + 1) * (l.thumbBottom - y) / l.thumbBottom + 1);
  Render(e);
}

int HoverAt(const Engine &e) {
  const BacklogState &b = e.backlog;
  const BacklogLayout l = ReadLayout(e);
  const int x = e.core.MouseX, y = e.core.MouseY;
  const int buttonHeight = Part(e, kPartUp).height;
  int hovered = kHoverNone;
  if (x >= l.barX && x < l.barX + Part(e, kPartBar).width) {
    if (y >= l.barY + l.upY && y < l.barY + l.upY + buttonHeight) {
      hovered = kHoverUp;
    } else if (y >= l.barY + l.downY && y < l.barY + l.downY + buttonHeight) {
      hovered = kHoverDown;
    } else if (y >= l.barY + l.thumbTop &&
               y < l.barY + l.thumbBottom + Part(e, kPartThumb).height) {
      hovered = kHoverBar;
    }
  }
  for (int row = 0; row < b.visibleLines; ++row) {
    if (b.rowVoices[static_cast<size_t>(row)].empty()) continue;
    const int top = l.textY + l.pitch * row;
    if (x >= l.voiceX && x < l.voiceX + kVoiceButtonWidth && y >= top && y < top + l.pitch)
      hovered = kHoverVoice + row;
  }
  return hovered;
}

}  // namespace

void FullBacklogSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const BacklogState &b = e.backlog;
  const BacklogLayout l = ReadLayout(e);
  const int barRight = l.barX + Part(e, kPartBar).width;
  const int buttonHeight = Part(e, kPartUp).height;
  spots.push_back({l.barX, l.barY + l.upY, barRight, l.barY + l.upY + buttonHeight});
  spots.push_back({l.barX, l.barY + l.downY, barRight, l.barY + l.downY + buttonHeight});
  const int rows = std::min(b.visibleLines, static_cast<int>(b.rowVoices.size()));
  for (int row = 0; row < rows; ++row) {
    if (b.rowVoices[static_cast<size_t>(row)].empty()) continue;
    const int top = l.textY + l.pitch * row;
    spots.push_back({l.voiceX, top, l.voiceX + kVoiceButtonWidth, top + l.pitch});
  }
}

void LoadBacklogPictures(Engine &e) {
  for (int i = 0; i < kBacklogParts; ++i)
    LoadWindowPicture(e, e.backlog.parts[static_cast<size_t>(i)], kPartNames[i]);
}

void OpenFullBacklog(Engine &e) {
  BacklogState &b = e.backlog;
  UpdateWindowMenu(e, kMenuGreyed);
  PlaySystemSe(e, kOpenSound);
  e.core.SystemScreen = SS_BACKLOG;
  b.BacklogScroll = 1;
  const BacklogLayout l = ReadLayout(e);
  LoadWindowPicture(e, b.base, kBaseName);
  MakeBlankPicture(e, b.canvas, l.textWidth, l.textHeight);
  const int advance = GameState(e, S_FONT_SIZE);
  const int charsPerLine = advance > 0 ? l.textWidth / advance : 1;
  b.visibleLines = l.pitch > 0 ? std::max(0, (l.textHeight - kTextMargin) / l.pitch) : 0;
  BuildLines(e, charsPerLine, advance);
  for (WindowPicture &part : b.parts) RemakeGraph(e, part);
  b.rowVoices.assign(static_cast<size_t>(b.visibleLines), std::string());
  b.hovered = kHoverNone;
  b.dragging = false;
  Render(e);
}

void RestoreFullBacklogGraphs(Engine &e) {
  RemakeGraph(e, e.backlog.base);
  RemakeGraph(e, e.backlog.canvas);
}

void FullBacklogWheel(Engine &e, int delta) {
  BacklogState &b = e.backlog;
  if (delta > 0 && LineCount(e) - b.BacklogScroll >= 0) {
    ++b.BacklogScroll;
    Render(e);
  } else if (delta < 0 && b.BacklogScroll > 1) {
    --b.BacklogScroll;
    Render(e);
  }
}

void FullBacklogMove(Engine &e) {
  if (e.backlog.dragging) {
    Drag(e);
  } else {
    e.backlog.hovered = HoverAt(e);
  }
}

void FullBacklogPress(Engine &e, int buttons) {
  BacklogState &b = e.backlog;
  if (buttons & 2) {
    CloseFullBacklog(e);
    return;
  }
  if ((buttons & 1) == 0) return;
  if (b.hovered >= kHoverVoice) {
    PlayVoice(e, b.rowVoices[static_cast<size_t>(b.hovered - kHoverVoice)]);
  } else if (b.hovered == kHoverBar) {
    b.dragging = true;
    if (LineCount(e) > b.visibleLines) Drag(e);
  }
}

void FullBacklogRelease(Engine &e, int) {
  e.backlog.dragging = false;
}

void FullBacklogFrame(Engine &e) {
  if ((e.core.MouseButtons & 1) == 0) return;
  if (e.backlog.hovered == kHoverUp) FullBacklogWheel(e, 1);
  if (e.backlog.hovered == kHoverDown) FullBacklogWheel(e, -1);
}

void DrawFullBacklog(Engine &e) {
  const BacklogState &b = e.backlog;
  const BacklogLayout l = ReadLayout(e);
  Renderer &r = e.platform.renderer;
  const int ox = e.core.letterboxX, oy = e.core.letterboxY;
  const int barX = ox + l.barX, barY = oy + l.barY;
  r.SetBlendAlpha(255);
  r.Draw(ox, oy, b.base.graph, true);
  r.Draw(barX, barY, Part(e, kPartBar).graph, true);
  r.Draw(barX + l.buttonX, barY + l.upY,
         Part(e, b.hovered == kHoverUp ? kPartUpHover : kPartUp).graph, true);
  r.Draw(barX + l.buttonX, barY + l.downY,
         Part(e, b.hovered == kHoverDown ? kPartDownHover : kPartDown).graph, true);
  r.Draw(barX + l.thumbX, barY + l.thumbTop + b.thumbOffset, Part(e, kPartThumb).graph, true);
  r.Draw(ox + l.textX, oy + l.textY, b.canvas.graph, true);
  for (int row = 0; row < b.visibleLines; ++row) {
    if (b.rowVoices[static_cast<size_t>(row)].empty()) continue;
    const int part = b.hovered == kHoverVoice + row ? kPartVoiceHover : kPartVoice;
    r.Draw(ox + l.voiceX, oy + l.textY + l.pitch * row, Part(e, part).graph, true);
  }
}

void CloseFullBacklog(Engine &e) {
  BacklogState &b = e.backlog;
  PlaySystemSe(e, kCloseSound);
  FreeScreenPicture(e, b.base);
  FreeScreenPicture(e, b.canvas);
  for (WindowPicture &part : b.parts) {
    e.platform.graphs.Delete(part.graph);
    part.graph = -1;
  }
  e.core.SkipMode = false;
  e.core.SystemScreen = SS_NONE;
  UpdateWindowMenu(e, kMenuNormal);
  b.lines.clear();
  b.rowVoices.clear();
  b.visibleLines = 0;
  b.dragging = false;
  b.hovered = kHoverNone;
}

}  // namespace hotaru
