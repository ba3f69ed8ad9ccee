// hotaru-tool translate: gettext catalogues of a game's texts, for translators.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/game_contents.h"
#include "authoring/translation_catalogue.h"
#include "cli/command.h"
#include "cli/tool_files.h"
#include "resources/po_file.h"

namespace hotaru::tool {
namespace {

constexpr const char *kTranslateHelp =
    "usage: hotaru-tool translate extract [--utf8] GAME_OR_SRC_DIR -o GAME.pot\n"
    "       hotaru-tool translate update GAME.pot CATALOGUE.po... [-o OUT.po]\n"
    "       hotaru-tool translate check CATALOGUE.po...\n"
    "Translations of a game as gettext catalogues (docs/translating.md).\n"
    "\n"
    "extract  writes the template of every text a player reads: message lines, speaker\n"
    "         names, choice items, scene titles, staff-roll lines, dictionary lines, the\n"
    "         game's panel messages (_sys_mes) and the engine's own menus and notices. The\n"
    "         folder is a built game (its archives) or its sources (with \"#:\" references\n"
    "         to the script lines). Each entry's msgctxt is its script, a hash of its text\n"
    "         and its occurrence, so a rebuilt game keeps the keys of the texts it kept.\n"
    "update   brings each catalogue up to a new template as msgmerge does, in place (or\n"
    "         into OUT.po for a single catalogue): changed texts keep the old translation\n"
    "         marked fuzzy, texts gone stay at the end as obsolete entries.\n"
    "check    reports translations whose inline codes ([CV name], [W500], [=], ...) do not\n"
    "         pair or differ from the original's (errors: the engine shows the original\n"
    "         instead), and lost player names $0-$3 (warnings). Exit status 1 on an error.\n"
    "\n"
    "  --utf8   the scripts are UTF-8 (as for \"hotaru-tool build --utf8\")\n";

int Usage() {
  std::fputs(kTranslateHelp, stderr);
  return 2;
}

// The time of the template: SOURCE_DATE_EPOCH when set, so that a build can reproduce it.
std::string CreationDate() {
  std::time_t now = std::time(nullptr);
  if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) now = std::strtoll(epoch, nullptr, 10);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
  return text;
}

std::optional<PoFile> ReadCatalogue(const std::string &path) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  PoParse parsed =
      ParsePo(std::string_view(reinterpret_cast<const char *>(bytes->data()), bytes->size()));
  if (!parsed.file) {
    if (parsed.line > 0)
      std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), parsed.line, parsed.problem.c_str());
    else
      std::fprintf(stderr, "%s: %s\n", path.c_str(), parsed.problem.c_str());
  }
  return std::move(parsed.file);
}

bool WriteCatalogue(const std::string &path, const PoFile &file) {
  const std::string text = WritePo(file);
  return WriteWholeFile(path,
                        std::span(reinterpret_cast<const uint8_t *>(text.data()), text.size()));
}

int Extract(const std::vector<std::string> &args) {
  bool utf8 = false;
  std::string out, dir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--utf8") {
      utf8 = true;
    } else if (args[i] == "-o" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i].starts_with("-") || !dir.empty()) {
      return Usage();
    } else {
      dir = args[i];
    }
  }
  if (dir.empty() || out.empty()) return Usage();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "%s: not a folder\n", dir.c_str());
    return 1;
  }
  const bool built = IsBuiltGame(dir);
  GameContents game =
      built ? ReadBuiltGame(dir)
            : ReadGameSources(dir, utf8 ? std::optional(SourceEncoding::kUtf8) : std::nullopt);
  for (const LintFinding &f : game.problems)
    if (!f.warning) std::fprintf(stderr, "%s:%d: %s\n", f.file.c_str(), f.line, f.message.c_str());
  if (game.scripts.empty()) {
    std::fprintf(stderr, "%s: no scripts to take texts from\n", dir.c_str());
    return 1;
  }
  const std::filesystem::path root = std::filesystem::absolute(dir, ec).lexically_normal();
  std::string project = root.filename().string();
  if (project.empty()) project = root.parent_path().filename().string();
  PoFile pot =
      ExtractCatalogue(game, built ? std::string() : root.string(), project, CreationDate());
  if (!WriteCatalogue(out, pot)) return 1;
  std::printf("%s: %zu texts\n", out.c_str(), pot.entries.size() - 1);
  return 0;
}

int Update(const std::vector<std::string> &args) {
  std::string out;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i].starts_with("-")) {
      return Usage();
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() < 2 || (!out.empty() && paths.size() != 2)) return Usage();
  std::optional<PoFile> pot = ReadCatalogue(paths[0]);
  if (!pot) return 1;
  int failed = 0;
  for (size_t i = 1; i < paths.size(); ++i) {
    std::optional<PoFile> old = ReadCatalogue(paths[i]);
    if (!old) {
      ++failed;
      continue;
    }
    const PoFile merged = MergeCatalogue(*old, *pot);
    size_t fuzzy = 0, untranslated = 0, obsolete = 0;
    for (const PoEntry &e : merged.entries) {
      if (e.IsHeader()) continue;
      if (e.obsolete)
        ++obsolete;
      else if (e.Fuzzy())
        ++fuzzy;
      else if (!e.Translation())
        ++untranslated;
    }
    const std::string &target = out.empty() ? paths[i] : out;
    if (!WriteCatalogue(target, merged)) {
      ++failed;
      continue;
    }
    std::printf("%s: %zu fuzzy, %zu untranslated, %zu obsolete\n", target.c_str(), fuzzy,
                untranslated, obsolete);
  }
  return failed > 0 ? 1 : 0;
}

int Check(const std::vector<std::string> &paths) {
  if (paths.empty()) return Usage();
  int errors = 0, warnings = 0;
  for (const std::string &path : paths) {
    std::optional<PoFile> catalogue = ReadCatalogue(path);
    if (!catalogue) {
      ++errors;
      continue;
    }
    for (const CatalogueFinding &f : CheckCatalogue(*catalogue)) {
      const PoEntry &e = catalogue->entries[static_cast<size_t>(f.entry)];
      (f.error ? errors : warnings) += 1;
      std::fprintf(stderr, "%s:%d: %smsgctxt \"%s\" msgid \"%s\": %s\n", path.c_str(), e.line,
                   f.error ? "" : "warning: ", e.context.value_or("").c_str(), e.id.c_str(),
                   f.message.c_str());
    }
  }
  std::printf("%d error%s, %d warning%s\n", errors, errors == 1 ? "" : "s", warnings,
              warnings == 1 ? "" : "s");
  return errors > 0 ? 1 : 0;
}

}  // namespace

int RunTranslate(Args args) {
  if (WantsHelp(args)) {
    std::fputs(kTranslateHelp, stdout);
    return 0;
  }
  if (args.empty()) return Usage();
  const std::string_view action = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (action == "extract") return Extract(rest);
  if (action == "update") return Update(rest);
  if (action == "check") return Check(rest);
  return Usage();
}

}  // namespace hotaru::tool
