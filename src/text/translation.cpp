// Loading a catalogue and looking the game's texts up in it.

#include "text/translation.h"

#include <algorithm>
#include <set>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "resources/mo_file.h"
#include "resources/po_file.h"
#include "resources/translation_codes.h"
#include "script/script_state.h"
#include "text/backlog.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/text_config.h"
#include "text/translation_state.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

constexpr std::string_view kLanguageSetting = "LANGUAGE";
constexpr std::string_view kFolder = "translations";

struct Catalogue {
  std::vector<std::pair<std::string, std::string>> translations;  // key, msgstr
  std::vector<std::string> refused;                               // why, one an entry
  std::string problem;                                            // the whole file is unusable
};

void Take(Catalogue &c, const std::optional<std::string> &context, const std::string &id,
          std::string_view translation) {
  if (id.empty() || translation.empty()) return;
  const std::vector<CodeProblem> problems = CheckTranslationCodes(id, translation);
  for (const CodeProblem &p : problems) {
    if (!p.error) continue;
    c.refused.push_back("msgctxt \"" + context.value_or("") + "\" msgid \"" + id +
                        "\": " + p.message + "; the original is shown");
    return;
  }
  c.translations.emplace_back(PoKey(context, id), std::string(translation));
}

Catalogue ReadCatalogue(const std::vector<uint8_t> &bytes, bool compiled) {
  Catalogue c;
  if (compiled) {
    MoParse mo = ParseMo(bytes);
    if (!mo.entries) c.problem = mo.problem;
    for (const MoEntry &m : mo.entries.value_or(std::vector<MoEntry>{})) {
      if (!Utf8ToUtf32(m.id) || !Utf8ToUtf32(m.translation)) {
        c.problem = "the texts are not UTF-8 (msgfmt from a UTF-8 catalogue)";
        return c;
      }
      Take(c, m.context, m.id, m.translation);
    }
    return c;
  }
  PoParse po =
      ParsePo(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
  if (!po.file) {
    c.problem = "line " + std::to_string(po.line) + ": " + po.problem;
    return c;
  }
  for (const PoEntry &entry : po.file->entries)
    if (std::optional<std::string_view> t = entry.Translation(); t && !entry.IsHeader())
      Take(c, entry.context, entry.id, *t);
  return c;
}

// The catalogue file of a language in a folder: "LANG.po", else "LANG.mo".
std::optional<std::string> CatalogueIn(const Engine &e, const std::string &folder,
                                       std::string_view language) {
  for (const char *extension : {".po", ".mo"}) {
    const std::string path = folder + "/" + std::string(language) + extension;
    if (e.platform.files.Exists(path) && !e.platform.files.IsFolder(path)) return path;
  }
  return std::nullopt;
}

// "pt_BR.UTF-8@euro" → "pt_BR", then "pt".
std::vector<std::string> LanguageCandidates(std::string_view language) {
  std::string base(language.substr(0, language.find_first_of(".@")));
  std::vector<std::string> out = {base};
  if (const size_t under = base.find('_'); under != std::string::npos)
    out.push_back(base.substr(0, under));
  return out;
}

const ScriptTextKeys &KeysOfScript(Engine &e) {
  TranslationState &t = e.translation;
  const ScriptContext &c = e.script.contexts[0];
  if (t.scriptKeys.script != c.name || t.scriptKeys.codeSize != c.codeSize)
    t.scriptKeys = MakeScriptTextKeys(c.name, std::span(c.code.data(), c.codeSize), c.pool);
  return t.scriptKeys;
}

ShownText Original(std::string_view text) {
  return {std::string(text), false};
}

// A message line of the game's own: in a game that asks for proportional layout it is laid
// out as translations are.
ShownText OwnLine(const Engine &e, std::string_view text) {
  if (e.settings.B(config::kLayout) == config::kLayoutProportional) return {SjisToUtf8(text), true};
  return Original(text);
}

ShownText ByRecord(Engine &e, uint32_t record, std::string_view text, bool names) {
  auto own = [&] { return names ? OwnLine(e, substituteNames(e, text)) : Original(text); };
  if (e.translation.texts.empty()) return own();
  const std::string *key = KeysOfScript(e).Find(record);
  std::optional<std::string> t = key ? Translate(e, *key, text) : std::nullopt;
  if (!t) return own();
  return {names ? SubstituteNamesUtf8(e, *t) : *t, true};
}

// A key "SCRIPT:hash:occurrence" rather than "speaker" or "engine".
bool IsScriptKey(std::string_view key) {
  return key.find(':') != std::string_view::npos;
}

bool IsMessageKey(std::string_view key) {
  return key.find(':') != std::string_view::npos && !key.starts_with("MON_DIC:") &&
         !key.starts_with("_SYS_MES:");
}

// The backlog's form of every message line's translation, for the names in use now.
void MakeShownLines(Engine &e) {
  TranslationState &t = e.translation;
  std::array<std::string, 4> names;
  std::copy_n(e.settings.playerNames.begin(), names.size(), names.begin());
  if (t.shownLinesMade && t.shownLineNames == names) return;
  t.byShownLine.clear();
  for (const auto &[key, translation] : t.texts) {
    const size_t separator = key.find('\x04');
    if (separator == std::string::npos || !IsMessageKey(key.substr(0, separator))) continue;
    std::optional<std::string> original = Utf8ToSjis(key.substr(separator + 1));
    if (!original) continue;
    t.byShownLine.emplace(BacklogLineText(substituteNames(e, *original)),
                          WithoutCodesUtf8(SubstituteNamesUtf8(e, translation)));
  }
  t.shownLineNames = names;
  t.shownLinesMade = true;
}

}  // namespace

