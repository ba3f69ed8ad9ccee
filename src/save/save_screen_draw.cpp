#include "save/save_screen_draw.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_loading.h"
#include "graphics/soft_image_ops.h"
#include "save/save.h"
#include "save/save_files.h"
#include "save/save_internal.h"
#include "save/save_screen_layout.h"
#include "save/save_state.h"
#include "text/fonts.h"
#include "text/shown_text.h"

namespace hotaru {
namespace {

using namespace save_layout;

constexpr int kDefaultCaptionPitch = 21;
constexpr int kHoveredPageAlpha = 150;

void Load(Engine &e, ScreenPicture &p, const char *name, const char *fallback = nullptr) {
  FreeScreenPicture(e, p);
  p.softImage = LoadPicture(e, name);
  if (p.softImage < 0 && fallback) p.softImage = LoadPicture(e, fallback);
  MakeScreenGraph(e, p);
}

// The screen picture over what the game shows now, so its transparent parts show the game.
void LoadOverGame(Engine &e, ScreenPicture &p, const char *name) {
  FreeScreenPicture(e, p);
  SoftImages &soft = e.platform.softImages;
  takeSceneSnapshot(e);
  p.softImage = CopySoftImage(soft, e.graphics.snapshot);
  if (p.softImage < 0) p.softImage = soft.Make(e.settings.GameWidth, e.settings.GameHeight);
  const int picture = LoadPicture(e, name);
  blendSoftImage(soft, p.softImage, 0, 0, picture);
  soft.Delete(picture);
  MakeScreenGraph(e, p);
}

void Text(Engine &e, std::string_view text, int x, int y, uint32_t colour, int card, int size) {
  drawSizedText(e, text, x, y, colour, card, size, size);
}

void DrawPicture(Engine &e, const ScreenPicture &p, int x, int y) {
  if (p.graph >= 0)
    e.platform.renderer.Draw(e.core.letterboxX + x, e.core.letterboxY + y, p.graph, true);
}

void DrawPart(Engine &e, const ScreenPicture &p, const ScreenRect &r) {
  if (p.graph < 0 || r.width() <= 0 || r.height() <= 0) return;
  e.platform.renderer.DrawRect(e.core.letterboxX + r.left, e.core.letterboxY + r.top, r.left, r.top,
                               r.width(), r.height(), p.graph, true, false);
}

}  // namespace

void LoadScreenPictures(Engine &e) {
  SaveScreen &screen = e.saves.screen;
  const bool save = screen.saving;
  LoadOverGame(e, screen.screen, save ? "sys_sv1" : "sys_ld1");
  LoadOverGame(e, screen.lit, save ? "sys_sv2" : "sys_ld2");
  Load(e, screen.hoverLook, save ? "sys_sv_on" : "sys_ld_on");
  Load(e, screen.frame, save ? "sys_sv3" : "sys_ld3", "sys_sv3");
  Load(e, screen.frameHover, save ? "sys_sv4" : "sys_ld4", "sys_sv4");
  Load(e, screen.latestMark, "sys_sv_latest");
  SoftImages &soft = e.platform.softImages;
  const int w = e.settings.W(kCardWidth);
  const int h = e.settings.W(kCardHeight);
  for (int card = 0; card < kMaxCards; ++card) {
    ScreenPicture &p = screen.cards[static_cast<size_t>(card)];
    FreeScreenPicture(e, p);
    if (card < SlotsPerPage(e) && ValidImageSize(w, h)) p.softImage = soft.Make(w, h);
  }
  ShowPreview(e, 0);
}

void FreeScreenPictures(Engine &e) {
  SaveScreen &screen = e.saves.screen;
  for (ScreenPicture *p : {&screen.screen, &screen.lit, &screen.hoverLook, &screen.frame,
                           &screen.frameHover, &screen.latestMark, &screen.preview})
    FreeScreenPicture(e, *p);
  for (ScreenPicture &card : screen.cards) FreeScreenPicture(e, card);
  screen.previewSlot = 0;
}

void DrawSlotCard(Engine &e, int card) {
  SaveScreen &screen = e.saves.screen;
  if (card < 0 || card >= SlotsPerPage(e)) return;
  ScreenPicture &p = screen.cards[static_cast<size_t>(card)];
  SoftImages &soft = e.platform.softImages;
  if (p.softImage < 0) return;
  soft.Fill(p.softImage, 0, 0, 0, 0);
  const int slot = FirstSlotOfPage(e, screen.page) + card;
  const std::string caption =
      slot <= kMaxSlots ? e.saves.captions[static_cast<size_t>(slot)] : std::string();
  if (!caption.empty() && caption != "(null)") {
    const EngineSettings &s = e.settings;
    const uint32_t colour =
        static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR + (screen.saving ? 7 : 6)));
    const int ox = ConfigX(e, kTextX);
    const int oy = ConfigY(e, kTextX);
    auto place = [&](int offset, int dy, int &x, int &y) {
      x = ConfigX(e, offset);
      y = ConfigY(e, offset);
      if (x == 0 && y == 0) {
        x = ox;
        y = oy + dy;
      }
    };
    const int defaultSize = std::max(8, s.messageFontSize);
    const int dateSize = s.B(kDateFontSize) != 0 ? s.B(kDateFontSize) : defaultSize;
    int x = 0, y = 0;
    place(kDateX, 21, x, y);
    Text(e, caption.substr(0, 10), x, y, colour, p.softImage, dateSize);
    place(kTimeX, 42, x, y);
    if (caption.size() > 11) Text(e, caption.substr(11, 8), x, y, colour, p.softImage, dateSize);
    place(kCaptionX, 0, x, y);
    const int pitch = s.B(kCaptionLinePitch) != 0 ? s.B(kCaptionLinePitch) : kDefaultCaptionPitch;
    const int firstSize = s.B(kCaptionFontSize) != 0 ? s.B(kCaptionFontSize) : defaultSize;
    // The save keeps the scene's title in the game's own text; it is shown translated.
    const ShownText title =
        caption.size() > kCaptionTextStart
            ? ShownAnyText(e, std::string_view(caption).substr(kCaptionTextStart))
            : ShownText{};
    if (title.utf8) {
      DrawShownSized(e, title, x, y, colour, p.softImage, firstSize);
    } else {
      const std::vector<std::string> lines = CaptionLines(caption, s.B(kCaptionLineBytes));
      for (size_t k = 0; k < lines.size(); ++k)
        Text(e, lines[k], x, y + static_cast<int>(k) * pitch, colour, p.softImage,
             k == 0 ? firstSize : defaultSize);
    }
    if (s.B(kThumbnailInCard) == 1) {
      const std::vector<uint8_t> pixels = ReadSlotThumbnail(e, slot);
      if (!pixels.empty()) {
        Image thumbnail = Image::Make32(ThumbnailWidth(e), ThumbnailHeight(e));
        thumbnail.pixels.assign(pixels.begin(), pixels.end());
        const int handle = soft.Adopt(std::move(thumbnail));
        soft.Blit(handle, 0, 0, ThumbnailWidth(e), ThumbnailHeight(e), p.softImage,
                  ConfigX(e, kThumbnailX), ConfigY(e, kThumbnailX));
        soft.Delete(handle);
      }
    }
  }
  MakeScreenGraph(e, p);
}

