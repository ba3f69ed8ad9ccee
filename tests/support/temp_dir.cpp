/*
 * Makes a uniquely named folder under the system's temporary directory, in which a test writes and
 * reads files by relative name, and removes it in the destructor.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hotaru::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hotaru-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // a destructor would end the program.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::filesystem::path p = path_ / name;
  // A name may contain folders, as in "a/b.txt"; ofstream does not create them itself.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::Write(std::string_view name, const std::vector<uint8_t> &bytes) const {
  Write(name, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace hotaru::test
