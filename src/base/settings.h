#pragma once
// EngineSettings: the configuration file "_CONFIG.KTD" as read, the tables derived from
// it, and the registry values of the player. Other subsystems read configuration fields
// by their offset in the file, named in the field table (config_table.h):
// settings.W(ConfigOffset("message_window", "pitch_x")) is the character pitch. The file's
// bytes are kept whole.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hotaru {

struct Engine;

inline constexpr int kConfigFileSize = 4096;
inline constexpr int kConfigRectCount = 200;

// The logical screen of a configuration: presets 0-3 are 640x480, 800x600, 1024x768 and
// 1280x720; from preset 4 on the file's own width and height, when they are usable
// (64-8192 pixels), else nothing.
struct ScreenSize {
  int width = 0, height = 0;
};
std::optional<ScreenSize> PresetScreenSize(int preset, int width, int height);

struct ConfigRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool valid = false;
};

struct EngineSettings {
  std::array<uint8_t, kConfigFileSize> config{};  // zero past the end of a short file

  // Fields of the file, widened to 32 bits.
  int W(int offset) const;   // signed 16-bit
  int Wu(int offset) const;  // unsigned 16-bit
  int B(int offset) const;   // unsigned byte
  int Bs(int offset) const;  // signed byte
  uint32_t D(int offset) const;
  std::string S(int offset, int size) const;

  // Texts (Shift-JIS).
  std::string productKeyName;
  std::string windowTitle;
  std::string registryKeyName;  // the game's key is "Software\" + this
  std::string registrySectionName;
  std::array<std::string, 4> playerNames;
  std::array<std::string, 4> defaultPlayerNames;
  std::string fontName;  // FONT_NAME; empty: the default chosen at start-up
  std::string CDDir;
  // The language asked for on the command line (--lang), which outranks the registry's
  // LANGUAGE; empty: the registry decides.
  std::optional<std::string> languageOption;
  std::vector<std::string> languages;  // of the translations found at start-up

  int GameWidth = 640;
  int GameHeight = 480;
  int screenPreset = 0;
  int ScreenMode = 0;
  int ResizePolicy = 0;
  int fullScreenWidth = 0;   // FS_X
  int fullScreenHeight = 0;  // FS_Y
  int fontPrimitive = 0;     // FONT_PRIMITIVE
  int fontAdjust = 0;        // FONT_ADJ
  bool namesChanged = false;
  int messageFontSize = 0;

  // Derived tables.
  std::array<int, 32> BgmLoopStartMs{};
  std::array<ConfigRect, kConfigRectCount> configRects{};
  std::array<std::string, 32> VoiceCharacterKey;
  std::array<int, 16> VoiceCharacterVolume{};  // 256 = unity
  std::array<uint32_t, 8> textColours{};
  std::array<int, 15> SpriteLayoutX{};
  int verticalBaseLine = 0;  // offset 554 in pixels of GameHeight
  int saveColumns = 2;
  int saveRows = 5;

  // The registry key and section of the game ("Software\" + key name).
  std::string GameRegistryKey() const { return "Software\\" + registryKeyName; }
};

// The registry key and section of the engine itself.
inline constexpr const char *kEngineRegistryKey = "Software\\Lumenbrook";
inline constexpr const char *kEngineRegistrySection = "KOTO";

}  // namespace hotaru