std::vector<std::string> TranslationFolders(const Engine &e) {
  std::vector<std::string> folders = {std::string(kFolder)};
  if (!e.settings.registryKeyName.empty())
    folders.push_back(DataHomeFolder() + "/hotaru/" + NativePath(e.settings.registryKeyName) + "/" +
                      std::string(kFolder));
  return folders;
}

std::vector<std::string> AvailableLanguages(Engine &e) {
  std::set<std::string> languages;
  for (const std::string &folder : TranslationFolders(e)) {
    for (const std::string &name : e.platform.files.ListFolder(folder)) {
      const size_t dot = name.rfind('.');
      if (dot == std::string::npos || dot == 0) continue;
      const std::string extension = name.substr(dot);
      if (extension == ".po" || extension == ".mo") languages.insert(name.substr(0, dot));
    }
  }
  return {languages.begin(), languages.end()};
}

bool SetLanguage(Engine &e, std::string_view language) {
  TranslationState &t = e.translation;
  t = TranslationState{};
  if (language.empty()) return true;
  for (const std::string &candidate : LanguageCandidates(language)) {
    for (const std::string &folder : TranslationFolders(e)) {
      const std::optional<std::string> path = CatalogueIn(e, folder, candidate);
      if (!path) continue;
      const std::optional<std::vector<uint8_t>> bytes =
          e.platform.files.ReadAll(*path, kMaxPoFileBytes);
      const Catalogue c = bytes ? ReadCatalogue(*bytes, path->ends_with(".mo"))
                                : Catalogue{{}, {}, "it cannot be read"};
      if (!c.problem.empty()) {
        Trace(e, "translation " + *path + ": " + c.problem + "; the game's own text is shown");
        return false;
      }
      for (const std::string &why : c.refused) Trace(e, "translation " + *path + ": " + why);
      t.language = candidate;
      t.file = *path;
      t.texts.insert(c.translations.begin(), c.translations.end());
      for (const auto &[key, translation] : c.translations) {
        const size_t separator = key.find('\x04');
        if (separator != std::string::npos && IsScriptKey(key.substr(0, separator)))
          t.byText.emplace(key.substr(separator + 1), translation);
      }
      Trace(e, "translation " + *path + ": " + std::to_string(t.texts.size()) + " texts");
      return true;
    }
  }
  Trace(e, "no translation \"" + std::string(language) + "\" (looked for " + std::string(language) +
               ".po and .mo in " + TranslationFolders(e).front() +
               (TranslationFolders(e).size() > 1 ? " and " + TranslationFolders(e).back() : "") +
               "); the game's own text is shown");
  return false;
}

const std::string &CurrentLanguage(const Engine &e) {
  return e.translation.language;
}

void ChooseLanguage(Engine &e, const std::optional<std::string> &fromCommandLine) {
  e.settings.languages = AvailableLanguages(e);
  const std::string language = fromCommandLine
                                   ? *fromCommandLine
                                   : e.platform.registry
                                         .ReadText(e.settings.GameRegistryKey(),
                                                   e.settings.registrySectionName, kLanguageSetting)
                                         .value_or("");
  SetLanguage(e, language);
}

void SwitchLanguage(Engine &e, std::string_view language) {
  SetLanguage(e, language);
  e.platform.registry.WriteText(e.settings.GameRegistryKey(), e.settings.registrySectionName,
                                kLanguageSetting, e.translation.language);
  MessagePage &m = e.message;
  FinishText(e);
  m.shownLines = ShownPageLines(e, m.pageLines);
  if (m.hasPendingLine) m.pendingShown = ShownPageLines(e, std::span(&m.pendingLine, 1)).front();
  relayoutShown(e, m.colour, m.shownLines);
  WindowState &w = e.window;
  if (w.nameState != kNameHidden && !w.speakerName.empty()) {
    const int state = w.nameState;
    setSpeakerName(e, w.speakerName, w.speakerColour);
    w.nameState = state;
  }
}

