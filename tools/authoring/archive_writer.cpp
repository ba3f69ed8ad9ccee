/*
 * Packs named byte blocks into one archive held in memory. CheckArchiveEntries finds the first
 * reason they cannot be packed, and BuildArchive runs the same check before it writes, so the
 * counts, sizes and offsets it stores fit their 16 and 32 bit fields. Data follows the table in
 * the order of the records, and offsets count from the start of the archive.
 */
#include "authoring/archive_writer.h"

#include <algorithm>
#include <unordered_map>

#include "base/bytes.h"
#include "resources/text_utils.h"

namespace hotaru {

namespace {

constexpr size_t kMaxRecords = 0xFFFF;
constexpr uint64_t kMaxOffset = 0xFFFFFFFFu;

// One size serves all records: with 12 fixed bytes and names of 3 and 8 bytes it is 12 + 8 + 1 =
// 21, the 1 being the NUL after the longest name.
size_t RecordSize(ArchiveKind kind, std::span<const ArchiveInput> entries) {
  size_t longest = 0;
  for (const ArchiveInput &e : entries) longest = std::max(longest, e.name.size());
  return ArchiveFixedFieldBytes(kind) + longest + 1;
}

}  // namespace

std::optional<ArchiveProblem> CheckArchiveEntries(ArchiveKind kind,
                                                  std::span<const ArchiveInput> entries) {
  if (entries.size() > kMaxRecords)
    return ArchiveProblem{kMaxRecords, "more than 65535 entries in one archive", std::nullopt};
  std::unordered_map<std::string, size_t> seen;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string &name = entries[i].name;
    if (name.empty()) return ArchiveProblem{i, "empty entry name", std::nullopt};
    if (name.find('\0') != std::string::npos)
      return ArchiveProblem{i, "entry name contains a NUL byte", std::nullopt};
    if (name.size() > kMaxEntryNameBytes)
      return ArchiveProblem{i, "entry name longer than 255 bytes", std::nullopt};
    // The map keeps the index of the name's first owner, which sameNameAs passes on.
    auto [it, inserted] = seen.emplace(UpperAscii(name), i);
    if (!inserted)
      return ArchiveProblem{
          i, "entry name \"" + name + "\" is already taken (names ignore letter case)", it->second};
  }
  // Summed in 64 bits so that passing the limit shows instead of wrapping. An end of exactly
  // 0xFFFFFFFF is still accepted.
  uint64_t end = kArchiveHeaderSize + uint64_t{RecordSize(kind, entries)} * entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    end += entries[i].bytes.size();
    if (end > kMaxOffset) return ArchiveProblem{i, "archive would grow past 4 GiB", std::nullopt};
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> BuildArchive(ArchiveKind kind,
                                                 std::span<const ArchiveInput> entries) {
  if (CheckArchiveEntries(kind, entries)) return std::nullopt;
  const size_t r = RecordSize(kind, entries);
  const size_t fixed = ArchiveFixedFieldBytes(kind);
  const size_t tableEnd = kArchiveHeaderSize + r * entries.size();
  size_t total = tableEnd;
  for (const ArchiveInput &e : entries) total += e.bytes.size();

  // The zero fill supplies the NUL and the padding behind each name, which the loop below does not
  // write.
  std::vector<uint8_t> out(tableEnd, 0);
  out.reserve(total);
  out[0] = 'K';
  out[1] = 'D';
  out[2] = 'N';
  out[3] = static_cast<uint8_t>(ArchiveKindDigit(kind));
  WriteLE16(out.data() + 4, static_cast<uint32_t>(r));
  WriteLE16(out.data() + 6, static_cast<uint32_t>(entries.size()));
  size_t offset = tableEnd;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ArchiveInput &e = entries[i];
    uint8_t *rec = out.data() + kArchiveHeaderSize + i * r;
    std::copy(e.name.begin(), e.name.end(), rec);
    // Fixed fields are addressed from the record's end, because the space for the name before them
    // differs from archive to archive.
    if (kind == ArchiveKind::kAppend) rec[r - 13] = e.entryType;
    if (fixed >= 12) WriteLE32(rec + r - 12, e.readMarkBase);
    WriteLE32(rec + r - 8, static_cast<uint32_t>(e.bytes.size()));
    WriteLE32(rec + r - 4, static_cast<uint32_t>(offset));
    offset += e.bytes.size();
  }
  for (const ArchiveInput &e : entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  return out;
}

}  // namespace hotaru
