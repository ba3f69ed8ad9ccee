#pragma once
// The player's stored settings, kept the way a registry keeps them (key, section, named
// value) in an INI file: one "[KEY\SECTION]" block per section, values as text.
// Texts are Shift-JIS in the engine and UTF-8 in the file, so the file can be edited by hand.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hotaru {

class Registry {
 public:
  // An empty path keeps the values in memory only.
  explicit Registry(std::string filePath = {});

  std::optional<std::string> ReadText(std::string_view key, std::string_view section,
                                      std::string_view name) const;
  // The fallback answers for a missing value and for one that does not start with a number.
  int ReadInt(std::string_view key, std::string_view section, std::string_view name,
              int fallback) const;
  // Writes go to the file at once; false when the file could not be written.
  bool WriteText(std::string_view key, std::string_view section, std::string_view name,
                 std::string_view value);
  bool WriteInt(std::string_view key, std::string_view section, std::string_view name, int value);
  // Every name = value of a section given by its whole name ("gamepad" for "[gamepad]"),
  // sorted by name; nullopt when the file has no such section.
  std::optional<std::vector<std::pair<std::string, std::string>>> SectionEntries(
      std::string_view name) const;

  const std::string &FilePath() const { return filePath_; }

 private:
  using Section = std::map<std::string, std::string>;
  void Load();
  bool Save() const;
  static std::string SectionName(std::string_view key, std::string_view section);

  std::string filePath_;
  std::map<std::string, Section> sections_;  // Shift-JIS names and values
};

}  // namespace hotaru
