#pragma once
// Translation catalogues in gettext's PO form: read from a translator's file (outside bytes:
// every read is bounded, a damaged file is refused with the line and the reason) and
// written back in the form msgmerge and msgfmt take. Texts are UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

// A PO file larger than this is not a game's catalogue.
inline constexpr size_t kMaxPoFileBytes = 64u << 20;

struct PoEntry {
  std::vector<std::string> translatorComments;  // "# ..."
  std::vector<std::string> extractedComments;   // "#. ..."
  std::vector<std::string> references;          // "#: FILE:LINE", one a line
  std::vector<std::string> flags;               // "#, fuzzy, c-format"
  std::optional<std::string> previousContext;   // "#| msgctxt"
  std::optional<std::string> previousId;        // "#| msgid"
  std::optional<std::string> context;           // msgctxt
  std::string id;                               // msgid
  std::optional<std::string> idPlural;          // msgid_plural
  std::vector<std::string> strings;             // msgstr, or msgstr[0], msgstr[1]...
  bool obsolete = false;                        // "#~": kept for later, not used
  int line = 0;                                 // where the entry starts in its file, 1-based

  bool Fuzzy() const;
  void SetFuzzy(bool fuzzy);
  bool IsHeader() const { return id.empty() && !context; }
  // The translation when there is one that counts: not fuzzy, not obsolete, not empty.
  std::optional<std::string_view> Translation() const;
};

struct PoFile {
  std::vector<PoEntry> entries;  // the header (msgid "") first when there is one

  const PoEntry *Header() const;
  // The header's value of a field ("Language"), empty when absent.
  std::string HeaderField(std::string_view name) const;
};

struct PoParse {
  std::optional<PoFile> file;
  int line = 0;  // 1-based, where the problem is
  std::string problem;
};

// A catalogue read from its bytes. Refused: a file over kMaxPoFileBytes, a keyword or string
// that does not belong, an unknown escape, an unterminated string, text that is not UTF-8
// or a header that names another charset.
PoParse ParsePo(std::string_view bytes);

// The catalogue as PO text: entries separated by empty lines, each string quoted with the
// escapes gettext reads, a string longer than a line split after its line feeds.
std::string WritePo(const PoFile &file);

// The catalogue's key of an entry: msgctxt and msgid, as gettext joins them.
std::string PoKey(const std::optional<std::string> &context, std::string_view id);

}  // namespace hotaru
