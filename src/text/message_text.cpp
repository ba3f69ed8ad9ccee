// The page of message text: lines handed over by the interpreter appear a few characters a
// frame (or at once), paced by the text speed, auto mode and the S code, and the page goes
// to the backlog when it is cleared.

#include "text/message_text.h"

#include "base/engine.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "text/backlog.h"
#include "text/message_layout.h"
#include "text/message_page.h"
#include "text/message_window.h"
#include "text/page_text.h"
#include "text/text_config.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

static_assert(kMaxPageLines == 100, "the report of a full page names its size");
constexpr int kAutoSpeedAtOnce = 255;  // auto mode shows a line whole at this auto speed

// Whether the line goes on appearing in this frame after `shown` columns.
bool GoesOn(const Engine &e, int shown) {
  const MessagePage &m = e.message;
  if (m.atOnce) return true;
  if (e.core.AutoMode) return e.vars.G[PS_AUTO_SPEED] == kAutoSpeedAtOnce;
  return e.core.SkipMode || m.displayState == kDisplayAtOnce || shown < m.speed;
}

// The line is shown whole: the auto-advance learns its length (bytes of the game's text, two
// for each character of a translation), and the cursor and the click-wait mark go to the row
// below it.
void EndLine(Engine &e, int length) {
  MessagePage &m = e.message;
  if (e.settings.B(config::kLineWaitMode) != 0) {
    m.accumulatedAutoWait += length;
  } else {
    setAutoCountdown(e, length);
  }
  ++m.row;
  m.column = 0;
  m.penX = 0;
  GameState(e, S_CLICK_MARK_X) = 0;
  GameState(e, S_CLICK_MARK_Y) = m.row * GridLayout(e, S_LINE_HEIGHT) + 12;
  m.displayState = kDisplayIdle;
}

// The pending line joins the page and starts to appear.
void TakePendingLine(Engine &e) {
  MessagePage &m = e.message;
  if (!m.hasPendingLine) return;
  m.hasPendingLine = false;
  if (static_cast<int>(m.pageLines.size()) >= kMaxPageLines) {
    if (!m.linesDropped) ScriptReport(e, kReportRuntime, script_message::kPageFull);
    m.linesDropped = true;
    m.pendingLine.clear();
    m.pendingShown = ShownText{};
    return;
  }
  m.pageLines.push_back(std::move(m.pendingLine));
  m.lineColours.push_back(m.colour);
  m.pendingLine.clear();
  m.shownLines.push_back(std::move(m.pendingShown));
  m.pendingShown = ShownText{};
  m.position = 0;
  if (m.shownLines.back().utf8) {
    // A line that goes on in a row after a code stopped the one before starts where it ended.
    const int x = m.column > 0 ? m.column * GridLayout(e, S_FONT_SIZE) / 2 : m.penX;
    m.laidOut = LayOutProportional(e, m.shownLines.back().text, m.row, x);
  }
  m.displayState = m.speed == 0 ? kDisplayAtOnce : kDisplayShowing;
  if (e.window.nameState == kNameUntilNextLine) e.window.nameState = kNameHidden;
  if (GameState(e, S_WINDOW_SETTING) == 0) WindowFadeIn(e, 0);
}

// Which inline codes run when lines are laid out again: all of them, or only those that
// draw (ruby and colour), when a page already shown is only drawn again.
enum class Codes { kAll, kDrawingOnly };

// A translated line's step: its glyphs shown, or its code run; true when the code stops
// the text for this frame.
bool ShowStep(Engine &e, const LaidStep &step, int size, bool stops, Codes codes = Codes::kAll) {
  MessagePage &m = e.message;
  if (!step.isCode) {
    for (const PlacedShapedGlyph &g : step.glyphs)
      ShowShapedGlyph(e, size, g.font, g.glyph, m.colour, g.x, g.y);
    return false;
  }
  if (!step.code.empty() && step.code[0] == '~') {
    ShowProportionalRuby(e, std::string_view(step.code).substr(1), step.x, step.row);
    return false;
  }
  if (codes == Codes::kDrawingOnly) {
    RunDrawingCode(e, step.code);
    return false;
  }
  return RunInlineCode(e, step.code) && stops;
}

