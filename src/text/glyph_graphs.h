#pragma once
// The graphs the message page draws its characters with: one for each character, colour,
// size and font shown, shared by every place on the page that shows it. A full page of two
// thousand characters has a few hundred different ones, so it holds a few hundred cells
// instead of a soft image and a graph for every character.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hotaru {

struct Engine;

// Graphs kept past a page's end while they take no more than this; a page that needs more
// keeps them all until it is cleared.
inline constexpr size_t kGlyphGraphBudget = 4u << 20;

struct GlyphGraphCache {
  std::unordered_map<uint64_t, int> graphs;  // code, size and colour → graph
  std::vector<int> retired;  // drawn in the font before the last change, until the page goes
  size_t bytes = 0;          // pixels held by both
};

// The graph of the glyph in the colour: size 0 draws from the glyph set, a size above 0
// renders the glyph on demand. -1 for a code below 32, one without a glyph, or when no
// graph can be made.
int GlyphGraphFor(Engine &e, int code, uint32_t colour, int size);

// A new graph of the glyph, owned by the caller; -1 as above.
int NewGlyphGraph(Engine &e, int code, uint32_t colour, int size);

// A glyph record's planes (width x height grey levels, then as many alpha values) as a new
// graph in the colour, and ORed into a soft image with the cell's corner at (x, y).
int NewPlanesGraph(Engine &e, const uint8_t *planes, int width, int height, uint32_t colour);
void OrPlanesInto(Engine &e, const uint8_t *planes, int width, int height, uint32_t colour, int x,
                  int y, int destination);

// The font changed: glyphs shown so far keep their graphs until the page is cleared, new
// ones are drawn in the new font.
void RetireGlyphGraphs(Engine &e);
// The page's glyphs were let go: graphs of an old font go, and all the others too when
// they exceed the budget.
void TrimGlyphGraphs(Engine &e);
// Every graph was deleted at once: the cache holds nothing any more.
void ForgetGlyphGraphs(Engine &e);

}  // namespace hotaru
