#include "system/notice.h"

#include <array>
#include <string>
#include <vector>

#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/font_renderer.h"
#include "text/translation.h"

namespace hotaru {
namespace {

constexpr int kNoticeFontSize = 24;
constexpr int kMaxLines = 5;
// "ＭＳ ゴシック": the face the notice is written in.
constexpr const char *kNoticeFont =
    "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

// The notice's lines in the player's language.
std::vector<std::u32string> SplitLines(const ShownText &shown) {
  const std::string_view text = shown.text;
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (lines.size() < kMaxLines) {
    size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    lines.push_back(shown.utf8 ? Utf8ToUtf32(line).value_or(std::u32string()) : SjisToUtf32(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// A key or button that went down since the last look (held ones do not count again).
bool NewKeyOrClick(InputState &input, std::array<uint8_t, 256> &keysBefore, int &buttonsBefore) {
  std::array<uint8_t, 256> keys = input.ReadKeys();
  int buttons = input.ReadButtons();
  bool pressed = (buttons & ~buttonsBefore) != 0;
  for (size_t i = 0; i < keys.size(); ++i) pressed |= keys[i] && !keysBefore[i];
  keysBefore = input.keys;
  buttonsBefore = input.buttons;
  return pressed;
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
  std::vector<std::u32string> lines = SplitLines(ShownEngineText(e, text));
  const int n = static_cast<int>(lines.size());
  const int w = font.Measure(lines.back()) + 100;
  p.renderer.DrawBox((gw - w) / 2, gh / 2 - 15 * n - 30, (gw + w) / 2, gh / 2 + 15 * n + 50,
                     0xFF808080, true);
  for (int i = 0; i < n; ++i) {
    int lineWidth = font.Measure(lines[static_cast<size_t>(i)]);
    font.Draw(p.renderer.BackBufferForWriting(), (gw - lineWidth) / 2, gh / 2 + 30 * i - 15 * n,
              lines[static_cast<size_t>(i)], 0xFFFFFFFF);
  }
  p.Present();

  // Keys held when the notice appeared (the left Shift of the start-up escape) do not
  // answer it; the player presses again.
  std::array<uint8_t, 256> keysBefore = p.input.ReadKeys();
  int buttonsBefore = p.input.ReadButtons();
  while (p.ProcessMessages() != -1 && !p.FrameLimitReached()) {
    bool pressed = NewKeyOrClick(p.input, keysBefore, buttonsBefore);
    if (pressed || (p.headless() && !p.ReplayPending())) break;
    p.Present();
  }
}

}  // namespace hotaru
