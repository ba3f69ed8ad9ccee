#pragma once
// The translation the game is shown in: the catalogue's usable translations by key, and the
// indexes the message page and the backlog look texts up in.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/text_entries.h"

namespace hotaru {

struct TranslationState {
  std::string language;  // empty: the game's own text
  std::string file;      // the catalogue it came from
  // msgctxt "\x04" msgid → msgstr, UTF-8; only translations the engine can show.
  std::unordered_map<std::string, std::string> texts;
  // msgid → msgstr of the first script text with that msgid, for texts shown away from the
  // script that has them (the scene title in a save's caption, a name-entry question).
  std::unordered_map<std::string, std::string> byText;
  // The keys of the message and choice texts of the script in context 0, made when first
  // needed after it changed.
  ScriptTextKeys scriptKeys;
  // The backlog keeps pages as the game shows them in its own language, with the player
  // names in them and the codes left out; this finds a line's translation from that form.
  // Made again when the player names change.
  std::unordered_map<std::string, std::string> byShownLine;  // Shift-JIS → UTF-8
  std::array<std::string, 4> shownLineNames;
  bool shownLinesMade = false;
};

}  // namespace hotaru
