#pragma once
// The message font, its pre-rendered glyph set and the system screens' small font. All text
// is drawn from these glyphs; no font engine runs while the game draws.
//
// Character codes are Shift-JIS: a byte, or lead byte x 256 + trail byte. Colours are
// 0xAARRGGBB; a glyph takes the colour's red, green and blue and its own alpha.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/font_state.h"

namespace hotaru {

struct Engine;
struct EngineSettings;

// The renderer's bitmap and work buffers, and the character of every glyph record.
void CreateTextBuffers(Engine &e);

// Start-up: the installed Japanese fonts, the message font from the configuration and the
// registry, then the glyph set from its cache file when that fits, else built anew.
void chooseFont(Engine &e);

// The font names worth offering, in Shift-JIS, from the installed Japanese families (UTF-8):
// vertical-writing faces ("@" first) and names Shift-JIS cannot hold are left out; sorted,
// without repeats.
std::vector<std::string> KeepFontNames(const std::vector<std::string> &familiesUtf8);
// The configured default among the installed names.
std::string DefaultFontName(const EngineSettings &s, const std::vector<std::string> &installed);
// The same for the engine's settings; the installed names are listed only when they matter.
std::string DefaultFontName(Engine &e);
// KeepFontNames of the installed families, listed the first time.
const std::vector<std::string> &InstalledFontNames(Engine &e);
// The pixel size of the named font: the message font size of the settings, one more for
// "メイリオ", whose letters are small for their em. Kept within kMinFontSize-kMaxFontSize.
int FontSizeFor(const EngineSettings &s, std::string_view fontName);

// Renders every glyph of the chosen font into a new set and writes the cache file. The
// configuration screen calls it after changing the font's name, size or weight in e.fonts.
void buildFontSet(Engine &e);

// Renders one character: size 0 into its record of the glyph set, a size above 0 into the
// glyph on demand, whose cell is (size + 12) x (size + 20).
void renderGlyph(Engine &e, int code, int size);

// A shown glyph: the graph of its cell, shared with every other place the page shows the
// same glyph (text/glyph_graphs.h), and where it is drawn.
struct GlyphGraph {
  int graph = -1;
  int x = 0;
  int y = 0;
  // What the graph shows, to make it again after every graph was dropped.
  int code = 0;
  uint32_t colour = 0;
  int size = 0;
};

// The graph of the glyph in the colour placed at (x, y), for the message text's glyph list;
// nullopt for a code below 32 or without a glyph.
std::optional<GlyphGraph> makeGlyphGraph(Engine &e, int code, uint32_t colour, int x, int y);
std::optional<GlyphGraph> makeSizedGlyphGraph(Engine &e, int code, uint32_t colour, int x, int size,
                                              int y);
// ORs the glyph's pixels into a soft image (cleared to 0 beforehand) with the cell's corner
// at (x, y); what falls outside the image is dropped.
void drawGlyphInto(Engine &e, int code, uint32_t colour, int x, int destination, int y);
void drawSizedGlyphInto(Engine &e, int code, uint32_t colour, int x, int y, int size,
                        int destination);

// Strings into soft images. The pen moves by advance / 2 for a single-byte character and by
// advance for a double-byte one, and stops before a character that would pass the image's
// right edge.
// In the first text colour.
void drawText(Engine &e, std::string_view text, int x, int y, int destination, int advance);
void drawTextColoured(Engine &e, std::string_view text, int x, int y, uint32_t colour,
                      int destination, int advance);
// Centred on the image's width by the visible length. Bracketed parts are not drawn; "[C rgb]"
// with three hex digits changes the colour from there on. Nothing is drawn when the text is
// wider than the image.
void drawTextCentred(Engine &e, std::string_view text, uint32_t colour, int advance,
                     int destination, int y);
// With glyphs rendered on demand at the size.
void drawSizedText(Engine &e, std::string_view text, int x, int y, uint32_t colour, int destination,
                   int size, int advance);
// The colour of a code's contents "C rgb" (each hex digit a sixteenth of full strength, the
// alpha kept from `colour`); nullopt for other contents.
std::optional<uint32_t> ColourOfCode(std::string_view inside, uint32_t colour);

// Bytes outside brackets ("[" up to the next single-byte "]"; an unclosed one runs to the
// end); a double-byte character counts 2.
int visibleLength(std::string_view text);

// The small system font: 16-pixel cells of coverage from a monospaced Japanese font.
void BuildSmallFont(Engine &e);
// The text's first characters, at most (widthLimit / 8) - 2 bytes, 8 pixels per half-width
// unit; control characters take their place without being drawn.
void DrawSmallText(Engine &e, std::string_view text, int x, int y, int softImage, uint32_t colour,
                   int widthLimit);
// Sets each pixel the cell covers to the colour masked by the coverage in all four bytes;
// pixels it does not cover are left as they are.
void DrawSmallGlyph(Engine &e, int code, uint32_t colour, int x, int y, int softImage);
// The whole text (Shift-JIS) blended over a 32-bit image by each cell's coverage, 8 pixels
// per half-width unit, the image's alpha kept: what the engine shows over a finished frame.
// Answers the width drawn.
int DrawSmallTextOver(const Engine &e, std::string_view text, int x, int y, Image &target,
                      uint32_t colour);

}  // namespace hotaru
