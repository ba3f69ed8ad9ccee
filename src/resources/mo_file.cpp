// Reading MO catalogues: a header of seven 32-bit words (magic, revision, count, the offsets
// of the two string tables, the hash table's size and offset), then for each string its
// length and offset. msgfmt leaves fuzzy entries out.

#include "resources/mo_file.h"

#include <cstdint>
#include <string_view>

#include "resources/po_file.h"

namespace hotaru {
namespace {

constexpr uint32_t kMagic = 0x950412DEu;
constexpr size_t kHeaderBytes = 28;

class Words {
 public:
  Words(std::span<const uint8_t> bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
  // The word at offset; nullopt past the end.
  std::optional<uint32_t> At(uint64_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
    const uint8_t *p = bytes_.data() + offset;
    return big_ ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                : (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
  }

 private:
  std::span<const uint8_t> bytes_;
  bool big_;
};

// String `index` of the table at `table`: its bytes, which must lie inside the file with the
// zero byte that ends them.
std::optional<std::string_view> StringAt(std::span<const uint8_t> bytes, const Words &w,
                                         uint32_t table, uint32_t index) {
  const uint64_t at = uint64_t{table} + uint64_t{index} * 8;
  const std::optional<uint32_t> length = w.At(at), offset = w.At(at + 4);
  if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset <= *length)
    return std::nullopt;
  return std::string_view(reinterpret_cast<const char *>(bytes.data()) + *offset, *length);
}

}  // namespace

MoParse ParseMo(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxPoFileBytes)
    return {std::nullopt, "the file is larger than a catalogue can be"};
  if (bytes.size() < kHeaderBytes) return {std::nullopt, "too short for a compiled catalogue"};
  const Words little(bytes, false), big(bytes, true);
  const Words &w = *little.At(0) == kMagic ? little : big;
  if (*w.At(0) != kMagic) return {std::nullopt, "not a compiled catalogue (no MO magic number)"};
  if ((*w.At(4) >> 16) > 1) return {std::nullopt, "a compiled catalogue of an unknown revision"};
  const uint32_t count = *w.At(8), originals = *w.At(12), translations = *w.At(16);
  // Each entry takes 16 bytes of tables and at least two zero bytes of strings.
  if (count > bytes.size() / 18) return {std::nullopt, "more entries than the file can hold"};
  MoParse parsed{std::vector<MoEntry>{}, {}};
  parsed.entries->reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> original = StringAt(bytes, w, originals, i);
    const std::optional<std::string_view> translation = StringAt(bytes, w, translations, i);
    if (!original || !translation)
      return {std::nullopt, "entry " + std::to_string(i) + " lies outside the file"};
    MoEntry entry;
    std::string_view id = original->substr(0, original->find('\0'));  // a plural follows
    if (const size_t separator = id.find('\x04'); separator != std::string_view::npos) {
      entry.context = std::string(id.substr(0, separator));
      id.remove_prefix(separator + 1);
    }
    entry.id = std::string(id);
    entry.translation = std::string(translation->substr(0, translation->find('\0')));
    parsed.entries->push_back(std::move(entry));
  }
  return parsed;
}

}  // namespace hotaru
