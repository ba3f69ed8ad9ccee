// The small system font: 16 x 16 cells of coverage rendered once at start-up, copied into
// soft images masked with a colour.

#include <algorithm>
#include <set>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/font_list.h"
#include "platform/font_renderer.h"
#include "resources/text_utils.h"
#include "text/font_set.h"
#include "text/font_set_file.h"
#include "text/font_state.h"
#include "text/fonts.h"
#include "text/glyph_cache_folder.h"
#include "text/glyph_index.h"
#include "text/glyph_raster.h"
#include "text/glyph_workers.h"

namespace hotaru {
namespace {

// "ＭＳ ゴシック" in UTF-8: a monospaced font, so that labels and numbers line up in
// half-width columns. It resolves to IPAGothic where the Windows font is not installed.
constexpr const char *kSmallFontFamily =
    "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";
constexpr int kHalfWidth = kSmallCellSide / 2;

// The cells from the cache file of an earlier start: no font is looked up or opened.
bool ReadSmallFontFile(Engine &e) {
  const std::string cacheFile = GlyphCacheFile(e, kSmallFontFileName);
  std::optional<std::vector<uint8_t>> bytes =
      e.platform.files.ReadAll(cacheFile, SmallFontFileSize());
  if (!bytes || !SmallFontFileFits(*bytes, kSmallFontFamily)) {
    if (e.platform.files.Exists(cacheFile))
      Trace(e, std::string(kSmallFontFileName) + " does not fit the font; building it again");
    return false;
  }
  bytes->erase(bytes->begin(), bytes->begin() + kFontSetHeaderSize);
  e.fonts.smallGlyphs = std::move(*bytes);
  return true;
}

}  // namespace

void BuildSmallFont(Engine &e) {
  if (!TextBuffersReady(e)) return;
  FontState &f = e.fonts;
  if (ReadSmallFontFile(e)) return;
  std::vector<uint8_t> cacheFile = NewSmallFontFile(kSmallFontFamily);
  const std::string file = FindFontFile(kSmallFontFamily).value_or("");
  const int workers = f.buildThreads > 0 ? f.buildThreads : DefaultRenderWorkers();
  std::vector<GlyphWorkspace> spaces;
  for (int w = 0; w < workers && !file.empty(); ++w) {
    // Characters are drawn at the corner of a bitmap of one cell; the rest would be cut off.
    GlyphWorkspace work = NewGlyphWorkspace(kSmallCellSide);
    work.face = FontFace::Open(file, kSmallCellSide, false);
    if (!work.face) break;
    spaces.push_back(std::move(work));
  }
  if (spaces.empty()) {
    // Nothing is written: a later start with the font installed must not trust blank cells.
    Trace(e, "no font for the small system font; its texts stay blank");
    f.smallGlyphs.assign(kSmallCellBytes * kGlyphRecords, 0);
    return;
  }
  const std::vector<FontFile> fallbacks = FallbackFonts(spaces[0].face->FamilyName(), file);
  for (GlyphWorkspace &work : spaces) SetFallbackFonts(work, fallbacks);
  const std::vector<char32_t> characters = f.characters;
  // Which font drew each cell; each cell is written by one helper only.
  std::vector<int> drawnBy(kGlyphRecords, kOwnFace);
  uint8_t *table = cacheFile.data() + kFontSetHeaderSize;
  RenderRecords(
      kGlyphRecords, static_cast<int>(spaces.size()),
      [&spaces, &characters, &drawnBy, table](int worker, int index) {
        const char32_t c = characters[static_cast<size_t>(index)];
        if (!SmallFontDrawsCell(index) || c == 0) return;
        GlyphWorkspace &work = spaces[static_cast<size_t>(worker)];
        const GlyphSource source = FaceFor(work, c);
        if (!source.face) return;
        drawnBy[static_cast<size_t>(index)] = source.fallback;
        Image &canvas = work.canvas;
        std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0);
        // A fallback font's character stands on the font's own base line.
        source.face->DrawCharacter(canvas, 0, work.face->Ascent() - source.face->Ascent(), c);
        // White on black: the blue byte is the coverage.
        uint8_t *cell = table + kSmallCellBytes * static_cast<size_t>(index);
        for (size_t p = 0; p < kSmallCellBytes; ++p) cell[p] = canvas.pixels[p * 4];
      },
      kGlyphRecords, true, [](int) {});
  std::set<char32_t> traced;
  for (size_t index = 0; index < drawnBy.size(); ++index) {
    const int by = drawnBy[index];
    if (by == kOwnFace || !traced.insert(characters[index]).second) continue;
    Trace(e, "\"" + CodePointToUtf8(characters[index]) +
                 "\" is not in the small system font; drawn from " +
                 fallbacks[static_cast<size_t>(by)].family);
  }
  AtomicFileWriter cache(e.platform.files, GlyphCacheFile(e, kSmallFontFileName));
  if (!cache.Append(cacheFile.data(), cacheFile.size()) || !cache.Commit())
    Trace(e,
          std::string(kSmallFontFileName) + " could not be written; the next start builds again");
  f.smallGlyphs.assign(cacheFile.begin() + kFontSetHeaderSize, cacheFile.end());
}

