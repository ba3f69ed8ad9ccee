#pragma once
// Reading the viewer's definition "_view": sections ":VIEW_n" of brace blocks whose lines
// are a key, a colon and fields separated by "," or ":". Section 0 holds what every page
// shares; section n (from 1) is page n: a header block, then its set blocks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

inline constexpr int kMaxViewerItems = 50;  // item keys 1-50
inline constexpr int kMaxItemFields = 50;
inline constexpr int kMaxViewerSets = 40;
inline constexpr size_t kMaxIndexedPictures = 16384;  // one bit each in the system data

struct ViewSection {
  std::vector<std::string> header;             // the lines of the first block
  std::vector<std::vector<std::string>> sets;  // the lines of each later block
};

// The blocks of section ":VIEW_n", or nothing when the pool has no such section.
std::optional<ViewSection> FindViewSection(const std::vector<std::string> &pool, int n);
// The key of a line ("TYPE" of "TYPE:0"), trimmed of leading blanks.
std::string ViewKey(std::string_view line);
// The first line of the block with the key.
const std::string *FindViewLine(const std::vector<std::string> &block, std::string_view key);
// The item number of a line whose key is a number 1-50, else 0.
int ViewItemNumber(std::string_view line);
// The page type of a section's header (0 pictures when it names none).
int ViewPageType(const ViewSection &section);
// How many set blocks the header announces, within the blocks there are and kMaxViewerSets.
int ViewSetCount(const ViewSection &section);

// How a picture of an item is shown: marker characters of the name.
enum PanDirection : int { kNoPan = 0, kPanUp = 1, kPanDown = 2, kPanRight = 3, kPanLeft = 4 };
enum SizeMode : int { kPlainSize = 0, kActualSize = 1, kFitWidth = 2 };
struct MarkedName {
  std::string name;  // without its markers
  int pan = kNoPan;
  int size = kPlainSize;
};
MarkedName ReadMarkedName(std::string_view field);

// The picture fields of a type-0 item line: of its first kMaxItemFields values, those from
// the first picture (the second value when the header names page pictures, whose first value
// is then a thumbnail) up to the first empty one.
std::vector<std::string> ItemPictureFields(std::string_view line, bool thumbnailFirst);

// The pictures of every item of the picture pages (type 0), in page, set and item order,
// their markers removed and upper-cased: the names a picture is unlocked by. At most
// kMaxIndexedPictures.
std::vector<std::string> ViewerPictureNames(const std::vector<std::string> &pool);

}  // namespace hotaru
