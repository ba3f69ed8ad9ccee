// Listing a script's readable texts with their catalogue keys.

#include "script/text_entries.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "base/bytes.h"
#include "resources/text_utils.h"
#include "script/opcodes.h"
#include "script/record_decoder.h"

namespace hotaru {
namespace {

constexpr std::string_view kDictionaryScript = "MON_DIC";
constexpr std::string_view kSystemMessageScript = "_SYS_MES";
constexpr std::string_view kDefinitionScript = "_DEF";  // compiled only for its definitions
constexpr int kMaxDepth = 16;  // deeper than the compiler nests; a damaged script stops here

// The pool text that a word operand right after the opcode names; nullopt when the record
// is too short or the word names no text.
std::optional<std::string_view> WordText(std::span<const uint8_t> code, const RecordFrame &f,
                                         const std::vector<std::string> &pool) {
  if (f.end - f.bodyStart < 3) return std::nullopt;
  const uint16_t index = ReadLE16(&code[f.bodyStart + 1]);
  if (index >= pool.size()) return std::nullopt;
  return pool[index];
}

TextEntry Entry(TextKind kind, std::string key, std::string_view text, int line, uint32_t record) {
  TextEntry entry;
  entry.kind = kind;
  entry.key = std::move(key);
  entry.text = std::string(text);
  entry.line = line;
  entry.record = record;
  return entry;
}

// Numbers the occurrences of each text of one script.
class Keys {
 public:
  explicit Keys(std::string_view script) : script_(script) {}
  std::string Next(std::string_view text) {
    return TextKey(script_, text, ++seen_[std::string(text)]);
  }

 private:
  std::string_view script_;
  std::map<std::string, int> seen_;
};

// Lines of the dictionary that the screen shows: not the count line, not an entry's header.
std::vector<TextEntry> DictionaryEntries(const std::vector<std::string> &pool) {
  std::vector<TextEntry> out;
  Keys keys(kDictionaryScript);
  for (size_t i = 0; i < pool.size(); ++i) {
    const std::string &line = pool[i];
    if (line.empty() || line.starts_with(":") || line.starts_with("#") ||
        TextField(line, 0) == "MAX")
      continue;
    out.push_back(
        Entry(TextKind::kDictionary, keys.Next(line), line, -1, static_cast<uint32_t>(i)));
  }
  return out;
}

// The messages of "KEY,text" lines: only the text after the key is shown.
std::vector<TextEntry> SystemMessageEntries(const std::vector<std::string> &pool) {
  std::vector<TextEntry> out;
  Keys keys(kSystemMessageScript);
  for (size_t i = 0; i < pool.size(); ++i) {
    const std::string label = TextField(pool[i], 0);
    const std::string text = TextField(pool[i], 1);
    if (!label.starts_with("CONFIRM_") || text.empty()) continue;
    TextEntry entry =
        Entry(TextKind::kSystemMessage, keys.Next(text), text, -1, static_cast<uint32_t>(i));
    entry.label = label;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

std::string TextHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", h);
  return digits;
}

std::string TextKey(std::string_view upperName, std::string_view text, int occurrence) {
  return std::string(upperName) + ":" + TextHash(text) + ":" + std::to_string(occurrence);
}

std::vector<TextEntry> ListTextEntries(std::string_view upperName, std::span<const uint8_t> code,
                                       const std::vector<std::string> &pool) {
  if (upperName == kDictionaryScript) return DictionaryEntries(pool);
  if (upperName == kSystemMessageScript) return SystemMessageEntries(pool);
  if (upperName == kDefinitionScript) return {};
  std::vector<TextEntry> out;
  Keys keys(upperName);
  std::array<uint8_t, kMaxDepth + 1> headerAt{};  // the choice header opened at each depth
  int depth = 0;
  bool inRoll = false;
  std::string speaker;
  uint32_t offset = 0;
  while (std::optional<RecordFrame> frame = RecordAt(code, offset)) {
    const uint32_t record = offset;
    offset = frame->end;
    const uint8_t opcode = code[frame->bodyStart];
    const std::optional<std::string_view> text = WordText(code, *frame, pool);
    auto add = [&](TextKind kind) {
      if (!text || text->empty()) return;
      TextEntry entry = Entry(kind, keys.Next(*text), *text, frame->line, record);
      if (kind == TextKind::kMessage) entry.speaker = speaker;
      out.push_back(std::move(entry));
    };
    switch (opcode) {
      case OP_TEXT:
        add(inRoll ? TextKind::kRollLine : TextKind::kMessage);
        break;
      case OP_TITLE:
        add(TextKind::kSceneTitle);
        break;
      case OP_SETNAME:
        add(TextKind::kNamePrompt);
        break;
      case OP_SPEAKER:
        if (text && !text->empty()) {
          out.push_back(
              Entry(TextKind::kSpeaker, std::string(kSpeakerKey), *text, frame->line, record));
          speaker = *text;
        }
        break;
      case OP_PLAYER_SPEAKER:
        speaker.clear();
        break;
      case OP_PAGE_WAIT:
        speaker.clear();
        break;
      case OP_ROLLMODE:
        inRoll = frame->end - frame->bodyStart > 1 && code[frame->bodyStart + 1];
        break;
      case OP_SELECT:
      case OP_CLICKMAP:
      case OP_SWITCH:
      case OP_CJMP:
        headerAt[static_cast<size_t>(depth)] = opcode;
        break;
      case OP_BLOCK_OPEN:
        depth = std::min(depth + 1, kMaxDepth);
        headerAt[static_cast<size_t>(depth)] = 0;
        break;
      case OP_BLOCK_CLOSE:
        depth = std::max(depth - 1, 0);
        headerAt[static_cast<size_t>(depth)] = 0;  // the block that closed was its header's
        break;
      case OP_OPTION:
        // Only a choice menu shows its items; "CANCEL" names the right click's target.
        if (depth > 0 && headerAt[static_cast<size_t>(depth - 1)] == OP_SELECT && text &&
            UpperAscii(*text) != "CANCEL")
          add(TextKind::kChoice);
        break;
      default:
        break;
    }
  }
  return out;
}

const std::string *ScriptTextKeys::Find(uint32_t record) const {
  auto at = std::lower_bound(byRecord.begin(), byRecord.end(), record,
                             [](const auto &entry, uint32_t r) { return entry.first < r; });
  return at != byRecord.end() && at->first == record ? &at->second : nullptr;
}

ScriptTextKeys MakeScriptTextKeys(std::string_view upperName, std::span<const uint8_t> code,
                                  const std::vector<std::string> &pool) {
  ScriptTextKeys keys{std::string(upperName), static_cast<uint32_t>(code.size()), {}};
  for (TextEntry &entry : ListTextEntries(upperName, code, pool))
    if (entry.kind != TextKind::kSpeaker)
      keys.byRecord.emplace_back(entry.record, std::move(entry.key));
  return keys;
}

}  // namespace hotaru
