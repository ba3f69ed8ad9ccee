/*
 * Writes a picture archive and an empty script archive into a temporary folder, opens them, and
 * fills in the configuration bytes and variables from which the window is laid out. The window is
 * set up last, because it reads what the earlier steps left. W and B only change configuration
 * bytes, so a value read while the window is built takes effect at the next SetUpWindow or change
 * of mode. Show starts a line and runs its first update, and ShowWhole goes on updating until no
 * text is still appearing.
 */
#include "text_test_engine.h"

#include <gtest/gtest.h>

#include "authoring/archive_writer.h"
#include "authoring/picture_encoder.h"
#include "resources/archives.h"
#include "text/font_set_file.h"
#include "text/fonts.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru::test {
namespace {

// Every record of the glyph set all ink, fully opaque.
void SolidGlyphSet(Engine &e) {
  FontState &f = e.fonts;
  f.size = kFontSize;
  f.cellWidth = kCellWidth;
  f.cellHeight = kCellHeight;
  std::vector<uint8_t> set = NewFontSet(kCellWidth, kCellHeight, "solid");
  // Filling starts after the header, which has to keep what NewFontSet wrote there.
  std::fill(set.begin() + kFontSetHeaderSize, set.end(), uint8_t{255});
  f.fontSet.Hold(std::move(set), kCellWidth, kCellHeight);
}

}  // namespace

Image Solid(int width, int height, uint32_t argb) {
  Image image = Image::Make32(width, height);
  image.Fill(argb);
  return image;
}

std::string Repeat(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

TextTestEngine::TextTestEngine(const Pictures &pictures) {
  game.platform().files.SetCurrentDir(dir.str());
  std::vector<ArchiveInput> entries;
  for (const auto &[name, image] : pictures) entries.push_back({name, EncodePicture(image), 0, 0});
  std::optional<std::vector<uint8_t>> gra = BuildArchive(ArchiveKind::kPicture, entries);
  std::optional<std::vector<uint8_t>> scr = BuildArchive(ArchiveKind::kScript, {});
  EXPECT_TRUE(gra && scr);
  dir.Write("kd_gra.ktd", *gra);
  dir.Write("kd_scr.ktd", *scr);
  EXPECT_EQ(OpenArchives(e()), 0);
  game.StartLibrary();
  CreateTextBuffers(e());
  SolidGlyphSet(e());

  W(540, kWindowX);
  W(542, kWindowY);
  W(544, 600);  // text area
  W(546, 160);
  W(548, kTextX);
  W(550, kTextY);
  W(532, kCharsPerLine);
  W(534, 4);
  W(528, kFontSize);
  W(530, kLineHeight);
  W(596, 0);  // name box
  W(598, -40);
  W(600, 200);
  W(602, 40);
  auto &S = e().vars.S;
  // At 60 the fade lengths come out as fixed frame counts that tests can work out.
  S[S_REFRESH_RATE] = 60;
  S[S_TEXT_COLOUR] = static_cast<int32_t>(kWhite);
  S[S_TEXT_COLOUR + 4] = static_cast<int32_t>(kBacklogLineColour);
  S[S_TEXT_COLOUR + 5] = static_cast<int32_t>(kStoredPageColour);
  // Full opacity lets a test compare screen pixels with the pictures' own colours.
  e().vars.G[PS_WINDOW_OPACITY] = 255;
  e().core.GameMode = GM_SCRIPT;
  SetUpWindow();
}

void TextTestEngine::W(int offset, int value) {
  e().settings.config[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
  // The low byte comes first, and negative values keep their two's complement form: -40 is stored
  // as 0xD8, 0xFF.
  e().settings.config[static_cast<size_t>(offset + 1)] = static_cast<uint8_t>(value >> 8);
}

void TextTestEngine::B(int offset, int value) {
  e().settings.config[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
}

void TextTestEngine::SetUpWindow() {
  setupWindow(e());
}

void TextTestEngine::Show(std::string_view line, uint32_t colour) {
  StartMessageLine(e(), line, colour);
  updateMessage(e());
}

int TextTestEngine::ShowWhole(std::string_view line, int limit) {
  Show(line);
  // Show has already run one update, so the count starts at 1. The limit ends the loop if the text
  // never finishes, and the result is then the limit itself.
  int frames = 1;
  while (IsTextAppearing(e()) && frames < limit) {
    updateMessage(e());
    ++frames;
  }
  return frames;
}

std::vector<std::pair<int, int>> TextTestEngine::GlyphPositions() {
  std::vector<std::pair<int, int>> at;
  const MessagePage &m = e().message;
  for (int i = 0; i < m.glyphCount; ++i)
    at.emplace_back(m.glyphs[static_cast<size_t>(i)].x, m.glyphs[static_cast<size_t>(i)].y);
  return at;
}

// Drawing also moves the window's animations on: one call is one frame of a fade or of a button's
// growth, so tests count their calls.
void TextTestEngine::DrawWindow() {
  game.platform().renderer.Clear();
  DrawMessageWindow(e());
}

uint32_t TextTestEngine::Pixel(int x, int y) {
  return game.platform().renderer.BackBuffer().Pixel(x, y);
}

}  // namespace hotaru::test
