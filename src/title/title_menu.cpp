// The title menu: three picture buttons on black with a row of marks under each, one mark
// per time the button was chosen. The third button opens once the first two have each been
// chosen five times. A click flashes the mark being earned while the menu fades out over
// 48 frames, then the script goes on after its MAP and reads the choice in V204.

#include <algorithm>
#include <array>

#include "base/engine.h"
#include "graphics/scene.h"
#include "graphics/soft_image_ops.h"
#include "title/title.h"
#include "title/title_state.h"

namespace hotaru {
namespace {

constexpr int kUnlockedVar = 200;  // V200: the third button is open
constexpr int kCountVar = 200;     // V201-V203: how often each button was chosen
constexpr int kChoiceVar = 204;    // V204: the button chosen last
constexpr int kChoicesToUnlock = 5;
constexpr int kMarksDrawn = 10;
constexpr int kMarkPitch = 32;
constexpr int kFadeStep = 8;
constexpr int kFadeEnd = 384;  // the opacity is kFadeEnd - counter, so the fade starts at 129
constexpr int kFlashBit = 32;

struct Point {
  int x, y;
};
constexpr std::array<Point, 3> kButtonAt = {{{212, 100}, {644, 100}, {428, 388}}};
constexpr std::array<Point, 3> kRowStart = {{{267, 343}, {700, 343}, {483, 631}}};
// The pointer areas, bounds excluded.
constexpr int kButtonWidth = 425;
constexpr int kButtonHeight = 233;

int16_t &V(Engine &e, int i) {
  return e.vars.V[static_cast<size_t>(i)];
}

// The fifth and ninth marks of the first two rows stand out.
bool Milestone(int row, int mark) {
  return (mark == 4 || mark == 8) && row != 3;
}

void DrawIntoBase(Engine &e, std::string_view name, int x, int y) {
  SoftImages &images = e.platform.softImages;
  ScreenPicture button = LoadScreenPicture(e, name);
  blendSoftImage(images, e.title.menu.base.softImage, x, y, button.softImage);
  FreeScreenPicture(e, button);
}

void MakeGraphs(Engine &e) {
  TitleMenu &m = e.title.menu;
  MakeScreenGraph(e, m.base);
  for (ScreenPicture &p : m.overlays) MakeScreenGraph(e, p);
}

}  // namespace

bool InTitleButton(int button, int x, int y) {
  const Point at = kButtonAt[static_cast<size_t>(button - 1)];
  return x > at.x - 1 && x < at.x - 1 + kButtonWidth && y > at.y - 1 &&
         y < at.y - 1 + kButtonHeight;
}

void TitleSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const TitleMenu &m = e.title.menu;
  if (m.closingCounter != 0) return;
  for (int b = 1; b <= 3; ++b) {
    if (b == 3 && e.vars.V[static_cast<size_t>(kUnlockedVar)] != 1) break;
    const Point at = kButtonAt[static_cast<size_t>(b - 1)];
    spots.push_back({at.x, at.y, at.x - 1 + kButtonWidth, at.y - 1 + kButtonHeight});
  }
}

void OpenTitle(Engine &e, std::string_view) {
  TitleMenu &m = e.title.menu;
  ResetScene(e, 0);
  startTransition(e, 2);
  ShowBackground(e, "S000", -1, false);
  GameState(e, S_WINDOW_SETTING) = 0;
  if (V(e, kCountVar + 1) >= kChoicesToUnlock && V(e, kCountVar + 2) >= kChoicesToUnlock)
    V(e, kUnlockedVar) = 1;
  const bool unlocked = V(e, kUnlockedVar) == 1;

  FreeTitlePictures(e);
  m.base = LoadScreenPicture(e, "sys_cs_base");
  DrawIntoBase(e, "sys_cs_a1", kButtonAt[0].x, kButtonAt[0].y);
  DrawIntoBase(e, "sys_cs_b1", kButtonAt[1].x, kButtonAt[1].y);
  DrawIntoBase(e, unlocked ? "sys_cs_c1" : "sys_cs_c3", kButtonAt[2].x, kButtonAt[2].y);
  constexpr std::array<std::string_view, kTitleOverlays> kOverlayNames = {
      "sys_cs_a2", "sys_cs_b2", "sys_cs_c2", "sys_cs_d1", "sys_cs_d2", "sys_cs_e1", "sys_cs_e2"};
  for (size_t i = 0; i < kOverlayNames.size(); ++i)
    m.overlays[i] = LoadScreenPicture(e, kOverlayNames[i]);

  SoftImages &images = e.platform.softImages;
  for (int row = 1; row <= 3; ++row) {
    const int marks = std::min<int>(V(e, kCountVar + row), kMarksDrawn);
    const Point start = kRowStart[static_cast<size_t>(row - 1)];
    for (int i = 0; i < marks; ++i) {
      const ScreenPicture &mark = m.overlays[Milestone(row, i) ? kTitleMilestoneMark : kTitleMark];
      blendSoftImage(images, m.base.softImage, start.x + kMarkPitch * i, start.y, mark.softImage);
    }
  }
  MakeGraphs(e);
  m.highlighted = 0;
  m.chosen = 0;
  m.closingCounter = 0;
  m.open = true;
  e.core.GameMode = GM_TITLE;
}

