/*
 * Finds a folder and a file name for a screenshot and writes the picture there without replacing
 * an existing file. The folder comes from the environment, then the desktop's configuration file,
 * then the home folder, and an empty string means that none was found. WritePlayerScreenshot takes
 * folder, stem and stamp as given, so a caller passes the stem through SafeFileStem first if it
 * may hold characters such as "/".
 */
#include "platform/player_screenshots.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/png_file.h"

namespace hotaru {
namespace {

constexpr size_t kMostStemBytes = 64;
constexpr int kMostSuffixes = 9999;

// A relative HOME counts as unset, so what is built on it never depends on the current directory.
std::string Home() {
  const char *home = std::getenv("HOME");
  return home && home[0] == '/' ? home : "";
}

// The pictures folder that the desktop's user-dirs.dirs names ("$HOME/..." or an absolute
// path, in double quotes); empty when the file names none.
std::string PicturesFolderOfDesktop(const std::string &home) {
  const char *configHome = std::getenv("XDG_CONFIG_HOME");
  const std::string config = configHome && configHome[0] == '/' ? std::string(configHome)
                             : home.empty()                     ? std::string()
                                                                : home + "/.config";
  if (config.empty()) return {};
  // A missing file needs no check of its own: getline fails at once and the function ends with an
  // empty result.
  std::ifstream in(config + "/user-dirs.dirs");
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kKey)) continue;
    const size_t close = line.find('"', kKey.size());
    // The first line with the key decides, even when it is malformed; later ones are not looked
    // at.
    if (close == std::string::npos) return {};
    std::string value = line.substr(kKey.size(), close - kKey.size());
    if (value.starts_with("$HOME")) {
      if (home.empty()) return {};
      // 5 is the length of "$HOME": with home "/home/p", "$HOME/Art" becomes "/home/p/Art".
      value = home + value.substr(5);
    }
    return value.starts_with("/") ? value : std::string();
  }
  return {};
}

// The length of the well-formed UTF-8 letter at text[at] (2-4 bytes), or 0.
size_t Utf8LetterLength(std::string_view text, size_t at) {
  // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 up lie beyond Unicode's
  // range. ASCII gives 0 as well, so SafeFileStem judges it as a single byte.
  const auto lead = static_cast<uint8_t>(text[at]);
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<uint8_t>(text[at + i]) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsPlainCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

}  // namespace

std::string PlayerScreenshotFolder() {
  const char *pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && pictures[0] == '/') return std::string(pictures) + "/hotaru";
  const std::string home = Home();
  std::string desktop = PicturesFolderOfDesktop(home);
  if (!desktop.empty()) return desktop + "/hotaru";
  return home.empty() ? std::string() : home + "/Pictures/hotaru";
}

std::string SafeFileStem(std::string_view name) {
  std::string stem;
  for (size_t at = 0; at < name.size();) {
    const size_t letter = Utf8LetterLength(name, at);
    const size_t bytes = letter > 0 ? letter : 1;
    // Checked before appending, so a letter goes in whole or not at all: after 21 three-byte
    // letters (63 bytes) another would make 66, and the stem ends at 63.
    if (stem.size() + bytes > kMostStemBytes) break;
    if (letter > 0) {
      stem.append(name.substr(at, letter));
    } else {
      // Each byte that is not part of a letter is judged alone, so broken UTF-8 gives one "_" a
      // byte. ".a/b" becomes "_a_b"; a dot further in stays.
      stem += IsPlainCharacter(name[at]) && !(stem.empty() && name[at] == '.') ? name[at] : '_';
    }
    at += bytes;
  }
  return stem.empty() ? "game" : stem;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

std::optional<std::string> WritePlayerScreenshot(const Image &image, const std::string &folder,
                                                 std::string_view stem, std::string_view stamp,
                                                 std::string *error) {
  if (folder.empty()) {
    *error = "no pictures folder (HOME is not set)";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // This decides rather than the error of create_directories, so a folder that is already there is
  // fine.
  if (!std::filesystem::is_directory(folder, ec)) {
    *error = "the folder " + folder + " cannot be made";
    return std::nullopt;
  }
  // Encoded before any file is opened, so a picture that fails here leaves no empty file behind.
  const std::optional<std::vector<uint8_t>> png = EncodePng(image);
  if (!png) {
    *error = "the picture cannot be encoded";
    return std::nullopt;
  }
  const std::string base = folder + "/" + std::string(stem) + "-" + std::string(stamp);
  for (int n = 1; n <= kMostSuffixes; ++n) {
    const std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
    // "x": made only when no file has the name, so an earlier screenshot is never replaced.
    std::FILE *file = std::fopen(path.c_str(), "wbx");
    if (!file) {
      // Only a taken name moves on to the next number; any other failure, such as a missing
      // permission, would repeat for each name and ends the search.
      if (std::filesystem::exists(path, ec)) continue;
      *error = path + " cannot be written";
      return std::nullopt;
    }
    const bool written = std::fwrite(png->data(), 1, png->size(), file) == png->size();
    // fclose stands first so that the file is closed even after a short write. It also flushes the
    // last buffered bytes, so a full disk may show only here.
    if (std::fclose(file) == 0 && written) return path;
    std::filesystem::remove(path, ec);
    *error = path + " could not be written whole (disk full?)";
    return std::nullopt;
  }
  *error = "every name for " + base + ".png is taken";
  return std::nullopt;
}

}  // namespace hotaru
