#include "core/load_settings.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/config_table.h"
#include "base/diagnostics.h"
#include "base/engine.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

constexpr const char *kConfigFileName = "_CONFIG.KTD";

// Screen sizes of the presets 0-3; 4 and above take the size from the file.

// Where each run of configuration-screen rectangles lies in the file: `count` rectangles
// of four words from `offset`, numbered from `first`.
struct RectRun {
  int offset, first, count;
};
constexpr RectRun kPlainRectRuns[] = {{ConfigOffset("config_screen", "rect_0"), 0, 32},
                                      {ConfigOffset("config_screen", "rect_82"), 82, 7},
                                      {ConfigOffset("config_screen", "rect_64"), 64, 7},
                                      {ConfigOffset("config_screen", "rect_73"), 73, 9}};

ConfigRect ReadRect(const EngineSettings &s, int offset) {
  return {s.W(offset), s.W(offset + 2), s.W(offset + 4), s.W(offset + 6), false};
}

bool AllPositive(const ConfigRect &r) {
  return r.left > 0 && r.top > 0 && r.right > 0 && r.bottom > 0;
}

// A speaker's rectangle counts only with a key; the key is kept only with a valid rectangle.
void SetSpeaker(EngineSettings &s, int slot, int rectIndex, const std::string &key,
                ConfigRect rect) {
  rect.valid = AllPositive(rect) && !key.empty();
  s.configRects[static_cast<size_t>(rectIndex)] = rect;
  s.VoiceCharacterKey[static_cast<size_t>(slot)] = rect.valid ? UpperAscii(key) : std::string();
}

void BuildConfigRects(EngineSettings &s) {
  s.configRects.fill(ConfigRect{});
  for (const RectRun &run : kPlainRectRuns) {
    for (int i = 0; i < run.count; ++i) {
      ConfigRect r = ReadRect(s, run.offset + 8 * i);
      r.valid = AllPositive(r);
      s.configRects[static_cast<size_t>(run.first + i)] = r;
    }
  }
  ConfigRect r71 = ReadRect(s, ConfigOffset("config_screen", "rect_71")),
             r72 = ReadRect(s, ConfigOffset("config_screen", "rect_72"));
  r71.valid = r72.valid = true;
  s.configRects[71] = r71;
  s.configRects[72] = r72;

  for (int g = 0; g < 4; ++g) {
    int base = ConfigOffset("option_groups", "variable_0") + 34 * g;
    bool groupSet = s.W(base) != 0;
    for (int j = 0; j < 4; ++j) {
      ConfigRect r = ReadRect(s, base + 2 + 8 * j);
      r.valid = groupSet && AllPositive(r);
      s.configRects[static_cast<size_t>(48 + 4 * g + j)] = r;
    }
  }

  for (int i = 0; i < 16; ++i) {
    int base = ConfigOffset("speakers", "key_0") + 12 * i;
    SetSpeaker(s, i, 32 + i, s.S(base, 4), ReadRect(s, base + 4));
  }

  if (s.B(ConfigOffset("large_speakers", "present")) != 0) {
    int width = s.W(ConfigOffset("large_speakers", "rect_width")),
        height = s.W(ConfigOffset("large_speakers", "rect_height"));
    int dx = s.W(ConfigOffset("large_speakers", "second_x")),
        dy = s.W(ConfigOffset("large_speakers", "second_y"));
    int width2 = s.B(ConfigOffset("large_speakers", "second_width")),
        height2 = s.B(ConfigOffset("large_speakers", "second_height"));
    bool hasSecond = s.B(ConfigOffset("large_speakers", "second_x")) != 0;
    for (int i = 0; i < 32; ++i) {
      int base = ConfigOffset("large_speakers", "key_0") + 8 * i;
      int x = s.W(base + 4), y = s.W(base + 6);
      SetSpeaker(s, i, 100 + i, s.S(base, 4), {x, y, x + width, y + height, false});
      if (hasSecond)
        s.configRects[static_cast<size_t>(132 + i)] = {x + dx, y + dy, x + dx + width2,
                                                       y + dy + height2, true};
    }
  }
}

