#pragma once
// The full backlog's display lines.

#include <span>
#include <string>
#include <vector>

#include "text/backlog_state.h"

namespace hotaru {

// The entries, oldest first, as display lines: `gap` empty lines before each entry; a voice
// header ">" + name + "," + voices when the entry has a name or voices; then its text cut
// into lines of at most 2 x charsPerLine - 2 bytes (never inside a character) and at every
// "\n". A character that may not begin a line stays at the end of the one before.
std::vector<std::string> BuildBacklogLines(std::span<const BacklogEntry> entries, int charsPerLine,
                                           int gap);

}  // namespace hotaru