void DrawSmallGlyph(Engine &e, int code, uint32_t colour, int x, int y, int softImage) {
  const int index = GlyphIndex(code);
  const std::vector<uint8_t> &table = e.fonts.smallGlyphs;
  Image *target = e.platform.softImages.Get(softImage);
  if (index < 0 || table.size() != kSmallCellBytes * kGlyphRecords || !target ||
      target->bytesPerPixel != 4)
    return;
  const uint8_t *cell = table.data() + kSmallCellBytes * static_cast<size_t>(index);
  for (int row = 0; row < kSmallCellSide; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target->height) continue;
    for (int col = 0; col < kSmallCellSide; ++col) {
      const int tx = x + col;
      const uint8_t coverage = cell[row * kSmallCellSide + col];
      if (coverage == 0 || tx < 0 || tx >= target->width) continue;
      target->SetPixel(tx, ty, colour & (coverage * 0x01010101u));
    }
  }
}

int DrawSmallTextOver(const Engine &e, std::string_view text, int x, int y, Image &target,
                      uint32_t colour) {
  const std::vector<uint8_t> &table = e.fonts.smallGlyphs;
  if (table.size() != kSmallCellBytes * kGlyphRecords || target.bytesPerPixel != 4) return 0;
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t bytes = SjisCharLength(text, i);
    const int code = bytes == 2
                         ? static_cast<uint8_t>(text[i]) * 256 + static_cast<uint8_t>(text[i + 1])
                         : static_cast<uint8_t>(text[i]);
    i += bytes;
    const int index = GlyphIndex(code);
    const int left = x + kHalfWidth * units;
    units += code > 0x813F ? 2 : 1;
    if (index < 0) continue;
    const uint8_t *cell = table.data() + kSmallCellBytes * static_cast<size_t>(index);
    for (int row = 0; row < kSmallCellSide; ++row) {
      const int ty = y + row;
      if (ty < 0 || ty >= target.height) continue;
      for (int col = 0; col < kSmallCellSide; ++col) {
        const int tx = left + col;
        const uint32_t coverage = cell[row * kSmallCellSide + col];
        if (coverage == 0 || tx < 0 || tx >= target.width) continue;
        uint8_t *p = target.Row(ty) + static_cast<ptrdiff_t>(tx) * 4;
        for (int channel = 0; channel < 3; ++channel) {
          const uint32_t c = (colour >> (8 * channel)) & 0xFF;
          p[channel] = static_cast<uint8_t>((c * coverage + p[channel] * (255 - coverage)) / 255);
        }
      }
    }
  }
  return kHalfWidth * units;
}

void DrawSmallText(Engine &e, std::string_view text, int x, int y, int softImage, uint32_t colour,
                   int widthLimit) {
  const int maxBytes = widthLimit / kHalfWidth - 2;
  if (maxBytes <= 0) return;
  text = text.substr(0, static_cast<size_t>(maxBytes));
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    int code = b;
    if (IsSjisLead(b)) {
      // A lead byte cut off from its trail byte draws nothing but still takes its place.
      code = b * 256 + (i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0);
      i += 2;
    } else {
      i += 1;
    }
    DrawSmallGlyph(e, code, colour, x + kHalfWidth * units, y, softImage);
    units += code > 0x813F ? 2 : 1;
  }
}

}  // namespace hotaru
