#include "script/compiler/compile_diagnostics.h"

#include <iterator>
#include <optional>
#include <vector>

#include "platform/encoding.h"
#include "resources/nearest_name.h"
#include "script/command_table.h"
#include "script/command_usage.h"

namespace hotaru {

namespace {

struct ErrorText {
  std::string_view message;  // Shift-JIS, followed by the detail
  // English; "{}" stands for the detail, quoted.
  std::string_view english;
};

// In the order of CompileError.
constexpr ErrorText kErrorTexts[] = {
    {"Syntax: ", ""},  // described by what the name comes near
    // "パラメータ不正"
    {"\x83\x70\x83\x89\x83\x81\x81\x5B\x83\x5E\x95\x73\x90\xB3",
     "the command needs a picture name; the line compiles to nothing"},
    // "重複定義"
    {"\x8F\x64\x95\xA1\x92\xE8\x8B\x60", "label {} is defined twice; the first definition stays"},
    // "ラベル数が256超"
    {"\x83\x89\x83\x78\x83\x8B\x90\x94\x82\xAA\x32\x35\x36\x92\xB4",
     "more than 256 labels: label {} is not stored"},
    // "ブロックネストが10段を超えた。"
    {"\x83\x75\x83\x8D\x83\x62\x83\x4E\x83\x6C\x83\x58\x83\x67\x82\xAA\x31\x30\x92\x69\x82"
     "\xF0\x92\xB4\x82\xA6\x82\xBD\x81\x42",
     "blocks nested too deep: a tenth \"{\" is ignored and the braces no longer pair"},
    // "ブロック { } がおかしい。"
    {"\x83\x75\x83\x8D\x83\x62\x83\x4E\x20\x7B\x20\x7D\x20\x82\xAA\x82\xA8\x82\xA9\x82\xB5"
     "\x82\xA2\x81\x42",
     "this \"}\" closes no block: there is no \"{\" open"},
    // "コマンドが長すぎる"
    {"\x83\x52\x83\x7D\x83\x93\x83\x68\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xE9",
     "the line makes a record longer than 255 bytes; its length byte keeps the low 8 bits"},
    // "変数範囲外 "
    {"\x95\xCF\x90\x94\x94\xCD\x88\xCD\x8A\x4F\x20", "variable {} is outside its bank"},
    // "コードが60000バイトを超えた"
    {"\x83\x52\x81\x5B\x83\x68\x82\xAA\x36\x30\x30\x30\x30\x83\x6F\x83\x43\x83\x67\x82\xF0"
     "\x92\xB4\x82\xA6\x82\xBD",
     "the code passes 60000 bytes: the script ends before this line"},
    // "選択肢が20個を超えた "
    {"\x91\x49\x91\xF0\x8E\x88\x82\xAA\x32\x30\x8C\xC2\x82\xF0\x92\xB4\x82\xA6\x82\xBD\x20",
     "{} options in one choice block, more than 20: only the first 20 are in its table"},
    // "選択肢の参照が100個を超えた"
    {"\x91\x49\x91\xF0\x8E\x88\x82\xCC\x8E\x51\x8F\xC6\x82\xAA\x31\x30\x30\x8C\xC2\x82\xF0"
     "\x92\xB4\x82\xA6\x82\xBD",
     "more than 100 option offsets wait for their lines at once"},
    // "文字列が65535個を超えた"
    {"\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x36\x35\x35\x33\x35\x8C\xC2\x82\xF0\x92\xB4\x82\xA6"
     "\x82\xBD",
     "more than 65535 texts: further texts are stored as none"},
    // "マップ名の文字列番号が256以上 "
    {"\x83\x7D\x83\x62\x83\x76\x96\xBC\x82\xCC\x95\xB6\x8E\x9A\x97\xF1\x94\xD4\x8D\x86\x82"
     "\xAA\x32\x35\x36\x88\xC8\x8F\xE3\x20",
     "the click-map name is text {} of the script, not among the first 256: the game reads "
     "only the low byte of its index"},
    // "定義の置換で行が長すぎる"
    {"\x92\xE8\x8B\x60\x82\xCC\x92\x75\x8A\xB7\x82\xC5\x8D\x73\x82\xAA\x92\xB7\x82\xB7"
     "\x82\xAC\x82\xE9",
     "definitions would make the line longer than 4096 bytes; those replacements are not made"},
    // "ブロック { } がおかしい。"
    {"\x83\x75\x83\x8D\x83\x62\x83\x4E\x20\x7B\x20\x7D\x20\x82\xAA\x82\xA8\x82\xA9\x82\xB5"
     "\x82\xA2\x81\x42",
     "this \"{\" is never closed: no \"}\" after it ends its block"},
};
static_assert(std::size(kErrorTexts) == static_cast<size_t>(CompileError::kUnclosedBlock) + 1);

constexpr std::string_view kChoiceKeywords[] = {"SELECT", "CLICKMAP", "SWITCH"};

std::string_view Trimmed(std::string_view name) {
  return name.ends_with(' ') ? name.substr(0, name.size() - 1) : name;
}

// "@BG picture[,effect]"
std::string UsageOf(size_t row) {
  const CommandUsage &u = kCommandUsages[row];
  return "@" + std::string(Trimmed(u.name)) + (u.operands.empty() ? "" : " ") +
         std::string(u.operands);
}

// The first operand of a row in words: "a picture name", "milliseconds".
std::string FirstOperand(size_t row) {
  std::string_view operands = kCommandUsages[row].operands;
  operands = operands.substr(operands.starts_with('[') ? 1 : 0);
  const std::string first(operands.substr(0, operands.find_first_of(",[]:")));
  if (first == "picture") return "a picture name";
  if (first.ends_with('s')) return first;
  return "a " + first;
}

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A command text that matches no name (upper-cased): the name it was meant to be.
std::string DescribeUnknownCommand(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && IsWordCharacter(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  const std::string quoted = "\"" + SjisToUtf8(text) + "\"";
  if (word.empty()) return "no command of that name: " + quoted;
  // A name that ends with a blank needs it, and its operands after it.
  for (size_t row = 0; row < kCommandCount; ++row) {
    const std::string_view name = kCommands[row].name;
    if (!name.ends_with(' ')) continue;
    if (word != Trimmed(name)) continue;
    if (end < text.size())
      return std::string(word) + " needs a blank before its operands: " + UsageOf(row);
    return std::string(word) + " needs " + FirstOperand(row) + ": " + UsageOf(row);
  }
  for (size_t row = 0; row < kCommandCount; ++row) {
    const std::string_view name = kCommands[row].name;
    if (name.ends_with(' ') && word.starts_with(Trimmed(name)) && word.size() > name.size())
      return "no command " + quoted + ": " + std::string(Trimmed(name)) +
             " takes its operands after a blank (" + UsageOf(row) + ")";
  }
  std::vector<std::string_view> names;
  for (const CommandInfo &c : kCommands) names.push_back(Trimmed(c.name));
  for (std::string_view k : kChoiceKeywords) names.push_back(k);
  if (std::optional<std::string_view> meant = CloseName(word, names)) {
    const std::string head =
        "no command \"" + std::string(word) + "\"; did you mean " + std::string(*meant) + "?";
    for (size_t row = 0; row < kCommandCount; ++row)
      if (Trimmed(kCommands[row].name) == *meant) return head + " (" + UsageOf(row) + ")";
    return head;
  }
  return "no command of that name: " + quoted;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string CompileDiagnostic::Message() const {
  return std::string(kErrorTexts[static_cast<size_t>(error)].message) + detail;
}

std::string CompileDiagnostic::Describe() const {
  const ErrorText &t = kErrorTexts[static_cast<size_t>(error)];
  if (error == CompileError::kSyntax) return DescribeUnknownCommand(detail);
  std::string text(t.english);
  if (error == CompileError::kBadParameter && command >= 0 &&
      static_cast<size_t>(command) < kCommandCount)
    text = std::string(Trimmed(kCommands[static_cast<size_t>(command)].name)) + " needs " +
           FirstOperand(static_cast<size_t>(command)) + ": " +
           UsageOf(static_cast<size_t>(command));
  if (size_t at = text.find("{}"); at != std::string::npos)
    text.replace(at, 2, "\"" + SjisToUtf8(detail) + "\"");
  const std::string report = Message();
  if (!IsAscii(report)) text += " (" + SjisToUtf8(report) + ")";
  return text;
}

}  // namespace hotaru
