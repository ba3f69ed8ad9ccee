#pragma once
// Writes archives in the engine's format (see resources/archive_format.h): the header, a
// record table whose record size fits the longest name and its NUL, then the entries' bytes
// in the order given.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "resources/archive_format.h"

namespace hotaru {

struct ArchiveInput {
  std::string name;  // stored as given; lookups compare it upper-cased
  std::vector<uint8_t> bytes;
  uint8_t entryType = 0;      // append archives
  uint32_t readMarkBase = 0;  // script and append archives
};

// Names longer than this are refused: every record of an archive is as long as its longest
// name, and no script names a picture or a script with more.
inline constexpr size_t kMaxEntryNameBytes = 255;

struct ArchiveProblem {
  size_t index = 0;  // the entry at fault
  std::string what;
  std::optional<size_t> sameNameAs;  // for a name taken by an earlier entry
};

// The first reason entries cannot form an archive: an empty name, a NUL byte in a name, a
// name longer than kMaxEntryNameBytes, a name equal to an earlier one in upper case, more
// than 65535 entries, or data past the 4 GiB the offsets can address.
std::optional<ArchiveProblem> CheckArchiveEntries(ArchiveKind kind,
                                                  std::span<const ArchiveInput> entries);

// The archive file's bytes, or nothing when CheckArchiveEntries finds a problem.
std::optional<std::vector<uint8_t>> BuildArchive(ArchiveKind kind,
                                                 std::span<const ArchiveInput> entries);

}  // namespace hotaru
