// The shared glyph graphs of the message page.

#include "text/glyph_graphs.h"

#include <algorithm>

#include "base/engine.h"
#include "text/font_state.h"

namespace hotaru {
namespace {

// A glyph's pixels take the colour's red, green and blue only.
uint64_t Key(int code, uint32_t colour, int size) {
  return static_cast<uint64_t>(code & 0xFFFF) << 40 | static_cast<uint64_t>(size & 0xFF) << 32 |
         (colour & 0x00FFFFFFu);
}

size_t GraphBytes(const Graphs &graphs, int graph) {
  const Graph *g = graphs.Get(graph);
  return g ? g->image.pixels.size() : 0;
}

void DeleteGraph(Engine &e, int graph) {
  GlyphGraphCache &c = e.fonts.glyphGraphs;
  c.bytes -= std::min(c.bytes, GraphBytes(e.platform.graphs, graph));
  e.platform.graphs.Delete(graph);
}

}  // namespace

int GlyphGraphFor(Engine &e, int code, uint32_t colour, int size) {
  GlyphGraphCache &c = e.fonts.glyphGraphs;
  const uint64_t key = Key(code, colour, size);
  const auto found = c.graphs.find(key);
  // A graph deleted with all the others is made again.
  if (found != c.graphs.end() && e.platform.graphs.Get(found->second)) return found->second;
  const int graph = NewGlyphGraph(e, code, colour, size);
  if (graph == -1) return -1;
  c.graphs[key] = graph;
  c.bytes += GraphBytes(e.platform.graphs, graph);
  return graph;
}

void RetireGlyphGraphs(Engine &e) {
  GlyphGraphCache &c = e.fonts.glyphGraphs;
  for (const auto &[key, graph] : c.graphs) c.retired.push_back(graph);
  c.graphs.clear();
}

void TrimGlyphGraphs(Engine &e) {
  GlyphGraphCache &c = e.fonts.glyphGraphs;
  for (int graph : c.retired) DeleteGraph(e, graph);
  c.retired.clear();
  if (c.bytes <= kGlyphGraphBudget) return;
  for (const auto &[key, graph] : c.graphs) DeleteGraph(e, graph);
  c.graphs.clear();
  c.bytes = 0;
}

void ForgetGlyphGraphs(Engine &e) {
  e.fonts.glyphGraphs = GlyphGraphCache{};
}

}  // namespace hotaru
