// Reading and writing PO catalogues. The reader takes one line at a time: comments attach to
// the entry that follows, keywords open a string, and quoted lines continue the last one.

#include "resources/po_file.h"

#include <algorithm>

#include "platform/encoding.h"

namespace hotaru {
namespace {

constexpr std::string_view kFuzzy = "fuzzy";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

int OctalDigit(char c) {
  return c >= '0' && c <= '7' ? c - '0' : -1;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text of a quoted string that makes up the whole of `s`, escapes resolved; the reason
// otherwise.
std::optional<std::string> Unquote(std::string_view s, std::string &problem) {
  s = Trim(s);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    problem = "a string in double quotes was expected";
    return std::nullopt;
  }
  s = s.substr(1, s.size() - 2);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') {
      problem = "a double quote inside a string must be written \\\"";
      return std::nullopt;
    }
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) {
      problem = "a string ends with a lone backslash";
      return std::nullopt;
    }
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'v':
        out += '\v';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'x': {
        int value = 0, digits = 0;
        while (i + 1 < s.size() && digits < 2 && HexValue(s[i + 1]) >= 0)
          value = value * 16 + HexValue(s[++i]), ++digits;
        if (digits == 0) {
          problem = "\\x without hexadecimal digits";
          return std::nullopt;
        }
        out += static_cast<char>(value);
        break;
      }
      default: {
        if (OctalDigit(s[i]) < 0) {
          problem = std::string("unknown escape \\") + s[i];
          return std::nullopt;
        }
        int value = OctalDigit(s[i]);
        for (int digits = 1; digits < 3 && i + 1 < s.size() && OctalDigit(s[i + 1]) >= 0; ++digits)
          value = value * 8 + OctalDigit(s[++i]);
        out += static_cast<char>(value & 0xFF);
      }
    }
  }
  return out;
}

// Which string of the entry a keyword or a continuation line writes to.
enum class Field { kNone, kPreviousContext, kPreviousId, kContext, kId, kIdPlural, kString };

class Reader {
 public:
  PoParse Run(std::string_view bytes) {
    if (bytes.size() > kMaxPoFileBytes) return Fail("the file is larger than a catalogue can be");
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    while (!bytes.empty() || line_ == 0) {
      ++line_;
      const size_t end = bytes.find('\n');
      std::string_view text = bytes.substr(0, end);
      bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
      if (!Line(Trim(text))) return Fail(problem_);
      if (end == std::string_view::npos) break;
    }
    if (!Finish()) return Fail(problem_);
    if (!CheckCharset()) return Fail(problem_);
    return {std::move(file_), 0, {}};
  }

 private:
  PoParse Fail(std::string problem) { return {std::nullopt, line_, std::move(problem)}; }

  bool Line(std::string_view text) {
    if (text.empty()) return Finish();
    bool obsolete = false;
    if (text.starts_with("#~")) {
      obsolete = true;
      text = Trim(text.substr(2));
      if (text.starts_with("|")) return Previous(Trim(text.substr(1)));
      if (text.empty()) return true;
    } else if (text.starts_with("#")) {
      return Comment(text);
    }
    if (text.front() == '"') return Continue(text);
    if (field_ == Field::kString || field_ == Field::kIdPlural) {
      // A keyword after the strings starts the next entry, also without an empty line.
      if (!text.starts_with("msgstr")) {
        if (!Finish()) return false;
      }
    }
    current_.obsolete = current_.obsolete || obsolete;
    return Keyword(text);
  }

