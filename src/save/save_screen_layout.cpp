#include "save/save_screen_layout.h"

#include <string>
#include <vector>

#include "resources/text_utils.h"
#include "save/save_state.h"

namespace hotaru {

namespace {
constexpr size_t kMaxCaptionLines = 10;
}  // namespace

ScreenRect CardRect(const Engine &e, int i) {
  using namespace save_layout;
  const EngineSettings &s = e.settings;
  int x = s.W(kFirstCardX);
  int y = s.W(kFirstCardY);
  if (s.B(kColumnsFirst) == 1) {
    const int rows = std::max(1, s.saveRows);
    x += i / rows * s.W(kCardStepX);
    y += i % rows * s.W(kCardStepY);
  } else {
    const int columns = std::max(1, s.saveColumns);
    x += i % columns * s.W(kCardStepX);
    y += i / columns * s.W(kCardStepY);
  }
  return {x, y, x + s.W(kCardWidth), y + s.W(kCardHeight)};
}

ScreenRect PageButtonRect(const Engine &e, int page) {
  using namespace save_layout;
  const int x = ConfigX(e, kFirstPageButtonX) + page * ConfigX(e, kPageButtonStepX);
  const int y = ConfigY(e, kFirstPageButtonX) + page * ConfigY(e, kPageButtonStepX);
  return {x, y, x + ConfigX(e, kPageButtonWidth), y + ConfigY(e, kPageButtonWidth)};
}

ScreenRect ButtonRect(const Engine &e, int id) {
  using namespace save_layout;
  ScreenRect r;
  switch (id) {
    case kIdDelete:
      return ConfigRectAt(e, kDelete);
    case kIdClose:
      return ConfigRectAt(e, kClose);
    case kIdPrevious:
    case kIdNext:
      // Both page arrows or neither.
      if (ConfigRectAt(e, kPrevious).left <= 0) return {};
      return ConfigRectAt(e, id == kIdPrevious ? kPrevious : kNext);
    case kIdCopy:
      r = ConfigRectAt(e, kCopy);
      break;
    case kIdMove:
      r = ConfigRectAt(e, kMove);
      break;
    case kIdSaveTab:
      r = ConfigRectAt(e, kSaveTab);
      break;
    case kIdLoadTab:
      r = ConfigRectAt(e, kLoadTab);
      break;
    default:
      return {};
  }
  return r.left <= 0 ? ScreenRect{} : r;
}

std::vector<std::string> CaptionLines(std::string_view caption, int lineBytes) {
  std::vector<std::string> lines;
  if (caption.size() <= kCaptionTextStart) return lines;
  const std::string_view text = caption.substr(kCaptionTextStart);
  std::string line;
  auto finish = [&] {
    lines.push_back(std::move(line));
    line.clear();
  };
  // Walked by characters, so that a trail byte that looks like "\" never starts a break.
  for (size_t i = 0; i < text.size() && lines.size() < kMaxCaptionLines;) {
    const size_t n = SjisCharLength(text, i);
    if (n == 1 && text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'N') {
      finish();
      i += 2;
      continue;
    }
    if (lineBytes > 0 && line.size() + n > static_cast<size_t>(lineBytes) && !line.empty())
      finish();
    if (lines.size() >= kMaxCaptionLines) break;
    line.append(text.substr(i, n));
    i += n;
  }
  if (!line.empty() && lines.size() < kMaxCaptionLines) lines.push_back(std::move(line));
  return lines;
}

}  // namespace hotaru
