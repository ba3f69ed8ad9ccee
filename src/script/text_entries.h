#pragma once
// The texts of a compiled script that a player reads, each with the key a translation
// catalogue knows it by. The key is the script's name, a hash of the text and the text's
// occurrence among the script's texts with the same bytes ("STORY:1c2f8a07:1"): it stays the
// same when the game is rebuilt with lines added or changed elsewhere, since neither a code
// offset nor a line number is part of it. Speaker names are one entry for the whole game.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

enum class TextKind {
  kMessage,        // a message line
  kRollLine,       // a message line of the staff roll
  kSpeaker,        // a speaker's name plate
  kChoice,         // an item of a choice menu
  kSceneTitle,     // TITLE: the caption of a save
  kNamePrompt,     // SETNAME: the question of the name entry
  kDictionary,     // a line of a dictionary entry
  kSystemMessage,  // the text of a "_sys_mes" line
};

// The key of every speaker name; the name itself tells them apart.
inline constexpr std::string_view kSpeakerKey = "speaker";
// The key of the engine's own texts (menus, panels, notices).
inline constexpr std::string_view kEngineTextKey = "engine";

struct TextEntry {
  TextKind kind = TextKind::kMessage;
  std::string key;
  std::string text;     // Shift-JIS, as the script holds it
  int line = -1;        // 0-based source line of the record; -1 for a list script's line
  uint32_t record = 0;  // the record's code offset; the pool index for a list script
  std::string speaker;  // of a message line: the name on the plate, Shift-JIS
  std::string label;    // of a system message: its key ("CONFIRM_EXIT")
};

// The 32-bit FNV-1a hash of the text, as eight lower-case hexadecimal digits.
std::string TextHash(std::string_view text);
// "NAME:hash:occurrence".
std::string TextKey(std::string_view upperName, std::string_view text, int occurrence);

// The texts of a script (upper-cased name, its code and string pool), in code order; for
// the list scripts "MON_DIC" and "_SYS_MES", their lines in pool order.
std::vector<TextEntry> ListTextEntries(std::string_view upperName, std::span<const uint8_t> code,
                                       const std::vector<std::string> &pool);

// The keys of a running script's message and choice texts, by record offset.
struct ScriptTextKeys {
  std::string script;  // whose keys these are
  uint32_t codeSize = 0;
  std::vector<std::pair<uint32_t, std::string>> byRecord;  // ordered by offset

  const std::string *Find(uint32_t record) const;
};
ScriptTextKeys MakeScriptTextKeys(std::string_view upperName, std::span<const uint8_t> code,
                                  const std::vector<std::string> &pool);

}  // namespace hotaru