void BuildDerivedTables(EngineSettings &s) {
  BuildConfigRects(s);
  for (int i = 0; i < 32; ++i)
    s.BgmLoopStartMs[static_cast<size_t>(i)] = s.Wu(ConfigOffset("sound", "loop_start_ms") + 2 * i);
  for (int i = 0; i < 16; ++i) {
    int v = s.B(ConfigOffset("speakers", "volume_0") + i);
    s.VoiceCharacterVolume[static_cast<size_t>(i)] = v == 0 ? 256 : v;
  }
  for (int i = 0; i < 8; ++i)
    s.textColours[static_cast<size_t>(i)] = s.D(ConfigOffset("text", "colour_0") + 4 * i);
  for (int i = 0; i < 15; ++i) {
    int v = s.W(ConfigOffset("characters", "layout_x") + 2 * i);
    s.SpriteLayoutX[static_cast<size_t>(i)] =
        s.B(ConfigOffset("characters", "layout_mode")) == 1 ? v * s.GameWidth / 100 : v;
  }
  s.verticalBaseLine = s.B(ConfigOffset("characters", "base_line")) * s.GameHeight / 100;
  s.saveColumns = s.B(ConfigOffset("save_screen", "columns")) == 0
                      ? 2
                      : s.B(ConfigOffset("save_screen", "columns"));
  s.saveRows =
      s.B(ConfigOffset("save_screen", "rows")) == 0 ? 5 : s.B(ConfigOffset("save_screen", "rows"));
}

void ReadScreenSize(Engine &e) {
  EngineSettings &s = e.settings;
  s.screenPreset = s.B(ConfigOffset("screen", "preset"));
  const int width = s.W(ConfigOffset("screen", "width"));
  const int height = s.W(ConfigOffset("screen", "height"));
  // A damaged or careless file must not open a window of no size.
  const std::optional<ScreenSize> size = PresetScreenSize(s.screenPreset, width, height);
  if (!size)
    Trace(e, "_CONFIG.KTD: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is unusable; using 640x480");
  s.GameWidth = size ? size->width : 640;
  s.GameHeight = size ? size->height : 480;
}

void ReadRegistry(Engine &e) {
  EngineSettings &s = e.settings;
  Registry &reg = e.platform.registry;
  auto &ps = e.vars.G;
  const std::string key = s.GameRegistryKey();
  const std::string &section = s.registrySectionName;

  s.CDDir = reg.ReadText(key, section, "CDDir").value_or("");
  s.ScreenMode = reg.ReadInt(key, section, "CFG_SCR", s.B(ConfigOffset("defaults", "screen_mode")));
  ps[PS_SOUND_IN_BACKGROUND] = reg.ReadInt(key, section, "SOUND_GLOBAL",
                                           s.B(ConfigOffset("defaults", "sound_in_background")));
  s.fullScreenWidth = reg.ReadInt(key, section, "FS_X", 0);
  s.fullScreenHeight = reg.ReadInt(key, section, "FS_Y", 0);
  ps[PS_RIGHT_CLICK] = s.B(ConfigOffset("defaults", "right_click"));
  ps[PS_CLICK_KEEPS_VOICE] = s.B(ConfigOffset("defaults", "click_keeps_voice"));
  ps[PS_READ_TEXT_COLOUR] = s.B(ConfigOffset("defaults", "read_text_colour"));
  ps[PS_SKIP_AFTER_CHOICE] = s.B(ConfigOffset("defaults", "skip_after_choice"));
  ps[PS_WHEEL_OPENS_BACKLOG] = s.B(ConfigOffset("defaults", "wheel_opens_backlog"));
  s.fontPrimitive = reg.ReadInt(key, section, "FONT_PRIMITIVE", 0);

  s.namesChanged = false;
  for (int i = 0; i < 4; ++i) {
    std::string value = "NAME" + std::to_string(i + 1);
    s.playerNames[static_cast<size_t>(i)] =
        reg.ReadText(key, section, value).value_or(s.defaultPlayerNames[static_cast<size_t>(i)]);
    if (s.playerNames[static_cast<size_t>(i)] != s.defaultPlayerNames[static_cast<size_t>(i)])
      s.namesChanged = true;
  }
  GameState(e, S_NAMES_CHANGED) = s.namesChanged ? 1 : 0;

  s.fontName = reg.ReadText(key, section, "FONT_NAME").value_or("");
  s.fontAdjust = reg.ReadInt(key, section, "FONT_ADJ", 0);
  ps[PS_FONT_ADJUST] = s.fontAdjust;
}

}  // namespace

