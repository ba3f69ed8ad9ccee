#pragma once
// One line of a script: its kind, and the record body it compiles to.

#include <string_view>

namespace hotaru {

struct CompilerState;

// Compiles one line into the open record. The line has had the definitions applied and its
// leading blanks, then leading tabs, removed; a line that began with "//" arrives empty.
// A line may close the open record and open more with the same line number (IF with a
// command after "@" or an assignment after "!").
void CompileLine(CompilerState &s, std::string_view line);

// Compiles a command line; its first character is the prefix ("@" or "*") and is dropped.
void CompileCommand(CompilerState &s, std::string_view text);

}  // namespace hotaru
