/*
 * Turns the text lines of the viewer's definition into sections and answers questions about them.
 * FindViewSection cuts one section out of the pool, the key and count helpers read its lines, and
 * ViewerPictureNames runs through the pages with them to build the list of picture names. Nothing
 * is cached: a section is searched for from the start of the pool on every call.
 */
#include "script/view_definition.h"

#include <algorithm>
#include <array>

#include "resources/text_utils.h"

namespace hotaru {
namespace {

// Takes off leading blanks only, so a "{" with a blank after it does not open a block.
std::string_view Trimmed(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i);
}

// kNoPan or kPlainSize here means the marker leaves that property as it was.
struct Marker {
  std::string_view bytes;
  int pan;
  int size;
};
// "↑", "↓", "→", "←", "□", "◎", and "○", which means nothing but is taken off the name.
constexpr std::array<Marker, 7> kMarkers = {{
    {"\x81\xAA", kPanUp, kPlainSize},
    {"\x81\xAB", kPanDown, kPlainSize},
    {"\x81\xA8", kPanRight, kPlainSize},
    {"\x81\xA9", kPanLeft, kPlainSize},
    {"\x81\xA0", kNoPan, kActualSize},
    {"\x81\x9D", kNoPan, kFitWidth},
    {"\x81\x9B", kNoPan, kPlainSize},
}};

}  // namespace

std::optional<ViewSection> FindViewSection(const std::vector<std::string> &pool, int n) {
  const std::string name = ":VIEW_" + std::to_string(n);
  // The whole line has to match, so looking for section 1 does not stop at ":VIEW_10".
  auto line = std::find_if(pool.begin(), pool.end(),
                           [&](const std::string &l) { return Trimmed(l) == name; });
  if (line == pool.end()) return std::nullopt;
  ViewSection section;
  std::vector<std::string> *block = nullptr;
  bool first = true;
  for (++line; line != pool.end(); ++line) {
    const std::string_view text = Trimmed(*line);
    if (text.starts_with(':')) break;  // the next section
    if (text == "{") {
      if (first) {
        block = &section.header;
        first = false;
      } else {
        section.sets.emplace_back();
        // Growing sets can move its elements, so the pointer is taken anew after each
        // emplace_back.
        block = &section.sets.back();
      }
      continue;
    }
    if (text == "}") {
      // Lines between two blocks belong to none and are dropped.
      block = nullptr;
      continue;
    }
    if (block && !text.empty() && !text.starts_with('#')) block->emplace_back(text);
  }
  return section;
}

std::string ViewKey(std::string_view line) {
  return TextField(Trimmed(line), 0);
}

// The result points into the block, so it holds only while the block lives unchanged; nullptr when
// no line has the key.
const std::string *FindViewLine(const std::vector<std::string> &block, std::string_view key) {
  for (const std::string &line : block)
    if (ViewKey(line) == key) return &line;
  return nullptr;
}

int ViewItemNumber(std::string_view line) {
  const std::string key = ViewKey(line);
  // Two digits at most keep the number small: "07" gives 7, while "0", "51" and "100" give 0.
  if (key.empty() || key.size() > 2 ||
      !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int n = ParseInt(key);
  return n >= 1 && n <= kMaxViewerItems ? n : 0;
}

int ViewPageType(const ViewSection &section) {
  const std::string *line = FindViewLine(section.header, "TYPE");
  return line ? IntField(*line, 1) : 0;
}

int ViewSetCount(const ViewSection &section) {
  const std::string *line = FindViewLine(section.header, "SET");
  const int announced = line ? IntField(*line, 1) : 0;
  // A header announcing 5 sets over 3 blocks gives 3; one without a SET line gives 0.
  return std::clamp(announced, 0, std::min(static_cast<int>(section.sets.size()), kMaxViewerSets));
}

MarkedName ReadMarkedName(std::string_view field) {
  MarkedName out;
  // Goes by whole characters, so bytes of two neighbours are not taken for a marker. Of several
  // pan markers the last one counts, and likewise for sizes.
  for (size_t i = 0; i < field.size();) {
    const size_t length = SjisCharLength(field, i);
    const std::string_view c = field.substr(i, length);
    auto marker = std::find_if(kMarkers.begin(), kMarkers.end(),
                               [&](const Marker &m) { return m.bytes == c; });
    if (marker == kMarkers.end()) {
      out.name += c;
    } else {
      if (marker->pan != kNoPan) out.pan = marker->pan;
      if (marker->size != kPlainSize) out.size = marker->size;
    }
    i += length;
  }
  return out;
}

std::vector<std::string> ItemPictureFields(std::string_view line, bool thumbnailFirst) {
  std::vector<std::string> fields;
  // Value 0 is the key. With values 3, a, b, an empty one and c, the result is a and b, or just b
  // when a is the thumbnail.
  for (int i = thumbnailFirst ? 2 : 1; i <= kMaxItemFields; ++i) {
    std::string field = TextField(line, i);
    if (field.empty()) break;
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<std::string> ViewerPictureNames(const std::vector<std::string> &pool) {
  std::vector<std::string> names;
  for (int page = 1;; ++page) {
    std::optional<ViewSection> section = FindViewSection(pool, page);
    // The first page number without a section ends the list.
    if (!section) break;
    if (ViewPageType(*section) != 0) continue;
    const bool thumbnailFirst = FindViewLine(section->header, "GRA") != nullptr;
    const int sets = ViewSetCount(*section);
    for (int s = 0; s < sets; ++s) {
      for (const std::string &line : section->sets[static_cast<size_t>(s)]) {
        if (ViewItemNumber(line) == 0) continue;
        for (const std::string &field : ItemPictureFields(line, thumbnailFirst)) {
          if (names.size() >= kMaxIndexedPictures) return names;
          names.push_back(UpperAscii(ReadMarkedName(field).name));
        }
      }
    }
  }
  return names;
}

}  // namespace hotaru
