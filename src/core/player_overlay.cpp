#include "core/player_overlay.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "core/engine_records.h"
#include "core/script_watch.h"
#include "platform/encoding.h"
#include "platform/player_screenshots.h"
#include "resources/text_utils.h"
#include "text/fonts.h"

namespace hotaru {
namespace {

constexpr int kMargin = 8;       // from the game area's edge to a panel
constexpr int kPadding = 4;      // from a panel's edge to its text
constexpr int kLineHeight = 18;  // the small font's 16-pixel cells and 2 between
constexpr int kPanelAlpha = 192;
constexpr uint32_t kPanelColour = 0xFF000000;
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr int kFrameBudgetMs = 16;  // the loop's frame period
constexpr size_t kMostErrorLines = 8;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The part of the back buffer a rectangle covers.
Rect Clip(const Image &back, Rect r) {
  const int x0 = std::clamp(r.x, 0, back.width), y0 = std::clamp(r.y, 0, back.height);
  const int x1 = std::clamp(r.x + r.width, 0, back.width);
  const int y1 = std::clamp(r.y + r.height, 0, back.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Pixels of the back buffer kept while something is drawn over them.
struct SavedArea {
  Rect rect;
  std::vector<uint8_t> pixels;
};

SavedArea Save(const Image &back, Rect r) {
  SavedArea s{Clip(back, r), {}};
  const size_t rowBytes = static_cast<size_t>(s.rect.width) * 4;
  s.pixels.resize(rowBytes * static_cast<size_t>(s.rect.height));
  for (int row = 0; row < s.rect.height; ++row)
    std::memcpy(s.pixels.data() + rowBytes * static_cast<size_t>(row),
                back.Row(s.rect.y + row) + static_cast<size_t>(s.rect.x) * 4, rowBytes);
  return s;
}

void Restore(Image &back, const SavedArea &s) {
  const size_t rowBytes = static_cast<size_t>(s.rect.width) * 4;
  for (int row = 0; row < s.rect.height; ++row)
    std::memcpy(back.Row(s.rect.y + row) + static_cast<size_t>(s.rect.x) * 4,
                s.pixels.data() + rowBytes * static_cast<size_t>(row), rowBytes);
}

bool NoticeShown(const Engine &e) {
  return !e.tools.notice.empty() && e.platform.NowMs() < e.tools.noticeUntilMs;
}

// The overlay's lines, Shift-JIS.
std::vector<std::string> OverlayLines(const Engine &e) {
  const CoreState &c = e.core;
  const ScriptContext &running = e.script.contexts[0];
  const PictureCache &pictures = e.graphics.pictures;
  const int budgetKb =
      e.vars.G[PS_SMALL_PICTURE_CACHE] != 0 ? kPictureCacheSmallBudgetKb : kPictureCacheBudgetKb;
  return {
      (running.name.empty() ? std::string("(no script)") : running.name) + ":" +
          std::to_string(running.line),
      "GameMode " + std::to_string(c.GameMode) + "  WaitState " + std::to_string(c.WaitState) +
          "  EffectState " + std::to_string(c.EffectState),
      "frame " + std::to_string(e.tools.frameMs) + " ms / " + std::to_string(kFrameBudgetMs) +
          " ms",
      "pictures " + std::to_string(pictures.count) + "/" + std::to_string(kPictureCacheEntries) +
          "  " + std::to_string(pictures.totalKb) + "/" + std::to_string(budgetKb) + " KB",
  };
}

int TextWidth(std::string_view sjis) {
  int units = 0;
  for (size_t i = 0; i < sjis.size(); ++i) {
    const bool wide = IsSjisLead(static_cast<uint8_t>(sjis[i])) && i + 1 < sjis.size();
    units += wide ? 2 : 1;
    if (wide) ++i;
  }
  return units * kSmallCellSide / 2;
}

Rect PanelFor(const std::vector<std::string> &lines, int x, int y) {
  int width = 0;
  for (const std::string &line : lines) width = std::max(width, TextWidth(line));
  return {x, y, width + 2 * kPadding, static_cast<int>(lines.size()) * kLineHeight + 2 * kPadding};
}

void DrawPanel(Engine &e, const Rect &panel, const std::vector<std::string> &lines) {
  Renderer &r = e.platform.renderer;
  const int alpha = r.BlendAlpha();
  r.SetBlendAlpha(kPanelAlpha);
  r.DrawBox(panel.x, panel.y, panel.x + panel.width, panel.y + panel.height, kPanelColour, true);
  r.SetBlendAlpha(alpha);
  for (size_t i = 0; i < lines.size(); ++i)
    DrawSmallTextOver(e, lines[i], panel.x + kPadding,
                      panel.y + kPadding + static_cast<int>(i) * kLineHeight + 1,
                      r.BackBufferForWriting(), kTextColour);
}

// The game area of the back buffer, without the letterbox margins.
Image GameArea(const Engine &e) {
  const Image &back = e.platform.renderer.BackBuffer();
  const Rect area = Clip(
      back, {e.core.letterboxX, e.core.letterboxY, e.settings.GameWidth, e.settings.GameHeight});
  Image picture = Image::Make32(std::max(1, area.width), std::max(1, area.height), back.hasAlpha);
  const size_t rowBytes = static_cast<size_t>(area.width) * 4;
  for (int row = 0; row < area.height; ++row)
    std::memcpy(picture.Row(row), back.Row(area.y + row) + static_cast<size_t>(area.x) * 4,
                rowBytes);
  return picture;
}

// A Shift-JIS notice; the UTF-8 part is shown only when Shift-JIS can hold it.
std::string NoticeText(std::string_view head, const std::string &utf8) {
  return std::string(head) + Utf8ToSjis(utf8).value_or("");
}

void TakeScreenshot(Engine &e) {
  PlayerToolsState &t = e.tools;
  t.screenshotWanted = false;
  const std::string game = std::filesystem::path(e.platform.files.CurrentDir()).filename().string();
  std::string error;
  const std::optional<std::string> path = WritePlayerScreenshot(
      GameArea(e), PlayerScreenshotFolder(), SafeFileStem(game), LocalTimeStamp(), &error);
  if (path) {
    Trace(e, "screenshot saved: " + *path);
    t.notice = NoticeText("Screenshot saved: ", std::filesystem::path(*path).filename().string());
  } else {
    Trace(e, "screenshot not saved: " + error);
    t.notice = NoticeText("Screenshot not saved: ", error);
  }
  t.noticeUntilMs = e.platform.NowMs() + kScreenshotNoticeMs;
}

// The errors of a watched source that does not compile, in Shift-JIS, each named by its
// file alone and cut to the width of the game area.
std::vector<std::string> WatchErrorPanelLines(const Engine &e) {
  std::vector<std::string> lines;
  const std::string folder = e.watch.folder + "/";
  const size_t most = static_cast<size_t>(
      std::max(1, (e.settings.GameWidth - 2 * kMargin - 2 * kPadding) / (kSmallCellSide / 2)));
  for (std::string line : WatchErrorLines(e)) {
    if (lines.size() == kMostErrorLines) break;
    if (line.starts_with(folder)) line.erase(0, folder.size());
    // The dash between a report and its meaning is not in Shift-JIS.
    for (size_t dash; (dash = line.find("\xE2\x80\x94")) != std::string::npos;)
      line.replace(dash, 3, "-");
    std::string sjis = Utf8ToSjis(line).value_or("");
    if (sjis.empty())  // a character Shift-JIS cannot hold: the line in ASCII
      for (char c : line) sjis += static_cast<uint8_t>(c) < 0x80 ? c : '?';
    size_t units = 0, cut = 0;
    while (cut < sjis.size()) {
      const size_t step = IsSjisLead(static_cast<uint8_t>(sjis[cut])) ? 2 : 1;
      if (units + step > most) break;
      units += step;
      cut += step;
    }
    sjis.resize(std::min(cut, sjis.size()));
    lines.push_back(std::move(sjis));
  }
  return lines;
}

}  // namespace

bool PlayerToolsShown(const Engine &e) {
  return e.tools.overlayShown || NoticeShown(e) || !e.watch.errors.empty();
}

void PresentFrame(Engine &e, bool kept) {
  if (e.tools.screenshotWanted) TakeScreenshot(e);
  if (!PlayerToolsShown(e)) {
    e.platform.Present(kept);
    return;
  }
  Image &back = e.platform.renderer.BackBufferForWriting();
  const int left = e.core.letterboxX + kMargin, top = e.core.letterboxY + kMargin;
  std::vector<SavedArea> saved;
  int below = top;
  if (e.tools.overlayShown) {
    const std::vector<std::string> lines = OverlayLines(e);
    const Rect panel = PanelFor(lines, left, top);
    saved.push_back(Save(back, panel));
    DrawPanel(e, panel, lines);
    below = panel.y + panel.height + kMargin;
  }
  if (!e.watch.errors.empty()) {
    const std::vector<std::string> lines = WatchErrorPanelLines(e);
    const Rect panel = PanelFor(lines, left, below);
    saved.push_back(Save(back, panel));
    DrawPanel(e, panel, lines);
  }
  if (NoticeShown(e)) {
    const std::vector<std::string> lines{e.tools.notice};
    Rect panel = PanelFor(lines, left, 0);
    panel.y = e.core.letterboxY + e.settings.GameHeight - kMargin - panel.height;
    saved.push_back(Save(back, panel));
    DrawPanel(e, panel, lines);
  }
  e.platform.Present(false);
  // The overlay came last, so the areas go back in the opposite order.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) Restore(back, *it);
}

}  // namespace hotaru
