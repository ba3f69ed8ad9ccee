#include "core/library_screen.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "base/engine.h"
#include "core/engine_records.h"
#include "core/frame_loop.h"
#include "core/load_settings.h"
#include "core/pad_play.h"
#include "platform/encoding.h"
#include "platform/platform.h"

namespace hotaru {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCardsShown = 4;
constexpr int kCardLeft = 48, kCardRight = 1232, kCardTop = 128, kCardPitch = 124;
constexpr int kCardHeight = 112;
constexpr int kThumbWidth = 171, kThumbHeight = 96;  // 16:9, inside the card's margin

constexpr uint32_t kBackground = 0xFF10163A, kCard = 0xFF1E2652, kCardLit = 0xFF2E3A78;
constexpr uint32_t kEdgeLit = 0xFFD6FF60, kNoThumb = 0xFF0B1028, kButton = 0xFF3A4A9A;
constexpr uint32_t kButtonLit = 0xFF5062C0, kWhite = 0xFFFFFFFF, kSoft = 0xFFB8C4FF;
constexpr uint32_t kGone = 0xFF8088A8, kWarning = 0xFFFFB0A0, kPanel = 0xFF252E60;

struct Box {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  HotSpot Spot() const { return {left, top, right, bottom}; }
};

constexpr Box kOpenButton{944, 640, 1232, 692};
constexpr int kMessageTop = 606;  // the line above the button, as wide as the cards
constexpr Box kTypingPanel{240, 250, 1040, 470};
constexpr Box kTypedField{272, 318, 1008, 366};
constexpr Box kTypedOpen{752, 396, 872, 444};
constexpr Box kTypedCancel{888, 396, 1008, 444};

Box CardBox(int shown) {
  const int top = kCardTop + shown * kCardPitch;
  return {kCardLeft, top, kCardRight, top + kCardHeight};
}

int CardsShown(const LibraryState &l) {
  return std::min(kCardsShown, static_cast<int>(l.entries.size()) - l.firstShown);
}

// The entry under the pointer, -1 for none.
int EntryAt(const Engine &e, int x, int y) {
  const LibraryState &l = e.library;
  for (int i = 0; i < CardsShown(l); ++i)
    if (CardBox(i).Holds(x, y)) return l.firstShown + i;
  return -1;
}

std::u32string Text(std::string_view utf8) {
  return Utf8ToUtf32(utf8).value_or(U"?");
}

void Fill(Image &screen, const Box &b, uint32_t argb) {
  for (int y = std::max(0, b.top); y < std::min(screen.height, b.bottom); ++y)
    for (int x = std::max(0, b.left); x < std::min(screen.width, b.right); ++x)
      screen.SetPixel(x, y, argb);
}

void Outline(Image &screen, const Box &b, uint32_t argb) {
  Fill(screen, {b.left, b.top, b.right, b.top + 2}, argb);
  Fill(screen, {b.left, b.bottom - 2, b.right, b.bottom}, argb);
  Fill(screen, {b.left, b.top, b.left + 2, b.bottom}, argb);
  Fill(screen, {b.right - 2, b.top, b.right, b.bottom}, argb);
}

void Write(Image &screen, FontRenderer *font, int x, int y, std::string_view utf8, uint32_t argb) {
  if (font && font->IsOpen()) font->Draw(screen, x, y, Text(utf8), argb);
}

void WriteCentred(Image &screen, FontRenderer *font, const Box &b, std::string_view utf8,
                  uint32_t argb) {
  if (!font || !font->IsOpen()) return;
  const std::u32string text = Text(utf8);
  const int x = b.left + (b.right - b.left - font->Measure(text)) / 2;
  font->Draw(screen, x, b.top + (b.bottom - b.top - font->PixelSize()) / 2, text, argb);
}

// The thumbnail shrunk into the card's picture box, each pixel from the middle of its share.
void DrawThumbnail(Image &screen, const Image &thumbnail, int left, int top) {
  for (int y = 0; y < kThumbHeight; ++y)
    for (int x = 0; x < kThumbWidth; ++x) {
      const int sx = (2 * x + 1) * thumbnail.width / (2 * kThumbWidth);
      const int sy = (2 * y + 1) * thumbnail.height / (2 * kThumbHeight);
      screen.SetPixel(left + x, top + y, thumbnail.Pixel(sx, sy) | 0xFF000000u);
    }
}

std::string PlayedText(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  char text[64];
  if (!localtime_r(&t, &local) || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0)
    return {};
  return std::string("Last played ") + text;
}

void DrawCard(Image &screen, LibraryState &l, int shown, bool lit) {
  const LibraryEntry &entry = l.entries[static_cast<size_t>(l.firstShown + shown)];
  const Box card = CardBox(shown);
  Fill(screen, card, lit ? kCardLit : kCard);
  if (lit) Outline(screen, card, kEdgeLit);
  const int thumbLeft = card.left + 8, thumbTop = card.top + 8;
  if (entry.thumbnail.Empty())
    Fill(screen, {thumbLeft, thumbTop, thumbLeft + kThumbWidth, thumbTop + kThumbHeight}, kNoThumb);
  else
    DrawThumbnail(screen, entry.thumbnail, thumbLeft, thumbTop);
  const int textLeft = thumbLeft + kThumbWidth + 24;
  Write(screen, l.nameFont.get(), textLeft, card.top + 18, entry.name.empty() ? "?" : entry.name,
        entry.playable ? kWhite : kGone);
  Write(screen, l.textFont.get(), textLeft, card.top + 64,
        entry.playable ? PlayedText(entry.playedSeconds) : "Not found: " + entry.folder,
        entry.playable ? kSoft : kGone);
}

void DrawTypingPanel(Image &screen, LibraryState &l, int mx, int my) {
  Fill(screen, kTypingPanel, kPanel);
  Outline(screen, kTypingPanel, kSoft);
  Write(screen, l.textFont.get(), kTypingPanel.left + 32, kTypingPanel.top + 28,
        "Type the game's folder, then press Enter:", kWhite);
  Fill(screen, kTypedField, kNoThumb);
  Write(screen, l.textFont.get(), kTypedField.left + 12, kTypedField.top + 12, l.typed + "|",
        kWhite);
  Fill(screen, kTypedOpen, kTypedOpen.Holds(mx, my) ? kButtonLit : kButton);
  WriteCentred(screen, l.textFont.get(), kTypedOpen, "Open", kWhite);
  Fill(screen, kTypedCancel, kTypedCancel.Holds(mx, my) ? kButtonLit : kButton);
  WriteCentred(screen, l.textFont.get(), kTypedCancel, "Cancel", kWhite);
}

// Opens the game in the folder (or the folder of a game's _CONFIG.KTD), or says why not.
void TryToOpen(Engine &e, const std::string &given) {
  LibraryState &l = e.library;
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(given, ec);
  if (std::filesystem::is_regular_file(path, ec)) path = path.parent_path();
  const std::string folder = path.lexically_normal().string();
  l.message = WhyNotAGame(folder);
  if (!l.message.empty()) return;
  l.chosen = folder;
  e.core.QuitRequested = 1;
}

void StartTyping(Engine &e) {
  e.library.typing = true;
  e.library.typed.clear();
}

void StopTyping(Engine &e) {
  e.library.typing = false;
  e.platform.input.textInputWanted = false;
}

void AskForAFolder(Engine &e) {
  e.library.message.clear();
  // A headless run starts no dialog program: its input types the path.
  if (e.platform.headless())
    StartTyping(e);
  else
    e.library.chooser.Open("Open a game folder");
}

bool KeyWentDown(const Engine &e, int code) {
  const CoreState &c = e.core;
  const size_t i = static_cast<size_t>(code);
  return c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer)][i] &&
         !c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer ^ 1)][i];
}

