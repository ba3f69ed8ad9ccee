// The menu of a choice block: one item per option whose condition holds, stacked around the
// configured centre, hovered by the pointer, decided by a click; a right click takes the
// block's "CANCEL" option when it has one.

#include <algorithm>

#include "base/config_table.h"
#include "base/engine.h"
#include "choices/choice_parts.h"
#include "choices/choice_state.h"
#include "choices/choices.h"
#include "graphics/scene.h"
#include "graphics/soft_image_ops.h"
#include "save/save.h"
#include "script/contexts.h"
#include "script/script_state.h"
#include "sound/sound.h"
#include "text/fonts.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/shown_text.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

constexpr int kDefaultGap = 20;

// The layout is taken from the configuration the first time a menu opens and kept.
void KnowLayout(Engine &e, int itemWidth) {
  ChoiceState &c = e.choices;
  if (c.layoutKnown) return;
  const EngineSettings &s = e.settings;
  const bool windowShown = GameState(e, S_WINDOW_MODE) != -1 && e.window.fade.value > 0;
  c.centreY = s.W(ConfigOffset("choices", "centre_y"));
  if (c.centreY == 0)
    c.centreY = windowShown ? s.W(ConfigOffset("message_window", "y")) / 2 : s.GameHeight / 2;
  c.leftX = s.W(ConfigOffset("choices", "left_x"));
  if (c.leftX == 0) c.leftX = (s.GameWidth - itemWidth) / 2;
  c.gap = s.B(ConfigOffset("choices", "gap"));
  if (c.gap == 0) c.gap = kDefaultGap;
  c.layoutKnown = true;
}

int TextImage(Engine &e, const ShownText &text, int w, int h, uint32_t colour) {
  const int image = e.platform.softImages.Make(w, h);
  const int advance = e.fonts.cellWidth + 4;
  DrawShownCentred(e, text, colour, advance, image,
                   e.settings.W(ConfigOffset("choices", "text_y")));
  return image;
}

}  // namespace

int ChoiceItemTop(int centreY, int i, int n, int height, int gap) {
  return centreY + i * (height + gap) - (height + gap) * n / 2;
}

void openChoice(Engine &e) {
  ChoiceState &c = e.choices;
  const ScriptState &st = e.script;
  const ChoiceTable &table =
      st.choices[static_cast<size_t>(std::clamp(st.BlockDepth, 0, kMaxBlockDepth))];
  CloseChoiceItems(e);
  if (e.window.nameState != kNameShown) setSpeakerName(e, "", 0);
  AutoSave(e);
  startTransition(e, 2);

  const WindowState &w = e.window;
  Graphs &graphs = e.platform.graphs;
  int width = 0;
  int height = 0;
  if (const Image *frame = e.platform.softImages.Get(w.choicePicture)) {
    c.frameGraph = graphs.FromSoftImage(*frame);
    width = frame->width;
    height = frame->height;
  }
  if (const Image *hover = e.platform.softImages.Get(w.choiceHoverPicture))
    c.frameHoverGraph = graphs.FromSoftImage(*hover);
  KnowLayout(e, width);

  c.count = std::clamp(table.count, 0, static_cast<int>(kMaxOptions));
  const uint32_t normal = static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR + 2));
  const uint32_t lit = static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR + 3));
  for (int i = 0; i < c.count && width > 0 && height > 0; ++i) {
    ChoiceItem &item = c.items[static_cast<size_t>(i)];
    const ShownText text = ShownChoiceItem(e, table.records[static_cast<size_t>(i)],
                                           table.texts[static_cast<size_t>(i)]);
    item.textImage = TextImage(e, text, width, height, normal);
    item.hoverImage = TextImage(e, text, width, height, lit);
    MakeItemGraphs(e, item);
    item.top = ChoiceItemTop(c.centreY, i, c.count, height, c.gap);
    item.bottom = item.top + height;
    item.left = c.leftX;
    item.right = c.leftX + width;
    item.target = table.resumeOffsets[static_cast<size_t>(i)];
  }
  c.hovered = 0;
  e.core.GameMode = GM_CHOICE;
}

