// The staff roll: the script's message lines become credit lines that rise from a fixed
// start height, fade in, drift up and fade out near the top, over backgrounds that
// cross-fade into each other. The roll's own timer paces the script: a step is allowed each
// time the timer passes the interval. ROLLMODE 0 fades everything out over 256 frames with
// the music, then the script goes on.

#include <algorithm>

#include "base/engine.h"
#include "graphics/scene.h"
#include "roll/roll.h"
#include "roll/roll_state.h"
#include "script/variables.h"
#include "sound/sound.h"
#include "text/fonts.h"
#include "text/shaped_glyphs.h"
#include "text/shown_text.h"

namespace hotaru {
namespace {

constexpr int kDefaultLineHeight = 40;
constexpr int kSpareSlots = 10;
constexpr int kStartY = 600;
constexpr int kFadeOutTop = 128;  // above this height a line fades with its distance to the top
constexpr int kFastSteps = 30;
constexpr int kClearedFlag = 999;
constexpr int kFullFactor = 256;
constexpr int kMusicFadeStep = 4;

void EmptyLine(Engine &e, RollLine &line) {
  FreeScreenPicture(e, line.picture);
  line.opacity = 0;
}

void EmptyBackdrops(Engine &e) {
  for (RollBackdrop &b : e.roll.backdrops) {
    FreeScreenPicture(e, b.picture);
    b.opacity = 0;
  }
}

void SubStep(Engine &e, int step) {
  RollState &r = e.roll;
  r.timer += step;
  for (RollLine &line : r.lines) {
    if (line.picture.graph < 0) continue;
    if (!r.paused) --line.y;
    if (line.opacity < 255) line.opacity = std::min(255, line.opacity + 2);
    if (line.y < kFadeOutTop) line.opacity = std::max(0, 2 * line.y);
    if (line.y < 1) EmptyLine(e, line);
  }
  RollBackdrop &in = r.backdrops[static_cast<size_t>(r.fadingIn)];
  RollBackdrop &out = r.backdrops[static_cast<size_t>(1 - r.fadingIn)];
  if (in.opacity < 255) {
    ++in.opacity;
    out.opacity = std::max(0, out.opacity - 1);
  }
  if (r.timer > r.interval) {
    r.runScript = true;
    r.timer = 0;
  }
}

}  // namespace

int RollStepSize(const Engine &e) {
  return 10000 / RefreshDivisor(e);
}

void StartRoll(Engine &e, int centreX, int interval, int lineHeight) {
  RollState &r = e.roll;
  for (RollLine &line : r.lines) EmptyLine(e, line);
  EmptyBackdrops(e);
  r.centreX = centreX;
  r.interval = 10 * interval;
  r.lineHeight = lineHeight > 0 ? lineHeight : kDefaultLineHeight;
  r.lines.assign(
      static_cast<size_t>(std::max(0, e.settings.GameHeight) / r.lineHeight + kSpareSlots),
      RollLine{});
  r.runScript = true;
  r.currentSlot = 0;
  r.fadingIn = 0;
  r.timer = 0;
  r.fast = false;
  r.paused = false;
  r.ending = 0;
  e.core.GameMode = GM_ROLL;
  GameState(e, S_STAFF_ROLL) = 1;
}

bool RunScriptBeside(const Engine &e) {
  return e.roll.runScript;
}

void AddRollLine(Engine &e, const ShownText &text) {
  RollState &r = e.roll;
  r.runScript = false;
  if (r.ending != 0 || r.lines.empty()) return;
  r.currentSlot = (r.currentSlot + 1) % static_cast<int>(r.lines.size());
  RollLine &line = r.lines[static_cast<size_t>(r.currentSlot)];
  EmptyLine(e, line);
  if (text.text.empty()) return;  // a gap in the roll
  const int size = e.fonts.size;
  const int width = (text.utf8 ? ShapedTextWidth(e, text.text, size - 2)
                               : static_cast<int>(text.text.size()) * size / 2) +
                    20;
  line.picture.softImage = e.platform.softImages.Make(width, r.lineHeight);
  const uint32_t colour = static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR)) | 0xFF000000u;
  DrawShownSized(e, text, 0, 0, colour, line.picture.softImage, size - 2);
  MakeScreenGraph(e, line.picture);
  line.x = r.centreX - width / 2;
  line.y = kStartY;
  line.opacity = 1;
}

void RollBackground(Engine &e, std::string_view name) {
  RollState &r = e.roll;
  r.fadingIn = 1 - r.fadingIn;
  RollBackdrop &b = r.backdrops[static_cast<size_t>(r.fadingIn)];
  FreeScreenPicture(e, b.picture);
  b.picture = LoadScreenPicture(e, name);
  MakeScreenGraph(e, b.picture);
  b.opacity = 0;
}

void RestoreRollGraphs(Engine &e) {
  for (RollLine &line : e.roll.lines) MakeScreenGraph(e, line.picture);
  for (RollBackdrop &b : e.roll.backdrops) MakeScreenGraph(e, b.picture);
}

void RollPause(Engine &e) {
  e.roll.paused = true;
}

void RollFrame(Engine &e) {
  RollState &r = e.roll;
  int steps = kFastSteps;
  if (!r.fast || r.ending != 0) {
    steps = 1 + e.core.CatchUpFrames;
    e.core.CatchUpFrames = 0;
  }
  const int step = RollStepSize(e);
  for (int i = 0; i < steps; ++i) SubStep(e, step);
  if (r.ending != 0) r.runScript = false;
}

void RollClick(Engine &e, int) {
  if (FlagE(e, kClearedFlag)) e.roll.fast = true;
}

void EndRoll(Engine &e) {
  RollState &r = e.roll;
  // The backgrounds are only drawn from here on: their graphs fade out, their soft images
  // are no longer needed.
  for (RollBackdrop &b : r.backdrops) {
    e.platform.softImages.Delete(b.picture.softImage);
    b.picture.softImage = -1;
  }
  for (RollLine &line : r.lines) EmptyLine(e, line);
  r.ending = 1;
  FadeOutBgm(e, kMusicFadeStep);
}

int RollFadeFactor(const Engine &e) {
  return e.roll.ending == 0 ? kFullFactor : std::max(0, kFullFactor - e.roll.ending);
}

void DrawRoll(Engine &e) {
  RollState &r = e.roll;
  const int f = RollFadeFactor(e);
  if (r.ending != 0) ++r.ending;
  for (size_t i = 0; i < r.backdrops.size(); ++i) {
    const RollBackdrop &b = r.backdrops[i];
    if (b.picture.graph < 0) continue;
    Renderer &renderer = e.platform.renderer;
    renderer.SetBlendAlpha(f * b.opacity / kFullFactor);
    renderer.Draw(e.core.letterboxX, e.core.letterboxY, b.picture.graph, i == 1);
  }
  for (const RollLine &line : r.lines)
    DrawScreenPicture(e, line.picture, line.x, line.y, f * line.opacity / kFullFactor);
  e.platform.renderer.SetBlendAlpha(255);
  if (f > 0) return;
  EmptyBackdrops(e);
  for (RollLine &line : r.lines) EmptyLine(e, line);
  ResetScene(e, 0);
  restoreGraphics(e, false);
  e.core.GameMode = GM_SCRIPT;
  GameState(e, S_STAFF_ROLL) = 0;
  r.ending = 0;
  e.core.WaitState = WS_RUN;
}

}  // namespace hotaru
