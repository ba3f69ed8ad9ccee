#pragma once
// The fonts installed on this system that can show Japanese text, for the choice of the
// message font.

#include <string>
#include <vector>

namespace hotaru {

// One name per font family that covers Japanese, UTF-8: its Japanese name where it has one
// ("IPA明朝"), otherwise its first name. Sorted, without repeats.
std::vector<std::string> InstalledJapaneseFontFamilies();

}  // namespace hotaru