  bool Comment(std::string_view text) {
    if (field_ == Field::kString && !Finish()) return false;
    const char kind = text.size() > 1 ? text[1] : ' ';
    std::string_view rest = text.size() > 2 ? Trim(text.substr(2)) : std::string_view();
    switch (kind) {
      case '.':
        current_.extractedComments.emplace_back(rest);
        break;
      case ':':
        current_.references.emplace_back(rest);
        break;
      case ',':
        while (!rest.empty()) {
          const size_t comma = rest.find(',');
          std::string_view flag = Trim(rest.substr(0, comma));
          if (!flag.empty()) current_.flags.emplace_back(flag);
          rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        break;
      case '|':
        return Previous(Trim(text.substr(2)));
      default:
        current_.translatorComments.emplace_back(
            text.size() > 1 && text[1] == ' ' ? text.substr(2) : text.substr(1));
    }
    Start();
    return true;
  }

  void Start() {
    if (!started_) current_.line = line_;
    started_ = true;
  }

  bool Previous(std::string_view text) {
    Start();
    if (text.starts_with("msgctxt")) return Set(Field::kPreviousContext, text.substr(7));
    if (text.starts_with("msgid_plural")) {
      field_ = Field::kNone;  // the previous plural is not kept
      return true;
    }
    if (text.starts_with("msgid")) return Set(Field::kPreviousId, text.substr(5));
    if (!text.empty() && text.front() == '"') {
      if (field_ != Field::kPreviousContext && field_ != Field::kPreviousId) return true;
      return Continue(text);
    }
    problem_ = "a \"#|\" comment names no msgctxt or msgid";
    return false;
  }

  bool Keyword(std::string_view text) {
    Start();
    if (text.starts_with("msgctxt")) {
      if (current_.context || !current_.id.empty() || haveId_)
        return Problem("msgctxt must come before its msgid");
      return Set(Field::kContext, text.substr(7));
    }
    if (text.starts_with("msgid_plural")) {
      if (!haveId_) return Problem("msgid_plural without a msgid before it");
      return Set(Field::kIdPlural, text.substr(12));
    }
    if (text.starts_with("msgid")) {
      if (haveId_) return Problem("a second msgid in one entry (is an empty line missing?)");
      haveId_ = true;
      return Set(Field::kId, text.substr(5));
    }
    if (text.starts_with("msgstr")) {
      if (!haveId_) return Problem("msgstr without a msgid before it");
      std::string_view rest = text.substr(6);
      // Plural forms are numbered exactly when the entry has a plural msgid.
      if (rest.starts_with("[") != current_.idPlural.has_value())
        return Problem(current_.idPlural
                           ? "an entry with msgid_plural needs msgstr[0], msgstr[1]..."
                           : "msgstr[N] without a msgid_plural");
      if (rest.starts_with("[")) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return Problem("msgstr[ without its ]");
        std::string_view number = rest.substr(1, close - 1);
        size_t n = 0;
        if (number.empty() || number.size() > 2 ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
          return Problem("msgstr[N] needs a plural form number");
        for (char c : number) n = n * 10 + static_cast<size_t>(c - '0');
        if (n != current_.strings.size()) return Problem("plural forms must be numbered from 0 on");
        rest = rest.substr(close + 1);
      } else if (!current_.strings.empty()) {
        return Problem("a second msgstr in one entry");
      }
      current_.strings.emplace_back();
      return Set(Field::kString, rest);
    }
    return Problem("not a PO keyword: \"" + std::string(text.substr(0, 20)) + "\"");
  }

  bool Problem(std::string problem) {
    problem_ = std::move(problem);
    return false;
  }

  std::string *Target(Field f) {
    switch (f) {
      case Field::kPreviousContext:
        if (!current_.previousContext) current_.previousContext.emplace();
        return &*current_.previousContext;
      case Field::kPreviousId:
        if (!current_.previousId) current_.previousId.emplace();
        return &*current_.previousId;
      case Field::kContext:
        if (!current_.context) current_.context.emplace();
        return &*current_.context;
      case Field::kId:
        return &current_.id;
      case Field::kIdPlural:
        if (!current_.idPlural) current_.idPlural.emplace();
        return &*current_.idPlural;
      case Field::kString:
        return &current_.strings.back();
      case Field::kNone:
        return nullptr;
    }
    return nullptr;
  }

  bool Set(Field f, std::string_view quoted) {
    field_ = f;
    std::optional<std::string> value = Unquote(quoted, problem_);
    if (!value) return false;
    *Target(f) = std::move(*value);
    return true;
  }

  bool Continue(std::string_view quoted) {
    std::string *target = Target(field_);
    if (!target) return Problem("a string that continues nothing");
    std::optional<std::string> value = Unquote(quoted, problem_);
    if (!value) return false;
    *target += *value;
    return true;
  }

  bool Finish() {
    if (!started_) return true;
    if (!haveId_) {
      // Comments alone (the end of a file, a note between entries) make no entry.
      if (field_ == Field::kNone) {
        current_ = PoEntry{};
        started_ = false;
        return true;
      }
      return Problem("an entry without a msgid");
    }
    if (current_.strings.empty()) return Problem("an entry without a msgstr");
    bool utf8 = Utf8ToUtf32(current_.id) && (!current_.context || Utf8ToUtf32(*current_.context));
    for (const std::string &s : current_.strings) utf8 = utf8 && Utf8ToUtf32(s);
    if (!utf8) return Problem("the text is not UTF-8");
    file_.entries.push_back(std::move(current_));
    current_ = PoEntry{};
    field_ = Field::kNone;
    haveId_ = false;
    started_ = false;
    return true;
  }

  bool CheckCharset() {
    std::string type = file_.HeaderField("Content-Type");
    const size_t at = type.find("charset=");
    if (at == std::string::npos) return true;
    std::string charset = type.substr(at + 8);
    for (char &c : charset) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (charset == "UTF-8" || charset == "CHARSET" || charset == "ASCII" || charset == "US-ASCII")
      return true;
    line_ = 0;
    return Problem("the catalogue is in " + charset +
                   "; hotaru reads UTF-8 (msgconv --to-code=UTF-8)");
  }

  PoFile file_;
  PoEntry current_;
  Field field_ = Field::kNone;
  bool haveId_ = false;
  bool started_ = false;
  int line_ = 0;
  std::string problem_;
};

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

// keyword "text", or keyword "" and one line per piece when the text has inner line feeds.
void WriteString(std::string &out, std::string_view prefix, std::string_view keyword,
                 std::string_view text) {
  out += prefix;
  out += keyword;
  const size_t feed = text.find('\n');
  if (feed == std::string_view::npos || feed + 1 == text.size()) {
    out += ' ' + Quoted(text) + '\n';
    return;
  }
  out += " \"\"\n";
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const size_t take = end == std::string_view::npos ? text.size() : end + 1;
    out += prefix;
    out += Quoted(text.substr(0, take)) + '\n';
    text.remove_prefix(take);
  }
}

}  // namespace