void hoverChoice(Engine &e) {
  ChoiceState &c = e.choices;
  int hovered = 0;
  for (int i = 0; i < c.count; ++i) {
    const ChoiceItem &item = c.items[static_cast<size_t>(i)];
    if (e.core.MouseX >= item.left && e.core.MouseX < item.right && e.core.MouseY >= item.top &&
        e.core.MouseY < item.bottom) {
      hovered = i + 1;
      break;
    }
  }
  if (hovered != 0 && hovered != c.hovered) PlaySystemSe(e, 4);
  c.hovered = hovered;
}

void decideChoice(Engine &e, int buttons) {
  ChoiceState &c = e.choices;
  uint32_t target = 0;
  const uint32_t cancel = CancelTarget(e);
  if ((buttons & 2) && cancel != 0) {
    target = cancel;
  } else if ((buttons & 1) && c.hovered >= 1 && c.hovered <= c.count) {
    PlaySystemSe(e, 3);
    target = c.items[static_cast<size_t>(c.hovered - 1)].target;
  } else {
    return;
  }
  e.script.contexts[0].offset = target;
  if (e.core.GameMode == GM_CLICKMAP) {
    CloseClickMap(e);
  } else {
    CloseChoice(e);
  }
  e.core.GameMode = GM_SCRIPT;
}

void CloseChoice(Engine &e) {
  CloseChoiceItems(e);
  ClearCancelTarget(e);
  if (e.vars.G[PS_SKIP_AFTER_CHOICE] == 0) e.core.SkipMode = false;
  clearPage(e);
}

void drawChoice(Engine &e) {
  const ChoiceState &c = e.choices;
  Renderer &r = e.platform.renderer;
  const int ox = e.core.letterboxX;
  const int oy = e.core.letterboxY;
  for (int i = 0; i < c.count; ++i) {
    const ChoiceItem &item = c.items[static_cast<size_t>(i)];
    const bool hovered = c.hovered == i + 1;
    const int frame = hovered && c.frameHoverGraph >= 0 ? c.frameHoverGraph : c.frameGraph;
    if (frame >= 0) r.Draw(ox + item.left, oy + item.top, frame, true);
    const int text = hovered ? item.hoverGraph : item.textGraph;
    if (text >= 0) r.Draw(ox + item.left, oy + item.top, text, true);
  }
}

void BlendChoiceItems(Engine &e, int softImage) {
  const ChoiceState &c = e.choices;
  SoftImages &soft = e.platform.softImages;
  for (int i = 0; i < c.count; ++i) {
    const ChoiceItem &item = c.items[static_cast<size_t>(i)];
    blendSoftImage(soft, softImage, item.left, item.top, e.window.choicePicture);
    blendSoftImage(soft, softImage, item.left, item.top, item.textImage);
  }
}

void RestoreChoiceGraphs(Engine &e) {
  ChoiceState &c = e.choices;
  if (e.core.GameMode == GM_CLICKMAP) {
    RestoreClickMapGraphs(e);
    return;
  }
  Graphs &graphs = e.platform.graphs;
  c.frameGraph = -1;
  c.frameHoverGraph = -1;
  if (const Image *frame = e.platform.softImages.Get(e.window.choicePicture))
    c.frameGraph = graphs.FromSoftImage(*frame);
  if (const Image *hover = e.platform.softImages.Get(e.window.choiceHoverPicture))
    c.frameHoverGraph = graphs.FromSoftImage(*hover);
  for (int i = 0; i < c.count; ++i) {
    ChoiceItem &item = c.items[static_cast<size_t>(i)];
    item.textGraph = -1;
    item.hoverGraph = -1;
    MakeItemGraphs(e, item);
  }
}

}  // namespace hotaru
