// The sixteen quick buttons of the message window: which one the pointer is over (and
// which the game allows now), their growth while hovered, and a click on one.

#include <algorithm>

#include "base/engine.h"
#include "text/message_window.h"
#include "text/text_config.h"
#include "text/window_drawing.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

constexpr int kGrowStep = 10;
constexpr int kShrinkStep = 5;

QuickButton &ButtonAt(Engine &e, int number) {
  return e.window.buttons[static_cast<size_t>(number - 1)];
}

// Where button positions count from: the screen, or the window.
void ButtonOrigin(const Engine &e, int &x, int &y) {
  x = y = 0;
  if (e.settings.B(config::kButtonsOnScreen) != 0) return;
  x = GameState(e, S_WINDOW_X);
  y = GameState(e, S_WINDOW_Y);
}

int ButtonX(const Engine &e, int number) {
  return e.settings.W(config::kButtonPositions + 4 * (number - 1));
}
int ButtonY(const Engine &e, int number) {
  return e.settings.W(config::kButtonPositions + 4 * (number - 1) + 2);
}

// Whether the game lets the player use the button now.
bool Usable(const Engine &e, int number) {
  const int saveControl = GameState(e, S_SAVE_CONTROL);
  switch (number) {
    case system_command::kSkip:
      return e.vars.G[PS_SKIP_MODE] != 0 || GameState(e, S_LINE_READ) != 0;
    case system_command::kQuickSave:
    case system_command::kSaveScreen:
      return saveControl != 2 && GameState(e, S_GAME_RUNNING) == 1;
    case system_command::kQuickLoad:
    case system_command::kLoadScreen:
      return saveControl == 0;
    default:
      return true;
  }
}

// Where button `number` lies on the screen; empty when it is absent or not usable now.
HotSpot ButtonSpot(const Engine &e, int number) {
  const QuickButton &b = e.window.buttons[static_cast<size_t>(number - 1)];
  if (b.state == kButtonAbsent || !Usable(e, number)) return {};
  int ox = 0, oy = 0;
  ButtonOrigin(e, ox, oy);
  const int left = ox + ButtonX(e, number), top = oy + ButtonY(e, number);
  return {left, top, left + b.pictures[0].width, top + b.pictures[0].height};
}

int HitButton(const Engine &e) {
  if (GameState(e, S_CLICK_LOCK) != 0) return 0;  // the game advances by itself
  for (int number = 1; number <= kQuickButtons; ++number)
    if (ButtonSpot(e, number).Holds(e.core.MouseX, e.core.MouseY)) return number;
  return 0;
}

}  // namespace

void updateQuickButtons(Engine &e) {
  const CoreState &c = e.core;
  WindowState &w = e.window;
  if (c.SystemScreen > SS_BACKLOG) return;
  for (QuickButton &b : w.buttons)
    if (b.state > kButtonNormal) b.state = kButtonNormal;
  if ((c.SkipMode || w.skipRequest) && ButtonAt(e, system_command::kSkip).state != kButtonAbsent)
    ButtonAt(e, system_command::kSkip).state = kButtonPressed;
  if (c.AutoMode && ButtonAt(e, system_command::kAuto).state != kButtonAbsent)
    ButtonAt(e, system_command::kAuto).state = kButtonPressed;
  w.hoveredButton = 0;
  if ((c.GameMode == GM_SCRIPT || c.GameMode == GM_CHOICE) && c.EffectState == 0)
    w.hoveredButton = HitButton(e);
  if (w.hoveredButton != 0) ButtonAt(e, w.hoveredButton).state = kButtonHover;
}

void QuickButtonSpots(const Engine &e, std::vector<HotSpot> &spots) {
  if (GameState(e, S_CLICK_LOCK) != 0 || GameState(e, S_WINDOW_SETTING) == 0) return;
  for (int number = 1; number <= kQuickButtons; ++number) spots.push_back(ButtonSpot(e, number));
}

int PressQuickButton(Engine &e) {
  const CoreState &c = e.core;
  WindowState &w = e.window;
  if (c.GameMode != GM_SCRIPT && c.GameMode != GM_CHOICE) return 0;
  if (c.EffectState == 1 || GameState(e, S_WINDOW_SETTING) == 0 || w.hoveredButton == 0) return 0;
  QuickButton &b = ButtonAt(e, w.hoveredButton);
  if (b.pictures[kButtonPressed].graph != -1) b.state = kButtonPressed;
  return w.hoveredButton;
}

void DrawQuickButtons(Engine &e) {
  WindowState &w = e.window;
  Renderer &r = e.platform.renderer;
  const int most = e.settings.B(config::kButtonGrowth);
  int ox = 0, oy = 0;
  ButtonOrigin(e, ox, oy);
  ox += e.core.letterboxX;
  oy += e.core.letterboxY;
  for (int number = 1; number <= kQuickButtons; ++number) {
    QuickButton &b = ButtonAt(e, number);
    if (b.state == kButtonAbsent) continue;
    if (most > 0)
      b.growth = number == w.hoveredButton ? std::min(most, b.growth + kGrowStep)
                                           : std::max(0, b.growth - kShrinkStep);
    const WindowPicture &normal = b.pictures[0];
    int graph = b.pictures[static_cast<size_t>(b.state)].graph;
    if (graph == -1) graph = normal.graph;
    const int x = ox + ButtonX(e, number), y = oy + ButtonY(e, number);
    if (b.growth == 0) {
      r.Draw(x, y, graph, true);
      continue;
    }
    const int cx = x + normal.width / 2, cy = y + normal.height / 2;
    const int a = normal.width * (b.growth + 100) / 200, h = normal.height * (b.growth + 100) / 200;
    r.DrawStretched(cx - a, cy - h, cx + a, cy + h, graph, true);
  }
}

bool QuickButtonsGrowing(const Engine &e) {
  const WindowState &w = e.window;
  const int most = e.settings.B(config::kButtonGrowth);
  // Sizes move on only while the window layer is drawn.
  if (most <= 0 || (GameState(e, S_WINDOW_SETTING) == 0 && w.fade.framesLeft == 0)) return false;
  for (int number = 1; number <= kQuickButtons; ++number) {
    const QuickButton &b = w.buttons[static_cast<size_t>(number - 1)];
    if (b.state == kButtonAbsent) continue;
    const int target = number == w.hoveredButton ? most : 0;
    if (b.growth != target) return true;
  }
  return false;
}

bool SkipRequested(const Engine &e) {
  return e.window.skipRequest;
}

}  // namespace hotaru
