// The archive reader on arbitrary files, read as every kind: a table either is refused or
// holds only records inside the file, and every record's bytes can be read back.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "resources/archive_format.h"
#include "scratch_folder.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string path =
      fuzz::WriteScratchFile("archive.ktd", std::span<const uint8_t>(data, size));

  for (ArchiveKind kind :
       {ArchiveKind::kScript, ArchiveKind::kPicture, ArchiveKind::kAppend, ArchiveKind::kJpeg,
        ArchiveKind::kMusic, ArchiveKind::kOgg, ArchiveKind::kMovie, ArchiveKind::kFolder}) {
    std::optional<ArchiveTable> table = ReadArchiveTable(path, kind);
    std::optional<ArchiveTable> fromMemory =
        ParseArchiveTable(std::span<const uint8_t>(data, size), size, kind);
    if (table.has_value() != fromMemory.has_value()) std::abort();
    if (!table) continue;
    if (table->records.size() != fromMemory->records.size()) std::abort();
    for (const ArchiveRecord &r : table->records) {
      if (uint64_t{r.offset} + r.size > size) std::abort();
      std::optional<std::vector<uint8_t>> bytes = ReadArchiveEntry(path, r.offset, r.size);
      if (!bytes || bytes->size() != r.size) std::abort();
    }
  }
  return 0;
}
