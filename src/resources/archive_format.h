#pragma once
// The engine's archive files: a 16-byte header, a table of fixed-size records, then the
// entries' bytes at the absolute offsets the records give.
//
// Header (little-endian):
//   0  "KD"
//   2  kind letter: "N" (checked in script archives only)
//   3  kind digit: '0' script, '1' picture, '2' append, '8' JPEG; not checked in music, Ogg,
//      movie and folder archives (the packer writes '9')
//   4  u16 record size R
//   6  u16 record count N
//   8  8 bytes not used
//  16  N records of R bytes: a NUL-padded Shift-JIS name, then u32 fields at the record's
//      end: script: read-mark base, size, offset; append: an entry type byte, read-mark
//      base, size, offset; every other kind: size, offset.
//
// Reading is bounded throughout: an archive whose header or table does not fit is refused,
// and a record whose bytes lie outside the file is left out so that the others still load.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

enum class ArchiveKind { kScript, kPicture, kAppend, kJpeg, kMusic, kOgg, kMovie, kFolder };

// Entry types of append-archive records.
inline constexpr uint8_t kAppendScript = 0;
inline constexpr uint8_t kAppendPicture = 1;
inline constexpr uint8_t kAppendOgg = 2;
inline constexpr uint8_t kAppendMovie = 7;

inline constexpr size_t kArchiveHeaderSize = 16;

// Bytes of the fixed fields that end each record of a kind (the name takes the rest).
size_t ArchiveFixedFieldBytes(ArchiveKind kind);

// The kind digit written at offset 3.
char ArchiveKindDigit(ArchiveKind kind);

struct ArchiveRecord {
  std::string rawName;        // as stored
  std::string name;           // upper-cased (ASCII letters only), the form lookups compare
  uint8_t entryType = 0;      // append archives only
  uint32_t readMarkBase = 0;  // script and append archives only
  uint32_t size = 0;
  uint32_t offset = 0;
};

struct ArchiveTable {
  ArchiveKind kind = ArchiveKind::kPicture;
  uint16_t recordSize = 0;
  uint16_t recordCount = 0;            // as the header says, records left out included
  std::vector<ArchiveRecord> records;  // in table order
};

// Parses an archive from its first bytes (at least the header and the whole table; more is
// ignored) and the size of the whole file, which bounds the records.
std::optional<ArchiveTable> ParseArchiveTable(std::span<const uint8_t> head, uint64_t fileSize,
                                              ArchiveKind kind);

// Reads the header and record table of the archive at path.
std::optional<ArchiveTable> ReadArchiveTable(const std::string &path, ArchiveKind kind);

// The kind an archive's header names: "KDN0" script, digit '1' picture, '2' append, '8'
// JPEG; nothing for anything else (music, Ogg, movie and folder archives are not told apart
// by their headers).
std::optional<ArchiveKind> ArchiveKindFromHeader(std::span<const uint8_t> header);

// The size bytes at offset of the file at path; nothing when they do not lie inside the
// file or cannot be read.
std::optional<std::vector<uint8_t>> ReadArchiveEntry(const std::string &path, uint64_t offset,
                                                     uint64_t size);

}  // namespace hotaru
