#pragma once
// The records of the message font and the small system font: the font choice, the glyph set
// in the form its cache file keeps it, the renderer's work buffers and the small font's
// coverage table.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/font_face.h"
#include "platform/font_list.h"
#include "platform/image.h"
#include "text/glyph_graphs.h"
#include "text/glyph_records.h"
#include "text/shaped_glyphs.h"

namespace hotaru {

inline constexpr int kGlyphRecords = 9264;  // records of a glyph set and cells of the small font
inline constexpr int kGlyphRecordsUsed = 9075;  // the records a character code reaches
inline constexpr int kFontSetHeaderSize = 128;
inline constexpr int kFontNameFieldSize = 120;
inline constexpr size_t kWorkBufferSize = 65536;
inline constexpr int kCanvasSide = 256;
inline constexpr int kSmallCellSide = 16;
inline constexpr size_t kSmallCellBytes = kSmallCellSide * kSmallCellSide;
// Font sizes in pixels. A glyph set of the largest takes 118 MB; a size from a damaged
// configuration must not ask for gigabytes.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 64;

// A font that draws what the canvas font lacks, opened the first time it is needed.
struct FallbackFace {
  FontFile font;
  std::unique_ptr<FontFace> face;
  bool tried = false;  // opened, or found unusable
};

// The buffers one glyph renderer works in. The engine has one; every thread that helps to
// build a glyph set has its own.
struct GlyphWorkspace {
  std::unique_ptr<FontFace> face;       // the canvas font
  std::vector<FallbackFace> fallbacks;  // best first
  std::vector<uint8_t> outline;         // a glyph's grey outline, kWorkBufferSize bytes
  std::vector<uint8_t> scratch;         // a plane between smoothing passes, kWorkBufferSize bytes
  Image canvas;                         // kCanvasSide square, for characters drawn as text
};

struct FontState {
  // The font choice.
  std::string name;  // Shift-JIS
  int size = 0;      // pixels per em, after the adjustments
  bool bold = false;
  bool primitive = false;  // glyphs drawn as text instead of from outlines
  // Japanese font names (Shift-JIS) to choose from, listed when first asked for.
  std::optional<std::vector<std::string>> installed;
  std::string fontFile;  // what the name resolved to on this system
  // Where the glyph caches are kept (an engine path); empty: the current folder.
  std::string cacheFolder;
  // The fonts that draw what the font lacks, listed when first needed; the characters
  // named on the trace as drawn from one of them.
  std::vector<FontFile> fallbackFonts;
  bool fallbacksListed = false;
  std::set<char32_t> fallbacksTraced;

  // The glyph set: kGlyphRecords records of cellWidth x cellHeight grey levels followed by as
  // many alpha values, in the cache file's order.
  int cellWidth = 0;
  int cellHeight = 0;
  GlyphRecords fontSet;
  bool fontSetDamageTraced = false;

  // The engine's own renderer. Its canvas font is opened when a glyph is first drawn here,
  // not at a start that takes the whole set from its file.
  GlyphWorkspace work;
  bool canvasChosen = false;
  // A glyph rendered on demand at another size, in a cell of that size.
  std::vector<uint8_t> sizedRecord;  // kWorkBufferSize bytes
  int sizedCellWidth = 0;
  int sizedCellHeight = 0;
  // The graphs the message page shows its glyphs with.
  GlyphGraphCache glyphGraphs;
  // Glyphs of translated text, shaped from the message font's proportional face.
  ShapedFonts shaped;

  // The Unicode character of every record index that a font draws; 0 where none is drawn.
  std::vector<char32_t> characters;

  // The small font: kGlyphRecords cells of kSmallCellBytes coverage values.
  std::vector<uint8_t> smallGlyphs;

  // Threads that render a glyph set; 0 lets the machine decide.
  int buildThreads = 0;
};

}  // namespace hotaru
