#include "base/engine.h"
#include "choices/choice_parts.h"
#include "choices/choice_state.h"
#include "choices/choices.h"

namespace hotaru {

void MakeItemGraphs(Engine &e, ChoiceItem &item) {
  Graphs &graphs = e.platform.graphs;
  if (const Image *text = e.platform.softImages.Get(item.textImage))
    item.textGraph = graphs.FromSoftImage(*text);
  if (const Image *hover = e.platform.softImages.Get(item.hoverImage))
    item.hoverGraph = graphs.FromSoftImage(*hover);
}

void CloseChoiceItems(Engine &e) {
  ChoiceState &c = e.choices;
  Graphs &graphs = e.platform.graphs;
  SoftImages &soft = e.platform.softImages;
  for (ChoiceItem &item : c.items) {
    graphs.Delete(item.textGraph);
    graphs.Delete(item.hoverGraph);
    soft.Delete(item.textImage);
    soft.Delete(item.hoverImage);
    item = ChoiceItem{};
  }
  graphs.Delete(c.frameGraph);
  graphs.Delete(c.frameHoverGraph);
  c.frameGraph = -1;
  c.frameHoverGraph = -1;
  c.count = 0;
  c.hovered = 0;
}

void ChoiceSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const ChoiceState &c = e.choices;
  for (int i = 0; i < c.count && i < static_cast<int>(c.items.size()); ++i) {
    const ChoiceItem &item = c.items[static_cast<size_t>(i)];
    spots.push_back({item.left, item.top, item.right, item.bottom});
  }
}

}  // namespace hotaru
