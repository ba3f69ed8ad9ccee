// PO catalogues, which translators write: arbitrary text is read without a crash, a problem
// always names its reason, and a catalogue that reads writes back as text that reads to the
// same entries and checks without a crash.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/po_file.h"
#include "resources/translation_codes.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const PoParse read = ParsePo(text);
  if (!read.file) {
    if (read.problem.empty()) std::abort();
    return 0;
  }
  const PoParse again = ParsePo(WritePo(*read.file));
  if (!again.file || again.file->entries.size() != read.file->entries.size()) std::abort();
  for (size_t i = 0; i < read.file->entries.size(); ++i) {
    const PoEntry &a = read.file->entries[i], &b = again.file->entries[i];
    if (a.context != b.context || a.id != b.id || a.strings != b.strings) std::abort();
    if (std::optional<std::string_view> t = a.Translation()) CheckTranslationCodes(a.id, *t);
  }
  return 0;
}
