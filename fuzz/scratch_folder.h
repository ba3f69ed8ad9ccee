#pragma once
// A temporary folder of one fuzzing process, for the readers that take a path or a game
// folder: each input is written there as a file before the reader opens it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace hotaru::fuzz {

// Made on first use, removed with what is in it when the process exits.
class ScratchFolderOwner {
 public:
  ScratchFolderOwner() {
    char pattern[] = "/tmp/hotaru-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path_ = pattern;
  }
  ~ScratchFolderOwner() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

inline const std::string &ScratchFolder() {
  static const ScratchFolderOwner folder;
  return folder.path();
}

// The bytes as the file `name` of the scratch folder; answers its path.
inline std::string WriteScratchFile(const std::string &name, std::span<const uint8_t> bytes) {
  const std::string path = ScratchFolder() + "/" + name;
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace hotaru::fuzz
