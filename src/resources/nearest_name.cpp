#include "resources/nearest_name.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hotaru {

namespace {

// Names are short; a long line taken for one is cut so that comparing it stays cheap.
constexpr size_t kLongestCompared = 64;

}  // namespace

size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string_view NearestName(std::string_view name, std::span<const std::string_view> candidates) {
  name = name.substr(0, kLongestCompared);
  std::string_view best;
  size_t bestDistance = SIZE_MAX;
  for (std::string_view c : candidates) {
    size_t d = EditDistance(name, c.substr(0, kLongestCompared));
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

std::optional<std::string_view> CloseName(std::string_view name,
                                          std::span<const std::string_view> candidates) {
  std::string_view best = NearestName(name, candidates);
  if (best.empty()) return std::nullopt;
  const size_t most = std::max<size_t>(1, std::min(name.size(), kLongestCompared) / 3);
  if (EditDistance(name.substr(0, kLongestCompared), best.substr(0, kLongestCompared)) > most)
    return std::nullopt;
  return best;
}

}  // namespace hotaru
