#include "authoring/game_template.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "authoring/sample_pictures.h"
#include "platform/encoding.h"

namespace hotaru {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// The registry key: letters and digits of the folder's name, upper-cased; "NEWGAME" when
// it has none.
std::string ProductKey(std::string_view folderName) {
  std::string key;
  for (char c : folderName) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') key += c;
    if (key.size() == 32) break;
  }
  return key.empty() ? "NEWGAME" : key;
}

// The window's title: the folder's name, or the registry key when the name is not a text
// that fits the title's 64 bytes of Shift-JIS.
std::string Title(std::string_view folderName) {
  std::optional<std::string> sjis = Utf8ToSjis(folderName);
  const bool control = std::any_of(folderName.begin(), folderName.end(),
                                   [](char c) { return static_cast<uint8_t>(c) < 0x20; });
  if (!sjis || sjis->empty() || sjis->size() > 64 || control) return ProductKey(folderName);
  return std::string(folderName);
}

// A text as an INI value in quotes.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string ConfigIni(std::string_view folderName) {
  return "; The configuration of the game. \"hotaru-tool build\" turns it into _CONFIG.KTD;\n"
         "; \"hotaru-tool config dump GAME/_CONFIG.KTD\" lists every key with what it does, and\n"
         "; docs/config.md explains them. A key left out is 0.\n"
         "\n"
         "[sources]\n"
         "; the scripts are UTF-8 text (the tools convert them to the engine's Shift-JIS)\n"
         "encoding = utf-8\n"
         "\n"
         "[game]\n"
         "; the registry key (where the player's settings are kept) and the window's title\n"
         "product_key = " +
         Quoted(ProductKey(folderName)) +
         "\n"
         "title = " +
         Quoted(Title(folderName)) +
         "\n"
         "\n"
         "[screen]\n"
         "; 1280 x 720\n"
         "preset = 3\n"
         "\n"
         "[font]\n"
         "; a gothic font, 24 pixels\n"
         "kind = 1\n"
         "size = 24\n"
         "\n"
         "[text]\n"
         "; a line \"【name】\" names who speaks the lines after it\n"
         "name_bracket_mode = 1\n"
         "\n"
         "[message_window]\n"
         "; the picture sys_tw (pictures/sys_tw.png, 1200 x 200) at (40, 500)\n"
         "x = 40\n"
         "y = 500\n"
         "fallback_width = 1200\n"
         "fallback_height = 200\n"
         "; the text area inside it, the characters' pitch, and how many fit\n"
         "text_x = 40\n"
         "text_y = 36\n"
         "text_width = 1120\n"
         "text_height = 150\n"
         "pitch_x = 26\n"
         "pitch_y = 36\n"
         "chars_per_line = 42\n"
         "lines_per_page = 4\n"
         "\n"
         "[name_box]\n"
         "; the speaker's name, above the window's top left corner\n"
         "plate_x = 24\n"
         "plate_y = -44\n"
         "width = 240\n"
         "height = 40\n"
         "text_x = 16\n"
         "text_y = 8\n"
         "\n"
         "[defaults]\n"
         "; the player's settings on the first start\n"
         "window_opacity = 255\n"
         "master_volume = 255\n"
         "music_volume = 255\n"
         "voice_volume = 255\n"
         "effect_volume = 255\n"
         "loop_volume = 255\n"
         "text_speed = 160\n"
         "auto_speed = 150\n";
}

constexpr const char *kDefinitions =
    "// Definitions every script shares: \"#NAME value\" on each line after this first one.\n";

constexpr const char *kFirstScript =
    "// The first script the engine runs. A line starting with @ is a command, ! sets a\n"
    "// variable, : is a label, 【name】 says who speaks, and every other line is text on the\n"
    "// page. Message text shows full-width characters only (Japanese, or letters such as Ｗ):\n"
    "// half-width letters are not shown, and \"hotaru-tool lint\" warns about them.\n"
    "// An ordinary game runs from here on: the player may save.\n"
    "!S1=1\n"
    "@BG BG01,4\n"
    "@WIN_OPEN 200\n"
    ":top\n"
    "【Hotaru】\n"
    "ようこそ！　Ｗｅｌｃｏｍｅ　ｔｏ　ｙｏｕｒ　ｎｅｗ　ｇａｍｅ．\n"
    "【Hotaru】\n"
    "Ｅｄｉｔ　ｓｃｒｉｐｔｓ／＿ｓｔａｒｔ．Ｓ，　ｔｈｅｎ　ｂｕｉｌｄ．\n"
    "@SELECT\n"
    "{\n"
    "<Ａｇａｉｎ\n"
    "@GO top\n"
    "<Ｑｕｉｔ\n"
    "@EXITGAME\n"
    "}\n"
    "@GO top\n";

// A panel: a vertical gradient between two colours inside a border of a lighter one.
Image Panel(int width, int height, uint32_t top, uint32_t bottom, uint32_t edge) {
  Image image = Image::Make32(width, height);
  auto channel = [](uint32_t c, int shift) { return static_cast<int>(c >> shift & 255); };
  for (int y = 0; y < height; ++y) {
    uint32_t argb = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      int v = channel(top, shift) + (channel(bottom, shift) - channel(top, shift)) * y / height;
      argb |= static_cast<uint32_t>(v) << shift;
    }
    for (int x = 0; x < width; ++x) {
      const bool border = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
      image.SetPixel(x, y, border ? edge : argb);
    }
  }
  return image;
}

}  // namespace

GameTemplate MakeGameTemplate(std::string_view folderName) {
  GameTemplate t;
  t.texts.push_back({"config.ini", ConfigIni(folderName)});
  t.texts.push_back({"scripts/_DEF.S", kDefinitions});
  t.texts.push_back({"scripts/_start.S", kFirstScript});
  t.pictures.push_back(
      {"pictures/BG01.png", MakeBackgroundPicture(kScreenWidth, kScreenHeight, 1)});
  t.pictures.push_back(
      {"pictures/sys_tw.png", Panel(1200, 200, 0xD0182040, 0xE0080C20, 0xFFB0C0E0)});
  t.pictures.push_back({"pictures/sys_np.png", Panel(240, 40, 0xE0302850, 0xE0181430, 0xFFB0C0E0)});
  t.pictures.push_back(
      {"pictures/sys_sel.png", Panel(600, 52, 0xD0203070, 0xD0101838, 0xFFB0C0E0)});
  t.pictures.push_back(
      {"pictures/sys_sel2.png", Panel(600, 52, 0xE0506AC0, 0xE0283870, 0xFFFFF0B0)});
  return t;
}

}  // namespace hotaru
