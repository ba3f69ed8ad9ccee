#pragma once
// A script source as the compiler reads it: lines end at "\n", a "\r" before it is not part
// of the line, and a line ends at a NUL byte (the compiled file stores texts NUL-terminated).

#include <string_view>
#include <vector>

namespace hotaru {

std::vector<std::string_view> SplitSourceLines(std::string_view text);

}  // namespace hotaru