bool PoEntry::Fuzzy() const {
  return std::find(flags.begin(), flags.end(), kFuzzy) != flags.end();
}

void PoEntry::SetFuzzy(bool fuzzy) {
  flags.erase(std::remove(flags.begin(), flags.end(), kFuzzy), flags.end());
  if (fuzzy) flags.insert(flags.begin(), std::string(kFuzzy));
}

std::optional<std::string_view> PoEntry::Translation() const {
  if (obsolete || Fuzzy() || strings.empty() || strings.front().empty()) return std::nullopt;
  return strings.front();
}

const PoEntry *PoFile::Header() const {
  for (const PoEntry &entry : entries)
    if (entry.IsHeader() && !entry.obsolete) return &entry;
  return nullptr;
}

std::string PoFile::HeaderField(std::string_view name) const {
  const PoEntry *header = Header();
  if (!header || header->strings.empty()) return {};
  std::string_view text = header->strings.front();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':')
      return std::string(Trim(line.substr(name.size() + 1)));
  }
  return {};
}

PoParse ParsePo(std::string_view bytes) {
  return Reader().Run(bytes);
}

std::string WritePo(const PoFile &file) {
  std::string out;
  for (const PoEntry &e : file.entries) {
    if (!out.empty()) out += '\n';
    for (const std::string &c : e.translatorComments) out += (c.empty() ? "#" : "# " + c) + '\n';
    for (const std::string &c : e.extractedComments) out += "#. " + c + '\n';
    for (const std::string &r : e.references) out += "#: " + r + '\n';
    if (!e.flags.empty()) {
      out += "#";
      for (const std::string &flag : e.flags) out += ", " + flag;
      out += '\n';
    }
    const std::string prefix = e.obsolete ? "#~ " : "";
    if (e.previousContext) WriteString(out, "#| ", "msgctxt", *e.previousContext);
    if (e.previousId) WriteString(out, "#| ", "msgid", *e.previousId);
    if (e.context) WriteString(out, prefix, "msgctxt", *e.context);
    WriteString(out, prefix, "msgid", e.id);
    if (e.idPlural) WriteString(out, prefix, "msgid_plural", *e.idPlural);
    if (e.idPlural) {
      for (size_t i = 0; i < e.strings.size(); ++i)
        WriteString(out, prefix, "msgstr[" + std::to_string(i) + "]", e.strings[i]);
    } else {
      WriteString(out, prefix, "msgstr", e.strings.empty() ? std::string() : e.strings.front());
    }
  }
  return out;
}

std::string PoKey(const std::optional<std::string> &context, std::string_view id) {
  return context ? *context + '\x04' + std::string(id) : std::string(id);
}

}  // namespace hotaru
