#pragma once
// The line kinds that span lines: labels, block braces, choice-block headers with their
// option tables, and option lines.

#include <string_view>

namespace hotaru {

struct CompilerState;

// A label line without its ":". Its offset is that of the record after the label record.
void CompileLabel(CompilerState &s, std::string_view name);

void CompileOpenBrace(CompilerState &s);
void CompileCloseBrace(CompilerState &s);

// Whether a command line (prefix included) starts a choice block: "SELECT", "CLICKMAP",
// "SWITCH" or "CJMP" directly after the prefix, in any letter case.
bool IsChoiceHeader(std::string_view line);

// The header record and its option table; the table's offsets are filled in when the
// compiler reaches the option lines and the line that closes the block. afterText tells
// that the previous line was message text.
void CompileChoiceHeader(CompilerState &s, std::string_view line, bool afterText);

// An option line without its "<": an optional "(condition)", then the option text.
void CompileOption(CompilerState &s, std::string_view rest);

}  // namespace hotaru
