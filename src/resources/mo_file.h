#pragma once
// Translation catalogues in gettext's compiled MO form, as msgfmt writes them (either byte
// order). Outside bytes: every count, offset and length is checked against the file, and a
// damaged file is refused with the reason.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hotaru {

struct MoEntry {
  std::optional<std::string> context;
  std::string id;
  std::string translation;  // the first form of a plural
};

struct MoParse {
  std::optional<std::vector<MoEntry>> entries;  // the header (msgid "") included
  std::string problem;
};

MoParse ParseMo(std::span<const uint8_t> bytes);

}  // namespace hotaru