// The page's cursor after a translated line, for the glyph set's text that may follow it.
void KeepProportionalCursor(Engine &e) {
  MessagePage &m = e.message;
  const int size = std::max(1, GridLayout(e, S_FONT_SIZE));
  m.row = m.laidOut.endRow;
  m.penX = m.laidOut.endX;
  m.column = (2 * m.penX + size - 1) / size;
}

// Shows what this frame allows of a translated line: a character a step, each counted as
// one of the glyph set's full-width characters, so that the text keeps its pace.
void ShowTranslatedCharacters(Engine &e) {
  MessagePage &m = e.message;
  const std::vector<LaidStep> &steps = m.laidOut.steps;
  int shown = 0;
  while (m.position < steps.size()) {
    const LaidStep &step = steps[m.position++];
    if (ShowStep(e, step, m.laidOut.size, true)) {
      KeepProportionalCursor(e);
      if (m.position >= steps.size()) m.displayState = kDisplayIdle;
      return;
    }
    if (step.isCode) continue;
    shown += 2;
    if (m.position < steps.size() && !GoesOn(e, shown)) {
      KeepProportionalCursor(e);
      return;
    }
  }
  EndLine(e, 2 * m.laidOut.characters + 1);
}

// Shows what this frame allows of the last page line, from the position on.
void ShowCharacters(Engine &e) {
  MessagePage &m = e.message;
  if (m.pageLines.empty()) {
    m.displayState = kDisplayIdle;
    return;
  }
  if (!m.shownLines.empty() && m.shownLines.back().utf8) {
    ShowTranslatedCharacters(e);
    return;
  }
  const std::string &line = m.pageLines.back();
  int shown = 0;
  while (m.position < line.size()) {
    const size_t at = m.position;
    if (SjisCharLength(line, at) == 1) {
      if (line[at] != '[') {
        ++m.position;  // single-byte characters are not shown
        continue;
      }
      const Bracket b = ReadBracket(line, at);
      m.position = b.next;
      if (b.closed && RunInlineCode(e, b.code)) {
        if (m.position >= line.size()) m.displayState = kDisplayIdle;
        return;
      }
      continue;
    }
    const int code = static_cast<uint8_t>(line[at]) * 256 + static_cast<uint8_t>(line[at + 1]);
    shown += PlaceCharacter(e, line, at, code);
    m.position += 2;
    if (m.position < line.size() && !GoesOn(e, shown)) return;
  }
  EndLine(e, static_cast<int>(m.position) + 1);
}

}  // namespace

void updateMessage(Engine &e) {
  CoreState &c = e.core;
  MessagePage &m = e.message;
  if (c.SystemScreen != SS_NONE) return;
  const int forcedAuto = GameState(e, S_CLICK_LOCK);
  if (forcedAuto != 0 && !c.AutoMode) {
    c.AutoMode = true;
    m.autoWait = forcedAuto;
    c.AutoCountdown = forcedAuto;
  }
  TakePendingLine(e);
  if (m.displayState == kDisplayIdle) return;
  // Auto mode keeps its pace while skipping too (Control held in auto mode).
  if (c.AutoMode) {
    if (c.AutoCountdown > 0) {
      --c.AutoCountdown;
      return;
    }
    c.AutoCountdown = m.autoWait / 4;
  }
  if (m.speedOverride > 0) {
    if (m.speedCountdown > 0) {
      --m.speedCountdown;
      return;
    }
    m.speedCountdown = m.speedOverride;
  }
  ShowCharacters(e);
}

void FinishText(Engine &e) {
  MessagePage &m = e.message;
  m.atOnce = true;
  if (m.displayState != kDisplayShowing) return;
  m.displayState = kDisplayAtOnce;
  ShowCharacters(e);
}

void FinishPage(Engine &e) {
  clearPage(e);
}

bool IsTextAppearing(const Engine &e) {
  return e.message.displayState != kDisplayIdle || e.message.hasPendingLine;
}

