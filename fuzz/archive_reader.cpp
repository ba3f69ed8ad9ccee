// The archive reader on arbitrary files, read as every kind: a table either is refused or
// holds only records inside the file, and every record's bytes can be read back.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "resources/archive_format.h"

using namespace hotaru;

namespace {

// One temporary file per fuzzing process, rewritten for each input.
const std::string &ScratchPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/hotaru-fuzz-archive-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &path = ScratchPath();
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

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
