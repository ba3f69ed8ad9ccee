#include "authoring/translation_catalogue.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "base/engine_texts.h"
#include "platform/encoding.h"
#include "resources/translation_codes.h"
#include "script/text_entries.h"

namespace hotaru {
namespace {

// How similar two texts must be for an old translation to stand, fuzzy, for a changed one
// (msgmerge's own threshold).
constexpr double kSimilarEnough = 0.6;

std::string KindNote(const TextEntry &t) {
  switch (t.kind) {
    case TextKind::kMessage:
      return t.speaker.empty() ? "message" : "message; speaker: " + SjisToUtf8(t.speaker);
    case TextKind::kRollLine:
      return "staff roll line";
    case TextKind::kSpeaker:
      return "speaker name";
    case TextKind::kChoice:
      return "choice item";
    case TextKind::kSceneTitle:
      return "scene title (the caption of a save)";
    case TextKind::kNamePrompt:
      return "the question of the name entry";
    case TextKind::kDictionary:
      return "dictionary line";
    case TextKind::kSystemMessage:
      return "panel message " + t.label;
  }
  return {};
}

std::string Reference(const GameScript &script, const std::string &sourceRoot, const TextEntry &t) {
  const int line = t.line >= 0 ? t.line + 1 : script.PoolLine(t.record);
  if (sourceRoot.empty() || line <= 0) return {};
  std::error_code ec;
  std::string path = std::filesystem::relative(script.file, sourceRoot, ec).generic_string();
  if (ec || path.empty()) path = script.file;
  return path + ":" + std::to_string(line);
}

PoEntry Header(const std::string &project, const std::string &creationDate) {
  PoEntry h;
  h.translatorComments = {"Translations of " + project + ".",
                          "Made by \"hotaru-tool translate extract\"; see docs/translating.md.",
                          ""};
  h.flags = {"fuzzy"};
  h.strings = {"Project-Id-Version: " + project +
               "\n"
               "Report-Msgid-Bugs-To: \n"
               "POT-Creation-Date: " +
               creationDate +
               "\n"
               "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
               "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
               "Language-Team: LANGUAGE <LL@li.org>\n"
               "Language: \n"
               "MIME-Version: 1.0\n"
               "Content-Type: text/plain; charset=UTF-8\n"
               "Content-Transfer-Encoding: 8bit\n"};
  return h;
}

// The Dice coefficient of the two texts' pairs of adjacent characters.
double Similarity(std::string_view a, std::string_view b) {
  const std::u32string x = Utf8ToUtf32(a).value_or(U"");
  const std::u32string y = Utf8ToUtf32(b).value_or(U"");
  if (x == y) return 1.0;
  if (x.size() < 2 || y.size() < 2) return 0.0;
  std::unordered_map<uint64_t, int> pairs;
  auto pair = [](const std::u32string &s, size_t i) {
    return static_cast<uint64_t>(s[i]) << 32 | s[i + 1];
  };
  for (size_t i = 0; i + 1 < x.size(); ++i) ++pairs[pair(x, i)];
  int shared = 0;
  for (size_t i = 0; i + 1 < y.size(); ++i) {
    auto at = pairs.find(pair(y, i));
    if (at != pairs.end() && at->second > 0) --at->second, ++shared;
  }
  return 2.0 * shared / static_cast<double>(x.size() + y.size() - 2);
}

// The script a key belongs to ("STORY" of "STORY:1c2f8a07:1"); the key itself otherwise.
std::string_view ScriptOf(const std::optional<std::string> &context) {
  if (!context) return {};
  return std::string_view(*context).substr(0, context->find(':'));
}

bool HasTranslation(const PoEntry &e) {
  return std::any_of(e.strings.begin(), e.strings.end(),
                     [](const std::string &s) { return !s.empty(); });
}

// The template entry with the old entry's translation and the translator's notes.
PoEntry Carried(const PoEntry &fresh, const PoEntry &old, bool fuzzy) {
  PoEntry e = fresh;
  e.translatorComments = old.translatorComments;
  e.strings = old.strings;
  if (e.idPlural && e.strings.size() < 2) e.strings.resize(2);
  for (const std::string &flag : old.flags)
    if (std::find(e.flags.begin(), e.flags.end(), flag) == e.flags.end()) e.flags.push_back(flag);
  e.SetFuzzy(fuzzy || old.Fuzzy());
  if (fuzzy) {
    // gettext writes the previous msgid also when only the msgctxt changed.
    e.previousContext = old.context;
    e.previousId = old.id;
  } else if (old.Fuzzy()) {
    e.previousContext = old.previousContext;
    e.previousId = old.previousId;
  }
  return e;
}

std::string WithCreationDate(std::string header, const std::string &date) {
  const std::string field = "POT-Creation-Date:";
  const size_t at = header.find(field);
  if (at == std::string::npos) return header;
  const size_t end = header.find('\n', at);
  return header.replace(at, (end == std::string::npos ? header.size() : end) - at,
                        field + " " + date);
}

}  // namespace

PoFile ExtractCatalogue(const GameContents &game, const std::string &sourceRoot,
                        const std::string &project, const std::string &creationDate) {
  PoFile pot;
  pot.entries.push_back(Header(project, creationDate));
  std::map<std::string, size_t> speakers;  // name → its entry
  for (const auto &[name, script] : game.scripts) {
    for (const TextEntry &t : ListTextEntries(name, script.compiled.code, script.compiled.pool)) {
      const std::string reference = Reference(script, sourceRoot, t);
      if (t.kind == TextKind::kSpeaker) {
        auto [at, added] = speakers.emplace(t.text, pot.entries.size());
        if (!added) {
          std::vector<std::string> &refs = pot.entries[at->second].references;
          if (!reference.empty() && std::find(refs.begin(), refs.end(), reference) == refs.end())
            refs.push_back(reference);
          continue;
        }
      }
      PoEntry e;
      e.extractedComments.push_back(KindNote(t));
      if (!reference.empty()) e.references.push_back(reference);
      e.context = t.key;
      e.id = SjisToUtf8(t.text);
      e.strings.emplace_back();
      pot.entries.push_back(std::move(e));
    }
  }
  for (const EngineText &t : EngineTexts()) {
    PoEntry e;
    e.extractedComments.push_back("the engine's own text; " + std::string(t.what));
    e.context = std::string(kEngineTextKey);
    e.id = SjisToUtf8(t.text);
    e.strings.emplace_back();
    pot.entries.push_back(std::move(e));
  }
  return pot;
}

PoFile MergeCatalogue(const PoFile &old, const PoFile &pot) {
  PoFile merged;
  std::unordered_map<std::string, size_t> byKey;
  std::unordered_multimap<std::string, size_t> byText;
  for (size_t i = 0; i < old.entries.size(); ++i) {
    const PoEntry &e = old.entries[i];
    if (e.IsHeader()) continue;
    byKey.emplace(PoKey(e.context, e.id), i);
    if (HasTranslation(e)) byText.emplace(e.id, i);
  }
  std::vector<bool> used(old.entries.size(), false);
  const PoEntry *oldHeader = old.Header();
  for (const PoEntry &fresh : pot.entries) {
    if (fresh.IsHeader()) {
      PoEntry h = oldHeader ? *oldHeader : fresh;
      if (oldHeader && !h.strings.empty())
        h.strings.front() =
            WithCreationDate(h.strings.front(), pot.HeaderField("POT-Creation-Date"));
      merged.entries.push_back(std::move(h));
      continue;
    }
    if (auto at = byKey.find(PoKey(fresh.context, fresh.id)); at != byKey.end()) {
      used[at->second] = true;
      const PoEntry &o = old.entries[at->second];
      merged.entries.push_back(HasTranslation(o) ? Carried(fresh, o, false) : fresh);
      merged.entries.back().obsolete = false;
      continue;
    }
    // The same text under another key (moved, or numbered anew): the translation holds,
    // but the translator should look at it again.
    if (auto at = byText.find(fresh.id); at != byText.end()) {
      used[at->second] = true;
      merged.entries.push_back(Carried(fresh, old.entries[at->second], true));
      continue;
    }
    size_t best = old.entries.size();
    double bestScore = kSimilarEnough;
    for (size_t i = 0; i < old.entries.size(); ++i) {
      const PoEntry &o = old.entries[i];
      if (used[i] || o.IsHeader() || !HasTranslation(o) ||
          ScriptOf(o.context) != ScriptOf(fresh.context))
        continue;
      const double score = Similarity(o.id, fresh.id);
      if (score >= bestScore) bestScore = score, best = i;
    }
    if (best < old.entries.size()) {
      used[best] = true;
      merged.entries.push_back(Carried(fresh, old.entries[best], true));
    } else {
      merged.entries.push_back(fresh);
    }
  }
  if (!oldHeader && (merged.entries.empty() || !merged.entries.front().IsHeader()))
    for (const PoEntry &e : pot.entries)
      if (e.IsHeader()) merged.entries.insert(merged.entries.begin(), e);
  for (size_t i = 0; i < old.entries.size(); ++i) {
    const PoEntry &o = old.entries[i];
    if (used[i] || o.IsHeader() || !HasTranslation(o)) continue;
    PoEntry gone = o;
    gone.obsolete = true;
    gone.references.clear();
    gone.previousContext.reset();
    gone.previousId.reset();
    merged.entries.push_back(std::move(gone));
  }
  return merged;
}

std::vector<CatalogueFinding> CheckCatalogue(const PoFile &catalogue) {
  std::vector<CatalogueFinding> findings;
  for (size_t i = 0; i < catalogue.entries.size(); ++i) {
    const PoEntry &e = catalogue.entries[i];
    const std::optional<std::string_view> translation = e.Translation();
    if (e.IsHeader() || !translation) continue;
    for (const CodeProblem &p : CheckTranslationCodes(e.id, *translation))
      findings.push_back({static_cast<int>(i), p.error, p.message});
  }
  return findings;
}

}  // namespace hotaru
