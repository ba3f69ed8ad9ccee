#pragma once
// The character and background definitions: a definition text expanded into a list of GRA
// entries. Besides entries written out line by line, a block names bodies, faces and parts,
// and every combination of them becomes an entry. The engine expands "_sprset" and "_bgset"
// at start-up; hotaru-tool lint expands them to know which "#" names a game has.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

// Items one block can hold; a further item is reported and left out.
inline constexpr size_t kMaxBlockBodies = 100;
inline constexpr size_t kMaxBlockFaces = 300;
inline constexpr size_t kMaxBlockParts = 300;
inline constexpr size_t kMaxBlockSecondParts = 300;
// Lines one list can hold: a block of the largest size could generate billions of entries.
// Generation stops, reported, at the entry that would pass this.
inline constexpr size_t kMaxDefinitionLines = size_t{1} << 20;

struct DefinitionProblem {
  enum Kind { kTooManyItems, kTooManyLines };
  Kind kind = kTooManyItems;
  size_t line = 0;   // the index of the definition line at fault
  std::string text;  // kTooManyItems: the item line left out (upper-cased)
};

struct ExpandedDefinitions {
  std::vector<std::string> lines;
  // For each line, the index of the definition line it came from: the line itself, or for
  // a generated entry the block's "}" (its name) and the item lines (its pictures).
  std::vector<size_t> origins;
  // Every item left out, and at most one kTooManyLines where generation stopped.
  std::vector<DefinitionProblem> problems;
};

// The lines of a definition text expanded into GRA entries; the first line (the section
// marker of the rule file) is not read.
ExpandedDefinitions ExpandDefinitions(std::span<const std::string> lines);

}  // namespace hotaru
