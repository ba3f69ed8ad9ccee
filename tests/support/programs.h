#pragma once
// Paths of the built programs and the environment tests run them in.

#include <string>
#include <vector>

namespace hotaru::test {

inline std::string EngineBin() {
  return HOTARU_ENGINE_BIN;
}
inline std::string ToolBin() {
  return HOTARU_TOOL_BIN;
}
inline std::string SourceDir() {
  return HOTARU_SOURCE_DIR;
}
// The demo game as the build makes it from demo/.
inline std::string DemoGameDir() {
  return std::string(HOTARU_BINARY_DIR) + "/demo/game";
}

// fontconfig's process-lifetime caches are not leaks of ours.
inline std::vector<std::string> ProgramEnv() {
  return {"LSAN_OPTIONS=suppressions=" + SourceDir() + "/tests/lsan.supp"};
}

}  // namespace hotaru::test
