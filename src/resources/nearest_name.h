#pragma once
// The name a misspelt one was meant to be, for "did you mean" in messages: options of the
// command lines, sections and keys of config.ini, script commands.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace hotaru {

// Edits (insert, delete, replace) that turn a into b.
size_t EditDistance(std::string_view a, std::string_view b);

// The candidate fewest edits away (the first of equals); empty when there are none.
std::string_view NearestName(std::string_view name, std::span<const std::string_view> candidates);

// The nearest candidate when it is close enough to be what was meant: at most a third of
// the name's letters edited, at least one.
std::optional<std::string_view> CloseName(std::string_view name,
                                          std::span<const std::string_view> candidates);

}  // namespace hotaru