void ShowPreview(Engine &e, int slot) {
  SaveScreen &screen = e.saves.screen;
  FreeScreenPicture(e, screen.preview);
  screen.previewSlot = slot;
  const std::vector<uint8_t> pixels = ReadSlotThumbnail(e, slot);
  if (pixels.empty()) return;
  Image thumbnail = Image::Make32(ThumbnailWidth(e), ThumbnailHeight(e));
  thumbnail.pixels.assign(pixels.begin(), pixels.end());
  screen.preview.softImage = e.platform.softImages.Adopt(std::move(thumbnail));
  MakeScreenGraph(e, screen.preview);
}

void DrawSaveLoadScreen(Engine &e) {
  SaveScreen &screen = e.saves.screen;
  Renderer &r = e.platform.renderer;
  r.SetBlendAlpha(255);
  DrawPicture(e, screen.screen, 0, 0);
  const int first = FirstSlotOfPage(e, screen.page);
  for (int card = 0; card < SlotsPerPage(e) && first + card <= kMaxSlots; ++card) {
    const ScreenRect at = CardRect(e, card);
    const bool hovered = screen.hovered == kIdFirstCard + card;
    DrawPicture(e, hovered ? screen.frameHover : screen.frame, at.left, at.top);
    const int slot = first + card;
    if (e.saves.used[static_cast<size_t>(slot)])
      DrawPicture(e, screen.cards[static_cast<size_t>(card)], at.left, at.top);
    if (slot == screen.latest)
      DrawPicture(e, screen.latestMark, at.left + ConfigX(e, kLatestX),
                  at.top + ConfigY(e, kLatestX));
  }
  DrawPart(e, screen.lit, PageButtonRect(e, screen.page));
  const ScreenPicture &hoverLook = screen.hoverLook.graph >= 0 ? screen.hoverLook : screen.lit;
  if (screen.hovered >= kIdDelete && screen.hovered <= kIdLoadTab)
    DrawPart(e, hoverLook, ButtonRect(e, screen.hovered));
  if (screen.action == kActionNone)
    DrawPart(e, screen.lit, ButtonRect(e, screen.saving ? kIdSaveTab : kIdLoadTab));
  if (e.settings.B(kThumbnailInCard) != 1)
    DrawPicture(e, screen.preview, ConfigX(e, kThumbnailX), ConfigY(e, kThumbnailX));
  if (screen.hovered >= 1 && screen.hovered <= kMaxPageButtons) {
    r.SetBlendAlpha(kHoveredPageAlpha);
    DrawPart(e, hoverLook, PageButtonRect(e, screen.hovered - 1));
    r.SetBlendAlpha(255);
  }
  // Blinking: 8 frames lit, 8 not.
  const bool blinkOn = (e.core.FrameCounter & 8) != 0;
  const int action = screen.action;
  if (action == kActionDelete && blinkOn) DrawPart(e, screen.lit, ButtonRect(e, kIdDelete));
  if (action == kActionCopySource || (action == kActionCopyTarget && blinkOn))
    DrawPart(e, screen.lit, ButtonRect(e, kIdCopy));
  if (action == kActionMoveSource || (action == kActionMoveTarget && blinkOn))
    DrawPart(e, screen.lit, ButtonRect(e, kIdMove));
}

void RestoreSaveScreenGraphs(Engine &e) {
  SaveScreen &screen = e.saves.screen;
  for (ScreenPicture *p : {&screen.screen, &screen.lit, &screen.hoverLook, &screen.frame,
                           &screen.frameHover, &screen.latestMark, &screen.preview}) {
    p->graph = -1;
    MakeScreenGraph(e, *p);
  }
  for (ScreenPicture &card : screen.cards) {
    card.graph = -1;
    MakeScreenGraph(e, card);
  }
}

}  // namespace hotaru
