// The readers of save files on arbitrary bytes: a slot file's header block and whole file
// (with and without a thumbnail), its caption, and the system file's check. Each answers
// within the bytes it was given; a decoded header never holds more backlog entries than the
// engine keeps.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "save/slot_format.h"
#include "save/system_file.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  if (std::optional<SlotHeader> h = DecodeSlotHeader(bytes)) {
    if (h->backlog.size() > static_cast<size_t>(kBacklogCapacity)) std::abort();
    if (h->caption.size() >= kHeaderBlockBytes) std::abort();
  }
  std::string why;
  for (int side : {0, 1, 4}) {
    std::unique_ptr<SlotRecord> r = DecodeSlotFile(bytes, side, side, &why);
    if (r && (size != SlotFileBytesFor(side, side) ||
              r->thumbnail.size() != static_cast<size_t>(side * side * 4)))
      std::abort();
  }
  if (CaptionOf(bytes).size() > size) std::abort();
  if (SystemFileValid(bytes) && size != kSystemFileBytes) std::abort();
  return 0;
}
