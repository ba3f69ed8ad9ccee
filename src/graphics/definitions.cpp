/*
 * Turns the sprite and background definition scripts into the GRA lists that picture commands
 * search, and derives the viewer's entry names from them. Each set passes through one shared
 * script context: load, expand, store the list, then filter its names. Problems found while
 * expanding are reported without stopping the load.
 */
#include "graphics/definitions.h"

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "script/contexts.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

constexpr int kDefinitionContext = 1;

}  // namespace

std::vector<std::string> ExpandDefinitionLines(Engine &e, std::span<const std::string> lines) {
  ExpandedDefinitions expanded = ExpandDefinitions(lines);
  // A problem does not discard the result: the expanded lines are returned whatever was reported.
  for (const DefinitionProblem &p : expanded.problems)
    ScriptReport(e, kReportRuntime,
                 p.kind == DefinitionProblem::kTooManyItems
                     ? script_message::kTooManyItems + p.text
                     : std::string(script_message::kTooManyLines));
  return std::move(expanded.lines);
}

std::vector<std::string> DefinitionEntryNames(const std::vector<std::string> &list,
                                              std::string_view marker) {
  const std::string second = std::string(marker) + "2";
  std::vector<std::string> names;
  for (const std::string &line : list) {
    if (line == "#END") break;
    // With marker "#RULE_BG", both "#RULE_BG" and "#RULE_BG2" are skipped, but "#RULE_BG3" would
    // count as an entry.
    if (line.starts_with('#') && line != marker && line != second) names.push_back(line);
  }
  return names;
}

void expandDefinitions(Engine &e) {
  struct Set {
    const char *script;
    std::vector<std::string> GraphicsState::*list;
    std::vector<std::string> GraphicsState::*names;
    const char *marker;
  };
  static constexpr Set kSets[] = {
      {"_sprset", &GraphicsState::spriteGraList, &GraphicsState::spriteEntryNames, "#RULE_SPR"},
      {"_bgset", &GraphicsState::bgGraList, &GraphicsState::bgEntryNames, "#RULE_BG"},
  };
  GraphicsState &g = e.graphics;
  for (const Set &set : kSets) {
    // A game without a set has no entries of that kind.
    if (!LoadScript(e, set.script, kDefinitionContext)) continue;
    // Both sets use the same context, so this pool must be expanded before the next set is loaded.
    g.*set.list = ExpandDefinitionLines(e, e.script.contexts[kDefinitionContext].pool);
    g.*set.names = DefinitionEntryNames(g.*set.list, set.marker);
  }
}

}  // namespace hotaru
