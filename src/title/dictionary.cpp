// The dictionary: the entries of the rule script "mon_dic" that the story has unlocked
// (DICT n sets flag E(500 + n)), one picture and a column of text each, paged with the
// previous and next buttons among the unlocked entries, the text scrolled by its bar,
// held buttons and the wheel.

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/engine.h"
#include "graphics/soft_image_ops.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/script_state.h"
#include "script/variables.h"
#include "text/fonts.h"
#include "text/shown_text.h"
#include "title/title.h"
#include "title/title_state.h"

namespace hotaru {
namespace {

constexpr int kDictContext = 1;
constexpr int kFlagBase = 500;
constexpr int kMetVar = 100;  // V100: 1 when DICT met an entry already unlocked, else 2
constexpr int kRowHeight = 30;
constexpr int kTextSize = 18;
constexpr int kTextX = 680;
constexpr int kTextY = 77;
constexpr int kTextWidth = 380;
constexpr int kTextWindow = 570;
constexpr int kEntryX = 176;
constexpr int kEntryY = 40;
constexpr int kBarTop = 68;
constexpr int kBarLength = 510;
constexpr int kCursorX = 1079;
constexpr int kCursorY = 60;
constexpr int kHeldStep = 8;
constexpr uint32_t kTextColour = 0xFFFFFFFF;

enum Button : int { kBar = 1, kPrevious, kNext, kClose, kUp, kDown };
enum ScrollMode : int { kNoScroll, kHeldUp, kHeldDown, kDragging };

struct ButtonArea {
  const char *normal;
  const char *lit;
  int x0, y0, x1, y1;
};
constexpr std::array<ButtonArea, kDictButtons> kButtons = {{
    {"SYS_MP_BAR", nullptr, 1086, 68, 1098, 578},
    {"SYS_MP_BACK1", "SYS_MP_BACK2", 101, 328, 140, 392},
    {"SYS_MP_NEXT1", "SYS_MP_NEXT2", 1141, 328, 1180, 392},
    {"SYS_MP_EXIT1", "SYS_MP_EXIT2", 1167, 643, 1244, 703},
    {"SYS_MP_UP1", "SYS_MP_UP2", 1079, 607, 1105, 633},
    {"SYS_MP_DOWN1", "SYS_MP_DOWN2", 1079, 639, 1105, 665},
}};

bool Unlocked(const Engine &e, int n) {
  return n >= 1 && n <= kMaxDictEntries && FlagE(e, kFlagBase + n);
}

bool Scrolls(const Dictionary &d) {
  return d.textHeight > kTextWindow;
}

void ScrollTo(Dictionary &d, int offset) {
  d.scrollOffset = std::clamp(offset, 0, std::max(0, d.textHeight - kTextWindow));
}

void ScrollToPointer(Engine &e) {
  Dictionary &d = e.title.dictionary;
  ScrollTo(d, (d.textHeight - kTextWindow) * (e.core.MouseY - kBarTop) / kBarLength);
}

std::string EntryMark(int n) {
  char mark[8];
  std::snprintf(mark, sizeof mark, ":%03d", n);
  return mark;
}

void ShowEntry(Engine &e, bool withGraphs) {
  Dictionary &d = e.title.dictionary;
  const std::string mark = EntryMark(d.current);
  auto at = std::find_if(d.lines.begin(), d.lines.end(),
                         [&](const std::string &line) { return UpperAscii(line) == mark; });
  if (d.current == 0 || at == d.lines.end()) return;
  auto end = std::find_if(at + 1, d.lines.end(),
                          [](const std::string &line) { return line.starts_with(':'); });
  const int rows = static_cast<int>(end - (at + 1));
  d.textHeight = kRowHeight * rows;
  d.scrollOffset = 0;
  FreeScreenPicture(e, d.text);
  // An entry without text has no text picture (an image of no rows cannot be made).
  if (rows > 0) {
    d.text.softImage = e.platform.softImages.Make(kTextWidth, d.textHeight);
    for (int j = 0; j < rows; ++j) {
      const std::string &line = *(at + 1 + j);
      if (!line.empty())
        DrawShownSized(e, ShownScriptText(e, "MON_DIC", line), 0, kRowHeight * j, kTextColour,
                       d.text.softImage, kTextSize);
    }
  }
  FreeScreenPicture(e, d.entry);
  char name[16];
  std::snprintf(name, sizeof name, "mondic%03d", d.current);
  d.entry = LoadScreenPicture(e, name);
  if (withGraphs) {
    MakeScreenGraph(e, d.entry);
    MakeScreenGraph(e, d.text);
  }
}

void MakeGraphs(Engine &e) {
  Dictionary &d = e.title.dictionary;
  for (ScreenPicture *p : {&d.base, &d.entry, &d.text, &d.cursor}) MakeScreenGraph(e, *p);
  for (ScreenPicture &p : d.highlights) MakeScreenGraph(e, p);
}

}  // namespace

void DictCommand(Engine &e, int n) {
  if (n == 0) {
    OpenDictionary(e);
    return;
  }
  if (n < 1 || n > kMaxDictEntries) return;  // bank E holds no flag for it
  e.title.dictionary.current = n;
  e.vars.V[kMetVar] = FlagE(e, kFlagBase + n) ? 1 : 2;
  SetFlagE(e, kFlagBase + n);
}

int StepDictEntry(const Engine &e, int from, int direction) {
  const int max = e.title.dictionary.max;
  int n = from;
  for (int step = 0; step < max; ++step) {
    n += direction;
    if (n > max) n = 1;
    if (n < 1) n = max;
    if (Unlocked(e, n)) return n;
  }
  return from;
}

void OpenDictionary(Engine &e) {
  Dictionary &d = e.title.dictionary;
  if (e.core.SystemScreen == SS_DICTIONARY) return;
  d.lines.clear();
  if (LoadScript(e, "mon_dic", kDictContext)) d.lines = e.script.contexts[kDictContext].pool;
  d.max = 0;
  // The line after the "#RULE_DIC" marker gives the number of entries.
  if (d.lines.size() > 1 && TextField(d.lines[1], 0) == "MAX")
    d.max = std::clamp(IntField(d.lines[1], 1), 0, kMaxDictEntries);

  d.base = LoadScreenPicture(e, "sys_mp_base");
  for (const ButtonArea &b : kButtons) {
    ScreenPicture normal = LoadScreenPicture(e, b.normal);
    blendSoftImage(e.platform.softImages, d.base.softImage, b.x0, b.y0, normal.softImage);
    FreeScreenPicture(e, normal);
  }
  d.cursor = LoadScreenPicture(e, "SYS_MP_CUR");
  for (size_t i = 1; i < kButtons.size(); ++i)
    d.highlights[i] = LoadScreenPicture(e, kButtons[i].lit);

  if (d.current == 0)
    for (int n = 1; n <= d.max && d.current == 0; ++n)
      if (Unlocked(e, n)) d.current = n;
  d.highlighted = 0;
  d.scrollMode = kNoScroll;
  d.textHeight = 0;
  d.scrollOffset = 0;
  ShowEntry(e, false);
  MakeGraphs(e);
  e.core.SystemScreen = SS_DICTIONARY;
}

void DictHover(Engine &e) {
  Dictionary &d = e.title.dictionary;
  if (d.scrollMode == kDragging) {
    ScrollToPointer(e);
    return;
  }
  const int x = e.core.MouseX, y = e.core.MouseY;
  for (size_t i = 0; i < kButtons.size(); ++i) {
    const ButtonArea &b = kButtons[i];
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) {
      d.highlighted = static_cast<int>(i) + 1;
      return;
    }
  }
}

