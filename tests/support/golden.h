#pragma once
// Golden pictures: screenshots of headless runs compared pixel for pixel with the files in
// tests/golden/. Headless runs are deterministic, so any difference is a change of what a
// player sees. `tests/update-golden` rewrites them deliberately.

#include <string>

namespace hotaru::test {

// Compares the PNG at screenshot with tests/golden/<name>.png. With HOTARU_UPDATE_GOLDEN
// set, copies it there instead. An empty answer means they match; otherwise it says where
// they differ.
std::string CompareWithGolden(const std::string &name, const std::string &screenshot);

}  // namespace hotaru::test
