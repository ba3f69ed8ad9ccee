// Click maps: a full-screen picture with clickable areas, read from the game's rule file
// "_MAP". A map starts at the line ":NAME" and ends at the next line beginning with ":";
// its "GRA:" line names the base and the lit picture, every other line is an area:
// "*" or "0" (sticky or not), left, top, right, bottom, and where its lit look lies in the
// lit picture. Areas follow the options of the block in order; an area whose option is not
// shown, or beyond the block's options, is not used.

#include <algorithm>
#include <string>

#include "base/engine.h"
#include "choices/choice_parts.h"
#include "choices/choice_state.h"
#include "choices/choices.h"
#include "graphics/picture_loading.h"
#include "graphics/scene.h"
#include "resources/text_utils.h"
#include "save/save.h"
#include "script/contexts.h"
#include "script/report.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

constexpr int kMapContext = 1;
constexpr std::string_view kMapMarker = "#RULE_MAP_OLD";
// "がない"
constexpr std::string_view kMissingMap = "\x82\xAA\x82\xC8\x82\xA2";

int FieldOr(std::string_view line, int n, int fallback) {
  const std::string field = FieldOrEol(line, n);
  return field.empty() || field == kEndOfLine ? fallback : ParseInt(field);
}

void TakePictures(Engine &e, std::string_view graLine) {
  ChoiceState &c = e.choices;
  c.mapBaseName = TextField(graLine, 1);
  c.mapImage = LoadPicture(e, c.mapBaseName);
  c.mapHoverImage = LoadPicture(e, TextField(graLine, 2));
}

void MakeMapGraphs(Engine &e) {
  ChoiceState &c = e.choices;
  Graphs &graphs = e.platform.graphs;
  if (const Image *base = e.platform.softImages.Get(c.mapImage))
    c.mapGraph = graphs.FromSoftImage(*base);
  if (const Image *lit = e.platform.softImages.Get(c.mapHoverImage))
    c.mapHoverGraph = graphs.FromSoftImage(*lit);
}

// The lit look of an area, clipped to the lit picture, at the given alpha.
void DrawLit(Engine &e, const ChoiceItem &item, int alpha) {
  const ChoiceState &c = e.choices;
  int litW = 0;
  int litH = 0;
  if (c.mapHoverGraph < 0 || e.platform.graphs.Size(c.mapHoverGraph, &litW, &litH) < 0) return;
  int x = item.left, y = item.top, sx = item.sourceX, sy = item.sourceY;
  int w = item.right - item.left, h = item.bottom - item.top;
  if (sx < 0) {
    x -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    h += sy;
    sy = 0;
  }
  w = std::min(w, litW - sx);
  h = std::min(h, litH - sy);
  if (w <= 0 || h <= 0) return;
  Renderer &r = e.platform.renderer;
  r.SetBlendAlpha(std::min(alpha, 255));
  r.DrawRect(e.core.letterboxX + x, e.core.letterboxY + y, sx, sy, w, h, c.mapHoverGraph, false,
             false);
}

}  // namespace

void openClickMap(Engine &e, std::string_view name) {
  ChoiceState &c = e.choices;
  ClearCancelTarget(e);  // a map has no cancel: a right click goes to the system's action
  AutoSave(e);
  if (!LoadScript(e, "_MAP", kMapContext)) return;
  const std::vector<std::string> &lines = e.script.contexts[kMapContext].pool;
  const bool marked = !lines.empty() && lines.front() == kMapMarker;
  const std::string header = ":" + UpperAscii(name);
  auto line = std::find(lines.begin(), lines.end(), header);
  CloseChoiceItems(e);
  if (line == lines.end()) {
    ScriptReport(e, kReportRuntime, "CMAP " + std::string(name) + std::string(kMissingMap));
    c.hovered = 0;
  } else {
    int area = 0;
    for (++line; line != lines.end() && !line->starts_with(':'); ++line) {
      if (line->starts_with("GRA:")) {
        TakePictures(e, *line);
        continue;
      }
      if (area >= static_cast<int>(kMaxOptions)) continue;
      const std::string kind = TextField(*line, 0);
      bool &sticky = c.stickyByArea[static_cast<size_t>(area)];
      if (kind.starts_with('*')) sticky = true;
      if (kind.starts_with('0')) sticky = false;
      const bool used = marked && e.script.optionVisible[static_cast<size_t>(area)] != 0;
      ++area;
      if (!used) continue;
      const size_t k = static_cast<size_t>(c.count);
      const ChoiceTable &table =
          e.script.choices[static_cast<size_t>(std::clamp(e.script.BlockDepth, 0, kMaxBlockDepth))];
      if (static_cast<int>(k) >= table.count) continue;
      ChoiceItem &item = c.items[k];
      item.left = IntField(*line, 1);
      item.top = IntField(*line, 2);
      item.right = IntField(*line, 3);
      item.bottom = IntField(*line, 4);
      item.sourceX = FieldOr(*line, 5, item.left);
      item.sourceY = FieldOr(*line, 6, item.top);
      item.sticky = sticky;
      item.fade = 0;
      item.target = table.resumeOffsets[k];
      ++c.count;
    }
  }
  e.core.GameMode = GM_CLICKMAP;
  MakeMapGraphs(e);
}

void CloseClickMap(Engine &e) {
  ChoiceState &c = e.choices;
  // The map stays on screen as the background the script goes on from.
  if (!c.mapBaseName.empty()) ShowBackground(e, c.mapBaseName, -1, true);
  CloseChoiceItems(e);
  Graphs &graphs = e.platform.graphs;
  SoftImages &soft = e.platform.softImages;
  graphs.Delete(c.mapGraph);
  graphs.Delete(c.mapHoverGraph);
  soft.Delete(c.mapImage);
  soft.Delete(c.mapHoverImage);
  c.mapGraph = c.mapHoverGraph = c.mapImage = c.mapHoverImage = -1;
  c.mapBaseName.clear();
  ClearCancelTarget(e);
}

void drawClickMap(Engine &e) {
  ChoiceState &c = e.choices;
  Renderer &r = e.platform.renderer;
  if (c.mapGraph >= 0) r.Draw(e.core.letterboxX, e.core.letterboxY, c.mapGraph, false);
  DrawObjectLayer(e, 1);
  for (int i = 0; i < c.count; ++i) {
    ChoiceItem &item = c.items[static_cast<size_t>(i)];
    if (c.hovered == i + 1) {
      item.fade = kFadeLit;
      DrawLit(e, item, 255);
    } else if (item.fade > 0) {
      DrawLit(e, item, item.fade * 16);
      item.fade = std::max(0, item.fade - (item.sticky ? 1 : kFadeLit));
    }
  }
  r.SetBlendAlpha(255);
  DrawObjectLayer(e, 2);
}

int ClickMapPicture(const Engine &e) {
  return e.choices.mapImage;
}

void RestoreClickMapGraphs(Engine &e) {
  ChoiceState &c = e.choices;
  c.mapGraph = -1;
  c.mapHoverGraph = -1;
  MakeMapGraphs(e);
}

}  // namespace hotaru
