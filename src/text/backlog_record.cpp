// Pages into the backlog: the text without its codes, the voices its codes played, and the
// background and characters that stood behind it.

#include <string>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "text/backlog.h"
#include "text/backlog_state.h"
#include "text/message_layout.h"
#include "text/message_page.h"
#include "text/text_config.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

// The first "[cv " (letters in either case) at a character boundary, or npos.
size_t FindVoiceCode(std::string_view text) {
  for (size_t i = 0; i < text.size(); i += SjisCharLength(text, i)) {
    if (text[i] == '[' && i + 4 <= text.size() && (text[i + 1] | 0x20) == 'c' &&
        (text[i + 2] | 0x20) == 'v' && text[i + 3] == ' ')
      return i;
  }
  return std::string_view::npos;
}

// The single-byte "]" at or after `from`, passing over double-byte characters; npos when
// there is none.
size_t FindClose(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); i += SjisCharLength(text, i))
    if (text[i] == ']') return i;
  return std::string_view::npos;
}

// The page's lines: the first, then each further one that is not empty.
std::string PageText(const std::vector<std::string> &lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && lines[i].empty()) continue;
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// Takes the voice codes out of the text; answers their names joined with ",".
std::string TakeVoices(std::string &text) {
  std::string voices;
  for (size_t at = FindVoiceCode(text); at != std::string::npos; at = FindVoiceCode(text)) {
    const size_t close = FindClose(text, at + 4);
    const size_t end = close == std::string::npos ? text.size() : close;
    if (!voices.empty()) voices += ',';
    voices.append(text, at + 4, end - at - 4);
    text.erase(at, (close == std::string::npos ? end : end + 1) - at);
  }
  return voices;
}

// The text without its codes; an unclosed "[" goes with the character after it, as the
// message text passes over them.
std::string WithoutCodes(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '[') {
      const size_t bytes = SjisCharLength(text, i);
      out.append(text, i, bytes);
      i += bytes;
      continue;
    }
    const size_t close = FindClose(text, i + 1);
    if (close != std::string::npos) {
      i = close + 1;
    } else {
      i += 1 + (i + 1 < text.size() ? SjisCharLength(text, i + 1) : 0);
    }
  }
  return out;
}

std::string BackgroundEntry(const Engine &e) {
  std::string entry = e.graphics.background.name;
  if (GameState(e, S_ZOOM_STATE) != 0)
    entry += "," + std::to_string(GameState(e, S_ZOOM)) + "," +
             std::to_string(GameState(e, S_ZOOM_TARGET_X)) + "," +
             std::to_string(GameState(e, S_ZOOM_TARGET_Y));
  return entry;
}

std::string SpritesEntry(const Engine &e) {
  const int count = e.graphics.spriteCount;
  if (count < 1 || count > kLayoutSprites) return {};
  std::string entry;
  for (int i = 0; i < count; ++i) entry += e.graphics.sprites[static_cast<size_t>(i)].name + ",";
  return entry + std::to_string(e.backlog.spriteLine);
}

}  // namespace

std::string BacklogLineText(std::string_view line) {
  std::string text(line);
  TakeVoices(text);
  return WithoutCodes(text);
}

void CreateBacklogLists(Engine &e) {
  e.backlog.entries.reserve(kBacklogCapacity);
}

void ClearBacklog(Engine &e) {
  e.backlog.entries.clear();
  e.message.ClearLines();
}

void NoteSpriteLine(Engine &e, int line) {
  e.backlog.spriteLine = line;
}

void RecordPage(Engine &e) {
  std::string text = PageText(e.message.pageLines);
  const std::string voices = TakeVoices(text);
  for (size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n"))
    text.erase(at, 1);
  text = WithoutCodes(text);
  if (!text.empty()) {
    std::vector<BacklogEntry> &entries = e.backlog.entries;
    // A full backlog forgets its oldest pages in a batch rather than one a page.
    if (static_cast<int>(entries.size()) >= kBacklogCapacity)
      entries.erase(entries.begin(), entries.begin() + kBacklogEviction);
    entries.push_back({std::move(text), BackgroundEntry(e), e.window.speakerName + "," + voices,
                       SpritesEntry(e)});
  }
  e.message.ClearLines();
  e.window.speakerName.clear();
}

}  // namespace hotaru
