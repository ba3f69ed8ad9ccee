#include "system/notice.h"

#include <string>
#include <vector>

#include "core/engine.h"
#include "platform/encoding.h"
#include "platform/font_renderer.h"

namespace hotaru {
namespace {

constexpr int kNoticeFontSize = 24;
constexpr int kMaxLines = 5;
// "ＭＳ ゴシック": the face the notice is written in.
constexpr const char *kNoticeFont = "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

std::vector<std::u32string> SplitLines(std::string_view text) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (lines.size() < kMaxLines) {
    size_t end = text.find('\n', start);
    lines.push_back(SjisToUtf32(text.substr(start, end == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool NewKeyOrClick(const InputState &now, const InputState &before) {
  if ((now.buttons & ~before.buttons) != 0) return true;
  for (size_t i = 0; i < now.keys.size(); ++i)
    if (now.keys[i] && !before.keys[i]) return true;
  return false;
}

}  // namespace

void ShowNotice(Engine &e, std::string_view text) {
  Platform &p = e.platform;
  const int gw = e.settings.GameWidth, gh = e.settings.GameHeight;
  p.renderer.SetBlendAlpha(255);
  p.renderer.Clear();

  FontRenderer font;
  if (std::optional<std::string> file = FindFontFile(kNoticeFont))
    font.Open(*file, kNoticeFontSize);
  std::vector<std::u32string> lines = SplitLines(text);
  const int n = static_cast<int>(lines.size());
  const int w = font.Measure(lines.back()) + 100;
  p.renderer.DrawBox((gw - w) / 2, gh / 2 - 15 * n - 30, (gw + w) / 2, gh / 2 + 15 * n + 50,
                     0xFF808080, true);
  for (int i = 0; i < n; ++i) {
    int lineWidth = font.Measure(lines[static_cast<size_t>(i)]);
    font.Draw(p.renderer.BackBuffer(), (gw - lineWidth) / 2, gh / 2 + 30 * i - 15 * n,
              lines[static_cast<size_t>(i)], 0xFFFFFFFF);
  }
  p.Present();

  // Keys held when the notice appeared (the left Shift of the start-up escape) do not
  // answer it; the player presses again.
  InputState before = p.input;
  while (p.ProcessMessages() != -1 && !p.FrameLimitReached()) {
    bool pressed = NewKeyOrClick(p.input, before);
    if (pressed || (p.headless() && !p.ReplayPending())) break;
    before = p.input;
    p.Present();
  }
}

}  // namespace hotaru
