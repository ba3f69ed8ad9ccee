#pragma once
// What the compiler reports about a script: the line, the kind of problem and the text it
// names. The message is the Shift-JIS report a game maker of the format knows; the
// description says in English first what is wrong, with that report after it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hotaru {

enum class CompileError : uint8_t {
  kSyntax,                  // no command name matches; detail: the upper-cased command text
  kBadParameter,            // "BG " family without a picture name
  kDuplicateLabel,          // detail: the label name
  kTooManyLabels,           // the 257th label; detail: its name
  kNestTooDeep,             // "{" at the tenth level
  kUnbalancedBraces,        // "}" with no open block
  kRecordTooLong,           // a record body over 255 bytes
  kVariableOutOfRange,      // detail: bank letter and number
  kCodeTooLarge,            // the code would pass 60000 bytes; the script stops before this line
  kTooManyOptions,          // a choice block with more than 20 options; detail: the count
  kTooManyFixups,           // more than 100 option offsets waiting for their lines
  kPoolFull,                // the string pool holds 65535 texts already
  kMapNameIndex,            // a click-map name beyond the first 256 pool texts; detail: the index
  kSubstitutedLineTooLong,  // definitions would take the line past kMostSubstitutedBytes
  kUnclosedBlock,           // a "{" still open at the end of the file, reported at its line
};

// The longest a line may grow by its definitions' values.
inline constexpr size_t kMostSubstitutedBytes = 4096;

struct CompileDiagnostic {
  int line = 0;  // 0-based index of the source line
  int kind = 2;  // the report kind of compile errors
  CompileError error = CompileError::kSyntax;
  std::string detail;  // Shift-JIS
  int command = -1;    // the row of the command table the report is about, when it is one

  // The report text as the compiler words it, in Shift-JIS.
  std::string Message() const;
  // What is wrong in English (UTF-8), naming the detail, then the report when it is not
  // English itself: "label "top" is defined twice; the first stays (重複定義top)". A
  // command that does not exist is compared with those that do ("did you mean BG?").
  std::string Describe() const;
};

}  // namespace hotaru
