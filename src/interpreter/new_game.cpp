#include "interpreter/new_game.h"

#include <algorithm>

#include "base/config_table.h"
#include "base/engine.h"
#include "resources/archives.h"
#include "script/contexts.h"
#include "script/variables.h"
#include "system/config_screen.h"
#include "system/screen_mode.h"
#include "text/backlog.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

// Text colours used when the configuration file leaves the first one black: white,
// light grey, then white and yellow in turn.
constexpr uint32_t kBuiltInTextColours[8] = {0xFFFFFFFF, 0xFFC0C0C0, 0xFFFFFFFF, 0xFFFFFF00,
                                             0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFF00};

void FillTextColours(Engine &e) {
  for (int i = 0; i < 8; ++i)
    GameState(e, S_TEXT_COLOUR + i) =
        static_cast<int32_t>(e.settings.textColours[static_cast<size_t>(i)] | 0xFF000000u);
  if (static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR)) == 0xFF000000u)
    for (int i = 0; i < 8; ++i)
      GameState(e, S_TEXT_COLOUR + i) = static_cast<int32_t>(kBuiltInTextColours[i]);
}

// The x positions of one to five characters side by side: start(n) = 0, 1, 3, 6, 10.
void FillSpriteLayout(Engine &e) {
  if (e.settings.B(ConfigOffset("characters", "layout_mode")) != 0) {
    for (int i = 0; i < 15; ++i)
      GameState(e, S_SPRITE_LAYOUT_X + i) = e.settings.SpriteLayoutX[static_cast<size_t>(i)];
    return;
  }
  const int h = e.settings.GameWidth / 2;
  const bool narrow = e.settings.GameWidth == 800;
  const int a = narrow ? 150 : 200, b = narrow ? 250 : 320, c = narrow ? 250 : 450;
  const int d = narrow ? 100 : 150, bigB = narrow ? 300 : 500, bigC = narrow ? 150 : 250;
  const int layout[15] = {h,     h - a, h + a,    h - b,    h, h + b,    h - c,   h - d,
                          h + d, h + c, h - bigB, h - bigC, h, h + bigC, h + bigB};
  for (int i = 0; i < 15; ++i) GameState(e, S_SPRITE_LAYOUT_X + i) = layout[i];
}

void FillWindowLayout(Engine &e) {
  // Window x, y, text x, y, text width, height, characters a line, lines, font size, line
  // height, name box x, y: the order of the layout entries S184-S195.
  static constexpr int kOffsets[12] = {ConfigOffset("message_window", "x"),
                                       ConfigOffset("message_window", "y"),
                                       ConfigOffset("message_window", "text_x"),
                                       ConfigOffset("message_window", "text_y"),
                                       ConfigOffset("message_window", "text_width"),
                                       ConfigOffset("message_window", "text_height"),
                                       ConfigOffset("message_window", "chars_per_line"),
                                       ConfigOffset("message_window", "lines_per_page"),
                                       ConfigOffset("message_window", "pitch_x"),
                                       ConfigOffset("message_window", "pitch_y"),
                                       ConfigOffset("name_box", "plate_x"),
                                       ConfigOffset("name_box", "plate_y")};
  for (int i = 0; i < 12; ++i) GameState(e, S_WINDOW_X + i) = e.settings.W(kOffsets[i]);
  // Bank S is cleared, so the mode reads 0 and is not built again: the grid must already be
  // the one building mode 0 gives.
  SetNormalTextGrid(e);
}

}  // namespace

void NewGameState(Engine &e) {
  VariableBanks &v = e.vars;
  v.V.fill(0);
  std::fill_n(v.B.begin(), kBankBSaved, uint8_t{0});
  v.F.reset();
  v.D.fill(0);
  v.R.fill(0);
  v.S.fill(0);
  v.L.fill(0);
  ClearSceneTitle(e);

  GameState(e, S_NAMES_CHANGED) = e.settings.namesChanged ? 1 : 0;
  for (int i = 1; i < 10; ++i)
    GameState(e, S_APPEND_PRESENT + i) = AppendArchivePresent(e, i) ? 1 : 0;
  FillTextColours(e);
  GameState(e, 7) = 1;  // set on every new game; scripts may test it
  FillSpriteLayout(e);
  FillWindowLayout(e);
  ReadRefreshRate(e);
  for (int g = 0; g < 4; ++g)
    WriteVar(e, e.settings.Wu(ConfigOffset("option_groups", "variable_0") + 34 * g),
             v.G[static_cast<size_t>(PS_OPTION + g)]);
  SetMessageSpeedLevel(e, TextSpeedClass(e));
  ClearBacklog(e);
}

}  // namespace hotaru