bool LoadSettings(Engine &e) {
  EngineSettings &s = e.settings;
  Registry &reg = e.platform.registry;
  FileSystem &files = e.platform.files;

  std::string gameSetDir =
      reg.ReadText(kEngineRegistryKey, kEngineRegistrySection, "GAME_SET_DIR").value_or("");
  if (!gameSetDir.empty() && !files.ChangeDir(gameSetDir))
    TraceSjis(e, "GAME_SET_DIR " + gameSetDir + " does not exist; staying in the game folder");

  std::optional<std::vector<uint8_t>> file = files.ReadAll(kConfigFileName);
  if (!file) {
    Trace(e, std::string(kConfigFileName) + " not found in " + files.CurrentDir());
    return false;
  }
  s.config.fill(0);
  std::copy_n(file->begin(), std::min<size_t>(file->size(), kConfigFileSize), s.config.begin());

  s.productKeyName = s.S(ConfigOffset("game", "product_key"), 64);
  s.windowTitle = s.S(ConfigOffset("game", "title"), 64);
  s.registryKeyName = s.S(ConfigOffset("game", "registry_key"), 32);
  s.registrySectionName = s.S(ConfigOffset("game", "registry_section"), 32);
  for (int i = 0; i < 4; ++i) {
    std::string name = s.S(ConfigOffset("player_names", "name_1") + 16 * i, 16);
    s.playerNames[static_cast<size_t>(i)] = name;
    s.defaultPlayerNames[static_cast<size_t>(i)] = name;
  }
  ReadScreenSize(e);
  s.ResizePolicy = s.B(ConfigOffset("screen", "resize_policy"));
  BuildDerivedTables(s);

  if (s.registryKeyName.empty()) s.registryKeyName = s.productKeyName;
  if (s.registrySectionName.empty()) s.registrySectionName = s.windowTitle;
  ReadRegistry(e);

  int base = s.B(ConfigOffset("font", "size"));
  if (s.fontAdjust == 1) {
    s.messageFontSize = base + 2;
  } else if (s.fontAdjust == 2) {
    s.messageFontSize = base - 2;
  } else {
    s.messageFontSize = base;  // an unknown adjustment reads as none
  }

  auto &ps = e.vars.G;
  ps[PS_WINDOW_OPACITY] = s.B(ConfigOffset("defaults", "window_opacity"));
  ps[PS_WINDOW_RED] = s.B(ConfigOffset("defaults", "window_red"));
  ps[PS_WINDOW_GREEN] = s.B(ConfigOffset("defaults", "window_green"));
  ps[PS_WINDOW_BLUE] = s.B(ConfigOffset("defaults", "window_blue"));
  ps[PS_AUTO_SPEED] = s.B(ConfigOffset("defaults", "auto_speed")) == 0
                          ? 127
                          : s.B(ConfigOffset("defaults", "auto_speed"));
  ps[PS_TEXT_SPEED] = s.B(ConfigOffset("defaults", "text_speed")) == 0
                          ? 100
                          : s.B(ConfigOffset("defaults", "text_speed"));
  ps[PS_SKIP_MODE] = s.B(ConfigOffset("defaults", "skip_mode"));
  return true;
}

}  // namespace hotaru