void TitleHover(Engine &e) {
  TitleMenu &m = e.title.menu;
  if (m.closingCounter != 0) return;
  m.highlighted = 0;
  for (int b = 1; b <= 3; ++b) {
    if (b == 3 && V(e, kUnlockedVar) != 1) break;
    if (InTitleButton(b, e.core.MouseX, e.core.MouseY)) {
      m.highlighted = b;
      break;
    }
  }
}

void TitleClick(Engine &e, int) {
  TitleMenu &m = e.title.menu;
  if (m.highlighted == 0 || m.closingCounter != 0) return;
  m.chosen = m.highlighted;
  V(e, kChoiceVar) = static_cast<int16_t>(m.chosen);
  m.closingCounter = 1;
}

int TitleOpacity(int closingCounter) {
  if (closingCounter == 0) return 255;
  return std::clamp(kFadeEnd - closingCounter, 0, 255);
}

void DrawTitle(Engine &e) {
  TitleMenu &m = e.title.menu;
  if (!m.open) return;
  if (m.closingCounter != 0) m.closingCounter += kFadeStep;
  const int alpha = TitleOpacity(m.closingCounter);
  DrawScreenPicture(e, m.base, 0, 0, alpha);
  if (m.highlighted != 0) {
    const Point at = kButtonAt[static_cast<size_t>(m.highlighted - 1)];
    DrawScreenPicture(e, m.overlays[static_cast<size_t>(m.highlighted - 1)], at.x, at.y, alpha);
  }
  if (m.closingCounter != 0 && (m.closingCounter & kFlashBit) != 0) {
    const int b = m.chosen;
    const int i = V(e, kCountVar + b);
    const Point start = kRowStart[static_cast<size_t>(b - 1)];
    DrawScreenPicture(e, m.overlays[Milestone(b, i) ? kTitleMilestoneFlash : kTitleMarkFlash],
                      start.x + kMarkPitch * i, start.y, alpha);
  }
  if (m.closingCounter >= kFadeEnd) CloseTitle(e);
}

void CloseTitle(Engine &e) {
  TitleMenu &m = e.title.menu;
  FreeTitlePictures(e);
  // Leaving without a choice (a dropped script, back to the title) counts nothing: V200 is
  // the unlock flag, not a count.
  if (m.chosen != 0 && V(e, kCountVar + m.chosen) < INT16_MAX) ++V(e, kCountVar + m.chosen);
  m.open = false;
  m.highlighted = 0;
  m.chosen = 0;
  m.closingCounter = 0;
  e.core.GameMode = GM_SCRIPT;
}

void FreeTitlePictures(Engine &e) {
  TitleMenu &m = e.title.menu;
  FreeScreenPicture(e, m.base);
  for (ScreenPicture &p : m.overlays) FreeScreenPicture(e, p);
}

void RestoreTitleGraphs(Engine &e) {
  if (e.title.menu.open) MakeGraphs(e);
}

void BuildTitleSnapshot(Engine &e, int softImage) {
  blendSoftImage(e.platform.softImages, softImage, 0, 0, e.title.menu.base.softImage);
}

}  // namespace hotaru