void SetMessageSpeedLevel(Engine &e, int level) {
  e.message.speed = level;
}

void StartMessageLine(Engine &e, std::string_view text, uint32_t colour, ShownText shown) {
  MessagePage &m = e.message;
  m.pendingLine = std::string(text);
  m.pendingShown = std::move(shown);
  m.hasPendingLine = true;
  m.colour = colour;
}

void StartMessageLine(Engine &e, std::string_view text, uint32_t colour) {
  StartMessageLine(e, text, colour, ShownText{std::string(text), false});
}

int CarriedTextFlag(const Engine &e) {
  return e.message.displayState;
}

void ClearCarriedText(Engine &e) {
  MessagePage &m = e.message;
  m.pendingLine.clear();
  m.pendingShown = ShownText{};
  m.hasPendingLine = false;
  m.displayState = kDisplayIdle;
}

int TakeShownCharacters(Engine &e) {
  const int shown = e.message.accumulatedAutoWait;
  e.message.accumulatedAutoWait = 0;
  return shown;
}

void setAutoCountdown(Engine &e, int characters) {
  if (!e.core.AutoMode) return;
  e.core.AutoCountdown = (characters / 15 + 5) * (e.message.autoWait + 1);
}

void clearPage(Engine &e) {
  MessagePage &m = e.message;
  WindowState &w = e.window;
  SendPageBeforeClearing(e);
  m.sentOut = false;
  ClearGlyphs(e);
  m.speedOverride = 0;
  m.speedCountdown = 0;
  m.atOnce = false;
  if (GameState(e, S_GAME_RUNNING) != 0) RecordPage(e);
  m.ClearLines();
  w.speakerName.clear();
  // A name drawn without its box goes with the page; a boxed one stays until the next line.
  if (e.settings.B(config::kNameInFrame) != 0) {
    w.nameState = kNameHidden;
  } else if (w.nameState == kNameShown) {
    w.nameState = kNameUntilNextLine;
  }
}

void relayoutPage(Engine &e, uint32_t colour, std::span<const std::string> lines) {
  relayoutShown(e, colour, ShownPageLines(e, lines));
}

namespace {

// Lays whole lines out from the top, from the colour on. Line i begins in colours[i] where
// there is one, else in the colour the line before it ended in. No code stops the layout.
void LayOutShown(Engine &e, uint32_t colour, std::span<const ShownText> shownLines,
                 std::span<const uint32_t> colours, Codes codes) {
  MessagePage &m = e.message;
  ClearGlyphs(e);
  m.colour = colour;
  for (size_t i = 0; i < shownLines.size(); ++i) {
    const std::string &line = shownLines[i].text;
    if (i < colours.size()) m.colour = colours[i];
    if (shownLines[i].utf8) {
      const LaidLine laid = LayOutProportional(e, line, m.row, 0);
      for (const LaidStep &step : laid.steps) ShowStep(e, step, laid.size, false, codes);
      m.row = laid.endRow + 1;
      m.column = 0;
      continue;
    }
    for (size_t at = 0; at < line.size();) {
      if (SjisCharLength(line, at) == 2) {
        const int code = static_cast<uint8_t>(line[at]) * 256 + static_cast<uint8_t>(line[at + 1]);
        PlaceCharacter(e, line, at, code);
        at += 2;
      } else if (line[at] == '[') {
        const Bracket b = ReadBracket(line, at);
        if (b.closed && codes == Codes::kAll) RunInlineCode(e, b.code);
        if (b.closed && codes == Codes::kDrawingOnly) RunDrawingCode(e, b.code);
        at = b.next;
      } else {
        ++at;
      }
    }
    ++m.row;
    m.column = 0;
  }
}

}  // namespace

void relayoutShown(Engine &e, uint32_t colour, std::span<const ShownText> shownLines) {
  LayOutShown(e, colour, shownLines, {}, Codes::kAll);
}

void RedrawPage(Engine &e, uint32_t colour) {
  const MessagePage &m = e.message;
  LayOutShown(e, colour, m.shownLines, m.lineColours, Codes::kDrawingOnly);
}

}  // namespace hotaru
