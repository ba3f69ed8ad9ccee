/*
 * Reads an archive's record table and, separately, the bytes of single entries. ReadArchiveTable
 * fetches the header, works out the table's length from it, fetches the table and passes both to
 * ParseArchiveTable, which works on memory alone and makes its own bounds checks. A header or
 * table that does not fit gives no result, while a record that points outside the file costs only
 * itself.
 */
#include "resources/archive_format.h"

#include <cstdio>

#include "base/bytes.h"
#include "platform/files.h"
#include "resources/text_utils.h"

namespace hotaru {

// These sizes must agree with the offsets ParseArchiveTable counts back from a record's end: 8
// covers size and offset, 12 adds the read-mark base and 13 the type byte before it.
size_t ArchiveFixedFieldBytes(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::kScript:
      return 12;
    case ArchiveKind::kAppend:
      return 13;
    default:
      return 8;
  }
}

char ArchiveKindDigit(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::kScript:
      return '0';
    case ArchiveKind::kPicture:
      return '1';
    case ArchiveKind::kAppend:
      return '2';
    case ArchiveKind::kJpeg:
      return '8';
    default:
      return '9';
  }
}

// h must hold at least 4 bytes, which both callers check first. The first four kinds below pass
// without a look at the header.
static bool HeaderFitsKind(const uint8_t *h, ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::kMusic:
    case ArchiveKind::kOgg:
    case ArchiveKind::kMovie:
    case ArchiveKind::kFolder:
      return true;
    case ArchiveKind::kScript:
      if (h[2] != 'N') return false;
      break;
    default:
      break;
  }
  return h[0] == 'K' && h[1] == 'D' && h[3] == ArchiveKindDigit(kind);
}

std::optional<ArchiveKind> ArchiveKindFromHeader(std::span<const uint8_t> header) {
  if (header.size() < 4 || header[0] != 'K' || header[1] != 'D') return std::nullopt;
  // Only kinds with a checked digit are tried; the others would accept any header. The digits
  // differ, so the order does not matter.
  for (ArchiveKind kind :
       {ArchiveKind::kScript, ArchiveKind::kPicture, ArchiveKind::kAppend, ArchiveKind::kJpeg})
    if (HeaderFitsKind(header.data(), kind)) return kind;
  return std::nullopt;
}

std::optional<ArchiveTable> ParseArchiveTable(std::span<const uint8_t> head, uint64_t fileSize,
                                              ArchiveKind kind) {
  if (head.size() < kArchiveHeaderSize || fileSize < head.size()) return std::nullopt;
  const uint8_t *h = head.data();
  if (!HeaderFitsKind(h, kind)) return std::nullopt;
  ArchiveTable table;
  table.kind = kind;
  table.recordSize = ReadLE16(h + 4);
  table.recordCount = ReadLE16(h + 6);
  const size_t fixed = ArchiveFixedFieldBytes(kind);
  const size_t r = table.recordSize;
  // A record needs its fixed fields and room for at least the NUL of a name.
  if (r < fixed + 1) return std::nullopt;
  // Both factors are 16-bit values, so the sum is at most 4294836241 and fits even a 32-bit
  // size_t.
  const size_t tableEnd = kArchiveHeaderSize + r * table.recordCount;
  if (tableEnd > head.size()) return std::nullopt;

  table.records.reserve(table.recordCount);
  for (size_t i = 0; i < table.recordCount; ++i) {
    const uint8_t *rec = h + kArchiveHeaderSize + i * r;
    ArchiveRecord record;
    // The name takes what the fixed fields leave: a script record of 32 bytes has 20 bytes of
    // name, then the read-mark base at 20, size at 24 and offset at 28.
    record.rawName = ReadFixedString(rec, r - fixed);
    record.name = UpperAscii(record.rawName);
    if (kind == ArchiveKind::kAppend) record.entryType = rec[r - 13];
    if (kind == ArchiveKind::kScript || kind == ArchiveKind::kAppend)
      record.readMarkBase = ReadLE32(rec + r - 12);
    record.size = ReadLE32(rec + r - 8);
    record.offset = ReadLE32(rec + r - 4);
    // Added in 64 bits, since offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 and seem
    // to fit.
    if (static_cast<uint64_t>(record.offset) + record.size > fileSize) continue;
    table.records.push_back(std::move(record));
  }
  return table;
}

std::optional<ArchiveTable> ReadArchiveTable(const std::string &path, ArchiveKind kind) {
  FileReader file(path);
  if (!file.ok()) return std::nullopt;
  std::optional<uint64_t> fileSize = file.Size();
  if (!fileSize || *fileSize < kArchiveHeaderSize) return std::nullopt;
  std::vector<uint8_t> head(kArchiveHeaderSize);
  if (!file.ReadAt(0, head.data(), head.size())) return std::nullopt;
  // Read the table only when it fits in the file; a damaged count must not allocate more.
  uint64_t tableEnd =
      kArchiveHeaderSize + uint64_t{ReadLE16(head.data() + 4)} * ReadLE16(head.data() + 6);
  if (tableEnd > *fileSize) return std::nullopt;
  head.resize(static_cast<size_t>(tableEnd));
  if (!file.ReadAt(kArchiveHeaderSize, head.data() + kArchiveHeaderSize,
                   head.size() - kArchiveHeaderSize))
    return std::nullopt;
  return ParseArchiveTable(head, *fileSize, kind);
}

std::optional<std::vector<uint8_t>> ReadArchiveEntry(const std::string &path, uint64_t offset,
                                                     uint64_t size) {
  FileReader file(path);
  if (!file.ok()) return std::nullopt;
  std::optional<uint64_t> fileSize = file.Size();
  // offset is tested first so that the subtraction cannot wrap; offset + size is never formed,
  // because that sum could overflow.
  if (!fileSize || offset > *fileSize || size > *fileSize - offset) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!file.ReadAt(offset, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

}  // namespace hotaru