void TakeTypedText(Engine &e) {
  LibraryState &l = e.library;
  InputState &input = e.platform.input;
  input.textInputWanted = true;
  l.typed += input.committedText;
  input.committedText.clear();
  if (KeyWentDown(e, kKeyBackspace) && !l.typed.empty()) {
    size_t end = l.typed.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(l.typed[end]) & 0xC0) == 0x80) --end;
    l.typed.erase(end);  // the whole of the last character
  }
}

void Scroll(LibraryState &l, int rows) {
  const int last = std::max(0, static_cast<int>(l.entries.size()) - kCardsShown);
  l.firstShown = std::clamp(l.firstShown + rows, 0, last);
}

void OpenFonts(LibraryState &l) {
  const std::optional<std::string> file = FindFontFile("IPAGothic");
  if (!file) return;
  l.titleFont = std::make_unique<FontRenderer>();
  l.nameFont = std::make_unique<FontRenderer>();
  l.textFont = std::make_unique<FontRenderer>();
  l.titleFont->Open(*file, 40);
  l.nameFont->Open(*file, 28);
  l.textFont->Open(*file, 20);
}

}  // namespace

LibraryResult RunLibrary(Engine &e) {
  Platform &p = e.platform;
  LibraryState &l = e.library;
  e.settings.GameWidth = kWidth;
  e.settings.GameHeight = kHeight;
  WindowSettings window;
  window.titleUtf8 = "hotaru";
  if (!p.Start(kWidth, kHeight, window)) return LibraryResult::kNoWindow;
  e.core.backBufferWidth = kWidth;
  e.core.backBufferHeight = kHeight;
  l.entries = LoadLibraryEntries(p.ConfigDir());
  OpenFonts(l);
  e.core.GameMode = GM_LIBRARY;
  RunFrameLoop(e);

  const std::string chosen = l.chosen;
  l.chooser.Close();
  l.entries.clear();
  l.titleFont.reset();
  l.nameFont.reset();
  l.textFont.reset();
  p.input.textInputWanted = false;
  if (chosen.empty()) p.FinishScreenshots();  // the run ends here
  p.Stop();
  e.core.QuitRequested = 0;
  e.core.GameMode = GM_STOPPED;
  if (chosen.empty()) return LibraryResult::kClosed;
  std::error_code ec;
  p.files.SetCurrentDir(std::filesystem::canonical(chosen, ec).string());
  return LoadSettings(e) ? LibraryResult::kGameChosen : LibraryResult::kClosed;
}

