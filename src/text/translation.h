#pragma once
// The game in the player's language: gettext catalogues ("translations/LANG.po" or ".mo"
// in the game folder, else in the player's data folder for the game) and the texts the
// screens show from them. What the game stores — its page, backlog and saves — stays in its
// own text, so a save is the same in every language; only what is shown is translated.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

struct Engine;

// A text as a screen shows it: the game's own (Shift-JIS) or a translation (UTF-8).
struct ShownText {
  std::string text;
  bool utf8 = false;
};

// The folders that may hold catalogues, the game's own first.
std::vector<std::string> TranslationFolders(const Engine &e);
// The languages of the catalogues found there ("en", "zh_CN"), sorted.
std::vector<std::string> AvailableLanguages(Engine &e);
// Shows the game in the language (empty: its own text) from then on. A language without a
// catalogue, or one that cannot be read, leaves the game's own text and says why on the
// trace; false then. "pt_BR" without its catalogue takes "pt".
bool SetLanguage(Engine &e, std::string_view language);
const std::string &CurrentLanguage(const Engine &e);
// The language of the registry setting "LANGUAGE", or the one given on the command line.
void ChooseLanguage(Engine &e, const std::optional<std::string> &fromCommandLine);
// The player's choice from the window menu: the language from now on, kept in the registry
// for the next start; the page on screen and the speaker's name are shown again in it.
void SwitchLanguage(Engine &e, std::string_view language);

// The translation (UTF-8) of a text (Shift-JIS) under a key; nullopt to show the original.
std::optional<std::string> Translate(const Engine &e, std::string_view key, std::string_view text);

// A message line of the script in context 0 at the record, with the player names put in.
ShownText ShownMessageLine(Engine &e, uint32_t record, std::string_view text);
// A choice item of the script in context 0 at the record.
ShownText ShownChoiceItem(Engine &e, uint32_t record, std::string_view text);
// A text of a script that has it once, or whose occurrences read alike: dictionary lines,
// panel messages, scene titles.
ShownText ShownScriptText(const Engine &e, std::string_view upperScript, std::string_view text);
// A text of any script, found by its own text: the first one the catalogue translates.
ShownText ShownAnyText(const Engine &e, std::string_view text);
ShownText ShownSpeaker(const Engine &e, std::string_view name);
// One of the engine's own texts, or a panel message that came from the game's "_sys_mes".
ShownText ShownEngineText(const Engine &e, std::string_view text);
// A panel's text: the engine's own, the game's "_sys_mes", or a script's name-entry question.
ShownText ShownPanelText(const Engine &e, std::string_view text);
// Lines of the page (with their codes and the player names in them, as the save keeps
// them), matched to the message lines of the script in context 0.
std::vector<ShownText> ShownPageLines(Engine &e, std::span<const std::string> lines);
// A backlog page's text (lines joined with "\n", codes left out), line by line.
std::vector<ShownText> ShownBacklogLines(Engine &e, std::string_view text);

// The player names ("$0"-"$3", "＄０"-"＄３") put into a UTF-8 text.
std::string SubstituteNamesUtf8(const Engine &e, std::string_view text);
// A UTF-8 text without its bracketed codes, voice codes included.
std::string WithoutCodesUtf8(std::string_view text);

}  // namespace hotaru
