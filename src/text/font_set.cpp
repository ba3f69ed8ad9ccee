// The glyph set: built from the chosen font on helper threads, or read from its cache file.

#include "text/font_set.h"

#include <algorithm>
#include <cstdio>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/font_renderer.h"
#include "text/build_progress.h"
#include "text/font_set_file.h"
#include "text/font_state.h"
#include "text/fonts.h"
#include "text/glyph_cache_folder.h"
#include "text/glyph_graphs.h"
#include "text/glyph_index.h"
#include "text/glyph_raster.h"
#include "text/glyph_workers.h"

namespace hotaru {
namespace {

// Records between two presents of the progress bar.
constexpr int kProgressStep = 512;

}  // namespace

GlyphWorkspace NewGlyphWorkspace(int canvasSide) {
  GlyphWorkspace work;
  work.outline.assign(kWorkBufferSize, 0);
  work.scratch.assign(kWorkBufferSize, 0);
  work.canvas = Image::Make32(canvasSide, canvasSide, false);
  return work;
}

void CreateTextBuffers(Engine &e) {
  FontState &f = e.fonts;
  GlyphWorkspace work = NewGlyphWorkspace(kCanvasSide);
  work.face = std::move(f.work.face);
  work.fallbacks = std::move(f.work.fallbacks);
  f.work = std::move(work);
  f.sizedRecord.assign(kWorkBufferSize, 0);
  f.characters = RecordCharacters();
}

bool TextBuffersReady(const Engine &e) {
  return !e.fonts.characters.empty();
}

void SelectCanvasFont(Engine &e) {
  FontState &f = e.fonts;
  f.work.face.reset();
  f.work.fallbacks.clear();
  f.fallbackFonts.clear();
  f.fallbacksListed = false;
  f.fallbacksTraced.clear();
  f.canvasChosen = true;
  f.fontFile = FindFontFile(SjisToUtf8(f.name)).value_or("");
  if (!f.fontFile.empty()) f.work.face = FontFace::Open(f.fontFile, f.size, f.bold);
  if (!f.work.face) TraceSjis(e, "no font can draw " + f.name + "; text stays blank");
}

void EnsureCanvasFont(Engine &e) {
  if (!e.fonts.canvasChosen) SelectCanvasFont(e);
}

void ListFallbackFonts(Engine &e) {
  FontState &f = e.fonts;
  if (f.fallbacksListed || !f.work.face) return;
  f.fallbacksListed = true;
  f.fallbackFonts = FallbackFonts(f.work.face->FamilyName(), f.fontFile);
  SetFallbackFonts(f.work, f.fallbackFonts);
}

void TraceFallback(Engine &e, char32_t c, int fallback) {
  FontState &f = e.fonts;
  if (fallback < 0 || static_cast<size_t>(fallback) >= f.fallbackFonts.size() ||
      !f.fallbacksTraced.insert(c).second)
    return;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  Trace(e, "\"" + CodePointToUtf8(c) + "\" (" + code + ") is not in the message font " +
               SjisToUtf8(f.name) + "; drawn from " +
               f.fallbackFonts[static_cast<size_t>(fallback)].family);
}

bool ReadFontSetFile(Engine &e) {
  FontState &f = e.fonts;
  const int width = f.size + 12, height = f.size + 20;
  const std::string cacheFile = GlyphCacheFile(e, kFontSetFileName);
  if (!e.platform.files.Exists(cacheFile)) return false;
  if (!f.fontSet.Open(e.platform.files.Resolve(cacheFile), width, height, f.name)) {
    Trace(e, std::string(kFontSetFileName) + " does not fit the font; building it again");
    return false;
  }
  f.cellWidth = width;
  f.cellHeight = height;
  f.fontSetDamageTraced = false;
  f.canvasChosen = false;  // the choice may be new
  RetireGlyphGraphs(e);
  return true;
}

uint8_t *FontSetRecord(Engine &e, int code) {
  FontState &f = e.fonts;
  const int index = GlyphIndex(code);
  bool damaged = false;
  uint8_t *record = f.fontSet.Record(index, &damaged);
  if (!damaged || f.characters.empty()) return record;
  // The file changed under the running game. This glyph is drawn afresh, and the next start
  // builds the whole set again.
  if (!f.fontSetDamageTraced) {
    f.fontSetDamageTraced = true;
    Trace(e, std::string(kFontSetFileName) +
                 " is damaged; its glyphs are drawn afresh and the next start builds it again");
    e.platform.files.Remove(GlyphCacheFile(e, kFontSetFileName));
  }
  const char32_t c = f.characters[static_cast<size_t>(index)];
  EnsureCanvasFont(e);
  if (f.work.face) f.work.face->SetPixelSize(f.size);
  RenderGlyphRecord(f.work, c, f.primitive,
                    {f.cellWidth, f.cellHeight, 0, f.cellWidth, f.cellHeight}, record);
  return record;
}

void buildFontSet(Engine &e) {
  if (!TextBuffersReady(e)) return;
  FontState &f = e.fonts;
  f.size = std::clamp(f.size, kMinFontSize, kMaxFontSize);
  f.cellWidth = f.size + 12;
  f.cellHeight = f.size + 20;
  f.fontSet.Clear();
  RetireGlyphGraphs(e);
  std::vector<uint8_t> set = NewFontSet(f.cellWidth, f.cellHeight, f.name);
  SelectCanvasFont(e);
  if (!f.work.face) {
    // Nothing is written: a later start with the font installed must not trust blank glyphs.
    f.fontSet.Hold(std::move(set), f.cellWidth, f.cellHeight);
    return;
  }

  // Each helper renders with its own face and buffers, into records no other one writes.
  const int workers = f.buildThreads > 0 ? f.buildThreads : DefaultRenderWorkers();
  std::vector<GlyphWorkspace> spaces;
  for (int w = 0; w < workers; ++w) {
    GlyphWorkspace work = NewGlyphWorkspace(kCanvasSide);
    work.face = FontFace::Open(f.fontFile, f.size, f.bold);
    if (!work.face) break;
    spaces.push_back(std::move(work));
  }
  if (spaces.empty()) {
    f.fontSet.Hold(std::move(set), f.cellWidth, f.cellHeight);
    return;
  }
  ListFallbackFonts(e);
  for (GlyphWorkspace &work : spaces) SetFallbackFonts(work, f.fallbackFonts);
  // Which font drew each record; each record is written by one helper only.
  std::vector<int> drawnBy(kGlyphRecordsUsed, kOwnFace);
  const std::vector<char32_t> characters = f.characters;
  const GlyphCell cell{f.cellWidth, f.cellHeight, 0, f.cellWidth, f.cellHeight};
  const size_t stride = GlyphRecordSize(f.cellWidth, f.cellHeight);
  const bool primitive = f.primitive;
  uint8_t *records = set.data() + kFontSetHeaderSize;

  // The cache file is written on this thread while the helpers render: whenever the records
  // up to some point are finished, they go to the file, and the bar moves.
  const std::string cacheFile = GlyphCacheFile(e, kFontSetFileName);
  AtomicFileWriter cache(e.platform.files, cacheFile);
  size_t written = 0;
  auto finishedUpTo = [&](int done) {
    const size_t end = kFontSetHeaderSize + stride * static_cast<size_t>(done);
    cache.Append(set.data() + written, end - written);
    written = end;
  };
  RenderRecords(
      kGlyphRecordsUsed, static_cast<int>(spaces.size()),
      [&spaces, &characters, &cell, &drawnBy, stride, primitive, records](int worker, int index) {
        const char32_t c = characters[static_cast<size_t>(index)];
        if (!FontSetDrawsRecord(index) || c == 0) return;
        drawnBy[static_cast<size_t>(index)] =
            RenderGlyphRecord(spaces[static_cast<size_t>(worker)], c, primitive, cell,
                              records + stride * static_cast<size_t>(index));
      },
      kProgressStep, e.platform.headless(),
      [&](int done) {
        finishedUpTo(done);
        ShowBuildProgress(e, done, kGlyphRecordsUsed);
      });
  finishedUpTo(kGlyphRecords);
  for (int index = 0; index < kGlyphRecordsUsed; ++index)
    TraceFallback(e, characters[static_cast<size_t>(index)], drawnBy[static_cast<size_t>(index)]);
  f.fontSetDamageTraced = false;
  // Once the file is written, the game reads its glyphs from there like any later start, and
  // the set it was made in is let go.
  if (!cache.Commit()) {
    Trace(e, std::string(kFontSetFileName) + " could not be written; the next start builds again");
    f.fontSet.Hold(std::move(set), f.cellWidth, f.cellHeight);
  } else if (!f.fontSet.Open(e.platform.files.Resolve(cacheFile), f.cellWidth, f.cellHeight,
                             f.name)) {
    f.fontSet.Hold(std::move(set), f.cellWidth, f.cellHeight);
  }
}

}  // namespace hotaru