void LibraryFrame(Engine &e) {
  LibraryState &l = e.library;
  InputState &input = e.platform.input;
  switch (l.chooser.Poll()) {
    case ChooserState::kChosen:
      TryToOpen(e, l.chooser.Chosen());
      break;
    case ChooserState::kUnavailable:
      StartTyping(e);
      break;
    default:
      break;
  }
  if (!input.droppedFiles.empty()) {
    const std::string dropped = input.droppedFiles.back();
    input.droppedFiles.clear();
    StopTyping(e);
    TryToOpen(e, dropped);
  }
  if (l.typing) {
    TakeTypedText(e);
  } else {
    if (KeyWentDown(e, kKeyUp)) HopPointerToward(e, kPadUp);
    if (KeyWentDown(e, kKeyDown)) HopPointerToward(e, kPadDown);
    if (KeyWentDown(e, kKeyPageUp)) Scroll(l, -kCardsShown);
    if (KeyWentDown(e, kKeyPageDown)) Scroll(l, kCardsShown);
  }
  // A headless run whose input has ended has no one left to choose.
  if (e.platform.headless() && !e.platform.ReplayPending()) e.core.QuitRequested = 1;
}

bool DrawLibrary(Engine &e) {
  LibraryState &l = e.library;
  Image &screen = e.platform.renderer.BackBufferForWriting();
  const int mx = e.core.MouseX, my = e.core.MouseY;
  Fill(screen, {0, 0, screen.width, screen.height}, kBackground);
  Write(screen, l.titleFont.get(), 48, 28, "hotaru", kWhite);
  Write(screen, l.textFont.get(), 48, 84, "Choose a game, or drop a game's folder on this window.",
        kSoft);
  if (l.entries.empty())
    Write(screen, l.nameFont.get(), kCardLeft, kCardTop + 24,
          "No games yet: open a game's folder to play it.", kSoft);
  const bool overCards = !l.typing && !l.chooser.IsOpen();
  for (int i = 0; i < CardsShown(l); ++i)
    DrawCard(screen, l, i, overCards && CardBox(i).Holds(mx, my));
  if (l.firstShown > 0) Write(screen, l.textFont.get(), kCardRight - 24, kCardTop - 28, "▲", kSoft);
  if (l.firstShown + kCardsShown < static_cast<int>(l.entries.size()))
    Write(screen, l.textFont.get(), kCardRight - 24, kOpenButton.top - 8, "▼", kSoft);
  Fill(screen, kOpenButton, overCards && kOpenButton.Holds(mx, my) ? kButtonLit : kButton);
  WriteCentred(screen, l.textFont.get(), kOpenButton,
               l.chooser.IsOpen() ? "Choosing a folder..." : "Open a game folder...", kWhite);
  Write(screen, l.textFont.get(), kCardLeft, kMessageTop, l.message, kWarning);
  if (l.typing) DrawTypingPanel(screen, l, mx, my);
  return false;  // nothing of a game is drawn over the library
}

bool LibraryPress(Engine &e, int buttons) {
  LibraryState &l = e.library;
  const int x = e.core.MouseX, y = e.core.MouseY;
  if (l.typing) {
    if ((buttons & kMouseRight) || kTypedCancel.Holds(x, y)) {
      StopTyping(e);
    } else if (buttons & kMouseLeft) {
      StopTyping(e);
      TryToOpen(e, l.typed);
    }
    return true;
  }
  if (!(buttons & kMouseLeft) || l.chooser.IsOpen()) return true;
  if (kOpenButton.Holds(x, y)) {
    AskForAFolder(e);
    return true;
  }
  const int entry = EntryAt(e, x, y);
  if (entry < 0) return true;
  const LibraryEntry &game = l.entries[static_cast<size_t>(entry)];
  if (game.playable)
    TryToOpen(e, game.folder);
  else
    l.message = game.folder + " is no longer there.";
  return true;
}

void LibraryHover(Engine &) {}  // the cards and buttons light up as they are drawn

bool LibraryWheel(Engine &e, int delta) {
  Scroll(e.library, delta > 0 ? -1 : 1);
  return true;
}

void LibrarySpots(const Engine &e, std::vector<HotSpot> &spots) {
  const LibraryState &l = e.library;
  if (l.typing) {
    spots.push_back(kTypedOpen.Spot());
    spots.push_back(kTypedCancel.Spot());
    return;
  }
  for (int i = 0; i < CardsShown(l); ++i) spots.push_back(CardBox(i).Spot());
  spots.push_back(kOpenButton.Spot());
}

}  // namespace hotaru
