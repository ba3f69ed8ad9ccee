// Operations of the graphics subsystem that are not built yet. The frame is composed as
// an empty black screen.

#include <string>

#include "core/diagnostics.h"
#include "core/engine.h"
#include "graphics/scene.h"

namespace hotaru {

void ResetGraphicSlots(Engine &) {}
void restoreGraphics(Engine &e, bool) { ReportPending(e, "restoreGraphics"); }
void expandDefinitions(Engine &e) { ReportPending(e, "expandDefinitions"); }

void composeFrame(Engine &e) {
  e.platform.renderer.Clear();
  e.platform.renderer.SetBlendAlpha(255);
  e.core.CatchUpFrames = 0;
}

ScreenOffset ShakeOffset(const Engine &) { return {}; }

void EndTransitionNow(Engine &e) { ReportPending(e, "EndTransitionNow"); }
void StopMovie(Engine &e) { ReportPending(e, "StopMovie"); }
void ClearSceneForScript(Engine &e) { ReportPending(e, "ClearSceneForScript"); }

void ShowBackground(Engine &e, std::string_view name, int effect, bool keepSprites) {
  ReportPending(
      e, "ShowBackground",
      PendingText(name) + ", " + PendingValues({effect}) + (keepSprites ? ", sprites kept" : ""));
}
void ShowSprites(Engine &e, int effect, std::span<const std::string> names) {
  std::string details = PendingValues({effect});
  for (const std::string &name : names) details += ", " + PendingText(name);
  ReportPending(e, "ShowSprites", details);
}
void ClearSprites(Engine &e, int effect) {
  ReportPending(e, "ClearSprites", PendingValues({effect}));
}
void ShowOverlay(Engine &e, std::string_view name, int effect) {
  ReportPending(e, "ShowOverlay", PendingText(name) + ", " + PendingValues({effect}));
}
void ShowFace(Engine &e, std::string_view name, int effect) {
  ReportPending(e, "ShowFace", PendingText(name) + ", " + PendingValues({effect}));
}
void ZoomBackground(Engine &e, int zoom, int timeMs, int x, int y) {
  ReportPending(e, "ZoomBackground", PendingValues({zoom, timeMs, x, y}));
}
void ScrollPicture(Engine &e, std::string_view name, int direction, int speed) {
  ReportPending(e, "ScrollPicture", PendingText(name) + ", " + PendingValues({direction, speed}));
}
void ShowCharacter(Engine &e, int slot, std::string_view name, int x, int y) {
  ReportPending(e, "ShowCharacter",
                PendingValues({slot}) + ", " + PendingText(name) + ", " + PendingValues({x, y}));
}
void DeleteCharacter(Engine &e, int slot) {
  ReportPending(e, "DeleteCharacter", PendingValues({slot}));
}
void PlaceSprite(Engine &e, int slot, int x, int y, int third) {
  ReportPending(e, "PlaceSprite", PendingValues({slot, x, y, third}));
}
void SetSpriteAlpha(Engine &e, int slot, int alpha) {
  ReportPending(e, "SetSpriteAlpha", PendingValues({slot, alpha}));
}
void ZoomSprite(Engine &e, int slot, int percent) {
  ReportPending(e, "ZoomSprite", PendingValues({slot, percent}));
}
void MoveSprite(Engine &e, int kind, int slot, int timeMs, int x, int y) {
  ReportPending(e, "MoveSprite", PendingValues({kind, slot, timeMs, x, y}));
}
void BringSprites(Engine &e, int speed, std::span<const int> zooms256) {
  std::string details = PendingValues({speed});
  for (int zoom : zooms256) details += ", " + std::to_string(zoom);
  ReportPending(e, "BringSprites", details);
}
void SetObject(Engine &e, int object, std::string_view name, int x, int y, int fifth) {
  ReportPending(
      e, "SetObject",
      PendingValues({object}) + ", " + PendingText(name) + ", " + PendingValues({x, y, fifth}));
}
void DeleteObject(Engine &e, int object) {
  ReportPending(e, "DeleteObject", PendingValues({object}));
}
void MoveObject(Engine &e, int kind, int object, int timeMs, int x, int y, int fourth) {
  ReportPending(e, "MoveObject", PendingValues({kind, object, timeMs, x, y, fourth}));
}

void SetRulePicture(Engine &e, std::string_view name) {
  ReportPending(e, "SetRulePicture", PendingText(name));
}
void MakeRulePattern(Engine &e, int pattern) {
  ReportPending(e, "MakeRulePattern", PendingValues({pattern}));
}
void startTransition(Engine &e, int effect) {
  ReportPending(e, "startTransition", PendingValues({effect}));
}
void RuleFade(Engine &e, int timeMs, std::string_view name) {
  ReportPending(e, "RuleFade", PendingValues({timeMs}) + ", " + PendingText(name));
}
void StartShake(Engine &e, int type, int amplitude, int steps) {
  ReportPending(e, "StartShake", PendingValues({type, amplitude, steps}));
}
bool PlayMovie(Engine &e, std::string_view name) {
  ReportPending(e, "PlayMovie", PendingText(name));
  return false;
}

}  // namespace hotaru