void DictionarySpots(const Engine &, std::vector<HotSpot> &spots) {
  // The scroll bar is left out: a click on it scrolls to wherever the pointer is.
  for (size_t i = 1; i < kButtons.size(); ++i)
    spots.push_back({kButtons[i].x0, kButtons[i].y0, kButtons[i].x1, kButtons[i].y1});
}

void DictClick(Engine &e, int buttons) {
  Dictionary &d = e.title.dictionary;
  if (buttons & 2) {
    CloseDictionary(e);
    return;
  }
  switch (d.highlighted) {
    case kBar:
      if (Scrolls(d)) {
        d.scrollMode = kDragging;
        ScrollToPointer(e);
      }
      break;
    case kPrevious:
    case kNext:
      d.current = StepDictEntry(e, d.current, d.highlighted == kNext ? 1 : -1);
      ShowEntry(e, true);
      break;
    case kClose:
      CloseDictionary(e);
      break;
    case kUp:
      d.scrollMode = kHeldUp;
      break;
    case kDown:
      d.scrollMode = kHeldDown;
      break;
    default:
      break;
  }
}

void DictRelease(Engine &e, int) {
  e.title.dictionary.scrollMode = kNoScroll;
}

void DictWheel(Engine &e, int delta) {
  Dictionary &d = e.title.dictionary;
  if (!Scrolls(d)) return;
  ScrollTo(d, d.scrollOffset + (delta < 0 ? kRowHeight : -kRowHeight));
}

void DictFrame(Engine &e) {
  Dictionary &d = e.title.dictionary;
  if (!Scrolls(d)) return;
  if (d.scrollMode == kHeldUp) ScrollTo(d, d.scrollOffset - kHeldStep);
  if (d.scrollMode == kHeldDown) ScrollTo(d, d.scrollOffset + kHeldStep);
}

void DrawDictionary(Engine &e) {
  Dictionary &d = e.title.dictionary;
  Renderer &r = e.platform.renderer;
  const int ox = e.core.letterboxX, oy = e.core.letterboxY;
  r.SetBlendAlpha(255);
  DrawScreenPicture(e, d.base, 0, 0);
  DrawScreenPicture(e, d.entry, kEntryX, kEntryY);
  if (d.text.graph >= 0)
    r.DrawRect(ox + kTextX, oy + kTextY, 0, d.scrollOffset, kTextWidth,
               std::min(kTextWindow, d.textHeight - d.scrollOffset), d.text.graph, true, false);
  if (Scrolls(d))
    DrawScreenPicture(e, d.cursor, kCursorX,
                      kCursorY + d.scrollOffset * kBarLength / (d.textHeight - kTextWindow));
  if (d.highlighted >= kPrevious) {
    const ButtonArea &b = kButtons[static_cast<size_t>(d.highlighted - 1)];
    DrawScreenPicture(e, d.highlights[static_cast<size_t>(d.highlighted - 1)], b.x0, b.y0);
  }
}

void CloseDictionary(Engine &e) {
  Dictionary &d = e.title.dictionary;
  for (ScreenPicture *p : {&d.base, &d.entry, &d.text, &d.cursor}) FreeScreenPicture(e, *p);
  for (ScreenPicture &p : d.highlights) FreeScreenPicture(e, p);
  d.lines.clear();
  d.lines.shrink_to_fit();
  d.highlighted = 0;
  d.scrollMode = kNoScroll;
  e.core.SystemScreen = SS_NONE;
}

void RestoreDictGraphs(Engine &e) {
  if (e.core.SystemScreen == SS_DICTIONARY) MakeGraphs(e);
}

}  // namespace hotaru