std::optional<std::string> Translate(const Engine &e, std::string_view key, std::string_view text) {
  const TranslationState &t = e.translation;
  if (t.texts.empty()) return std::nullopt;
  const auto found = t.texts.find(PoKey(std::string(key), SjisToUtf8(text)));
  if (found == t.texts.end()) return std::nullopt;
  return found->second;
}

ShownText ShownMessageLine(Engine &e, uint32_t record, std::string_view text) {
  return ByRecord(e, record, text, true);
}

ShownText ShownChoiceItem(Engine &e, uint32_t record, std::string_view text) {
  return ByRecord(e, record, text, false);
}

ShownText ShownScriptText(const Engine &e, std::string_view upperScript, std::string_view text) {
  std::optional<std::string> t = Translate(e, TextKey(upperScript, text, 1), text);
  return t ? ShownText{std::move(*t), true} : Original(text);
}

ShownText ShownAnyText(const Engine &e, std::string_view text) {
  const TranslationState &t = e.translation;
  if (t.byText.empty()) return Original(text);
  const auto found = t.byText.find(SjisToUtf8(text));
  return found == t.byText.end() ? Original(text) : ShownText{found->second, true};
}

ShownText ShownPanelText(const Engine &e, std::string_view text) {
  ShownText shown = ShownEngineText(e, text);
  return shown.utf8 ? shown : ShownAnyText(e, text);
}

ShownText ShownSpeaker(const Engine &e, std::string_view name) {
  std::optional<std::string> t = Translate(e, kSpeakerKey, name);
  return t ? ShownText{std::move(*t), true} : Original(name);
}

ShownText ShownEngineText(const Engine &e, std::string_view text) {
  std::optional<std::string> t = Translate(e, kEngineTextKey, text);
  if (!t) t = Translate(e, TextKey("_SYS_MES", text, 1), text);
  return t ? ShownText{std::move(*t), true} : Original(text);
}

std::vector<ShownText> ShownPageLines(Engine &e, std::span<const std::string> lines) {
  std::vector<ShownText> shown;
  if (e.translation.texts.empty()) {
    for (const std::string &line : lines) shown.push_back(OwnLine(e, line));
    return shown;
  }
  const ScriptContext &c = e.script.contexts[0];
  const std::vector<TextEntry> entries =
      ListTextEntries(c.name, std::span(c.code.data(), c.codeSize), c.pool);
  for (const std::string &line : lines) {
    ShownText s = OwnLine(e, line);
    for (const TextEntry &entry : entries) {
      if (entry.kind != TextKind::kMessage || substituteNames(e, entry.text) != line) continue;
      if (std::optional<std::string> t = Translate(e, entry.key, entry.text))
        s = {SubstituteNamesUtf8(e, *t), true};
      break;
    }
    shown.push_back(std::move(s));
  }
  return shown;
}

std::vector<ShownText> ShownBacklogLines(Engine &e, std::string_view text) {
  std::vector<ShownText> shown;
  if (!e.translation.texts.empty()) MakeShownLines(e);
  while (true) {
    const size_t feed = text.find('\n');
    const std::string line(text.substr(0, feed));
    const auto found = e.translation.byShownLine.find(line);
    shown.push_back(found == e.translation.byShownLine.end() || e.translation.texts.empty()
                        ? OwnLine(e, line)
                        : ShownText{found->second, true});
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  return shown;
}

std::string SubstituteNamesUtf8(const Engine &e, std::string_view text) {
  constexpr std::string_view kFullWidthDollar = "\xEF\xBC\x84";
  constexpr std::string_view kFullWidthZero = "\xEF\xBC\x90";  // "０" to "３" follow it
  std::string out;
  for (size_t i = 0; i < text.size();) {
    int n = -1;
    size_t length = 0;
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
      n = text[i + 1] - '0';
      length = 2;
    } else if (text.substr(i).starts_with(kFullWidthDollar) &&
               text.size() - i >= kFullWidthDollar.size() + kFullWidthZero.size()) {
      const std::string_view digit =
          text.substr(i + kFullWidthDollar.size(), kFullWidthZero.size());
      if (digit.substr(0, 2) == kFullWidthZero.substr(0, 2)) {
        n = static_cast<uint8_t>(digit[2]) - static_cast<uint8_t>(kFullWidthZero[2]);
        length = kFullWidthDollar.size() + kFullWidthZero.size();
      }
    }
    if (n >= 0 && n < 4) {
      out += SjisToUtf8(e.settings.playerNames[static_cast<size_t>(n)]);
      i += length;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string WithoutCodesUtf8(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '[') {
      out += text[i];
      continue;
    }
    const size_t close = text.find(']', i + 1);
    if (close == std::string_view::npos) break;
    i = close;
  }
  return out;
}

}  // namespace hotaru
