#include "text/page_text.h"

#include "base/engine.h"
#include "platform/encoding.h"
#include "resources/text_utils.h"
#include "text/message_layout.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

// Ideographs and the marks that stand for one (々, 〆, 〇, the small ヶ of counters).
bool IsKanji(std::string_view text, size_t at) {
  if (SjisCharLength(text, at) != 2) return false;
  const std::u32string c = SjisToUtf32(text.substr(at, 2));
  if (c.size() != 1) return false;
  const char32_t u = c[0];
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0x3005 && u <= 0x3007) || u == 0x30F6;
}

bool IsRubyCode(const Bracket &b) {
  return b.closed && !b.code.empty() && b.code[0] == '~';
}

// The base of a ruby whose code ends at `from`, and where the text goes on after it.
struct RubyBase {
  std::string text;
  size_t next = 0;
};

RubyBase FindRubyBase(std::string_view line, size_t from) {
  RubyBase base{{}, from};
  size_t firstCharacter = std::string_view::npos;
  for (size_t at = from; at < line.size();) {
    if (line[at] == '[') {
      const Bracket b = ReadBracket(line, at);
      if (!b.closed || IsRubyCode(b)) break;
      at = b.next;  // a colour code around the base is left out like any other
      continue;
    }
    if (firstCharacter == std::string_view::npos) firstCharacter = at;
    if (!IsKanji(line, at)) break;
    base.text.append(line.substr(at, 2));
    at += 2;
    base.next = at;
  }
  if (base.text.empty() && firstCharacter != std::string_view::npos &&
      SjisCharLength(line, firstCharacter) == 2) {
    base.text = std::string(line.substr(firstCharacter, 2));
    base.next = firstCharacter + 2;
  }
  return base;
}

// One line without its codes, its rubies after their bases; Shift-JIS.
void AppendLine(std::string_view line, std::string &out) {
  for (size_t at = 0; at < line.size();) {
    if (SjisCharLength(line, at) == 2) {
      out.append(line.substr(at, 2));
      at += 2;
      continue;
    }
    const auto byte = static_cast<uint8_t>(line[at]);
    if (byte != '[') {
      if (byte >= 0x20 && byte != 0x7F) out += line[at];
      ++at;
      continue;
    }
    const Bracket b = ReadBracket(line, at);
    at = b.next;
    if (!IsRubyCode(b)) continue;
    const RubyBase base = FindRubyBase(line, at);
    out += base.text;
    out += '(';
    out.append(b.code.substr(1));
    out += ')';
    at = base.next;
  }
}

// A translated line (UTF-8) without its codes, a ruby after the word that follows it.
void AppendTranslatedLine(std::string_view line, std::string &out) {
  std::string ruby;
  bool inBase = false;
  auto closeBase = [&] {
    if (inBase) out += "(" + ruby + ")";
    inBase = false;
  };
  for (size_t at = 0; at < line.size();) {
    if (line[at] == '[') {
      const size_t close = line.find(']', at + 1);
      if (close == std::string_view::npos) break;
      if (line[at + 1] == '~') {
        closeBase();
        ruby = std::string(line.substr(at + 2, close - at - 2));
        inBase = true;
      }
      at = close + 1;
      continue;
    }
    if (line[at] == ' ') closeBase();
    if (static_cast<uint8_t>(line[at]) >= 0x20 && line[at] != 0x7F) out += line[at];
    ++at;
  }
  closeBase();
}

// Lines of a translation are joined by a blank, unless one of them is written without any.
void AppendShown(const ShownText &line, std::string &out) {
  std::string text;
  if (line.utf8) {
    AppendTranslatedLine(line.text, text);
  } else {
    AppendLine(line.text, text);
    text = SjisToUtf8(text);
  }
  if (text.empty()) return;
  const auto last = out.empty() ? 0 : static_cast<uint8_t>(out.back());
  if (line.utf8 && last != 0 && last != ' ' && last < 0x80 && static_cast<uint8_t>(text[0]) < 0x80)
    out += ' ';
  out += text;
}

// The page into the text-out stream, unless it went already or is still appearing.
void SendPageOnce(Engine &e) {
  MessagePage &m = e.message;
  if (m.sentOut || !e.platform.TextOutWanted() || IsTextAppearing(e)) return;
  const std::string text = PageReaderText(e);
  if (text.empty()) return;
  m.sentOut = true;
  e.platform.SendTextOut(text);
}

}  // namespace

std::string ReaderText(std::string_view speaker, std::span<const std::string> lines) {
  std::vector<ShownText> shown;
  for (const std::string &line : lines) shown.push_back({line, false});
  return ShownReaderText({std::string(speaker), false}, shown);
}

std::string ShownReaderText(const ShownText &speaker, std::span<const ShownText> lines) {
  std::string body;
  for (const ShownText &line : lines) AppendShown(line, body);
  if (body.empty()) return {};
  std::string text;
  AppendShown(speaker, text);
  if (!text.empty()) text += ": ";
  return text + body;
}

std::string PageReaderText(const Engine &e) {
  return ShownReaderText(ShownSpeaker(e, e.window.speakerName), e.message.shownLines);
}

void SendShownPage(Engine &e) {
  const CoreState &c = e.core;
  if (c.WaitState == WS_CLICK_TEXT || c.GameMode == GM_CHOICE || c.GameMode == GM_CLICKMAP)
    SendPageOnce(e);
}

void SendPageBeforeClearing(Engine &e) {
  SendPageOnce(e);
}

}  // namespace hotaru
