#pragma once
// The scene: pictures, backgrounds, sprites, objects, the face, transitions and movies,
// and the composition of every frame.

#include <span>
#include <string>
#include <string_view>

namespace hotaru {

struct Engine;

void ResetGraphicSlots(Engine &e);  // every graph, soft-image and movie slot to none
void EmptyPictureCache(Engine &e);
void restoreGraphics(Engine &e, bool full);
void expandDefinitions(Engine &e);
void composeFrame(Engine &e);
// How far the shake moves the scene, the sprites and the face in this frame.
struct ScreenOffset {
  int x = 0;
  int y = 0;
};
ScreenOffset ShakeOffset(const Engine &e);
// A transition in progress ends at once (the player cut it short).
void EndTransitionNow(Engine &e);
// A movie in progress stops; its graph and extracted file are deleted.
void StopMovie(Engine &e);
// Ends the background zoom and removes every character, object and the face.
void ClearSceneForScript(Engine &e);

// The script's picture commands. An effect is the transition that follows the change:
// 0 capture only, 4 instant, 1-24 animated, above 127 a cross-fade of (effect - 127) x 100 ms.

// BG, GRA (sprites cleared first when shown) and BGKEEP (sprites kept).
void ShowBackground(Engine &e, std::string_view name, int effect, bool keepSprites);
// SPR: the names of the layout slots in order; "-" keeps a slot's picture, "" empties it.
void ShowSprites(Engine &e, int effect, std::span<const std::string> names);
void ClearSprites(Engine &e, int effect);  // CLRS, CLRB
// OVR: "" or "OFF" removes the overlay.
void ShowOverlay(Engine &e, std::string_view name, int effect);
void ShowFace(Engine &e, std::string_view name, int effect);
void ZoomBackground(Engine &e, int zoom, int timeMs, int x, int y);              // BGZOOM
void ScrollPicture(Engine &e, std::string_view name, int direction, int speed);  // SCROLL
// CHAR and DEL_CHAR (slot 255: every character).
void ShowCharacter(Engine &e, int slot, std::string_view name, int x, int y);
void DeleteCharacter(Engine &e, int slot);
// POS_SPR (the third value is not used), TRANS_SPR, ZOOM_SPR.
void PlaceSprite(Engine &e, int slot, int x, int y, int third);
void SetSpriteAlpha(Engine &e, int slot, int alpha);
void ZoomSprite(Engine &e, int slot, int percent);
// IN_SPR (kind 0), OUT_SPR (1), MOV_SPR (2): a blocking motion of a layout sprite.
void MoveSprite(Engine &e, int kind, int slot, int timeMs, int x, int y);
// BRING: the approach speed and the zoom of the layout sprites from slot 0 on.
void BringSprites(Engine &e, int speed, std::span<const int> zooms256);
// OBJ_SET (the fifth value is not used) and OBJ_DEL (object 255: every object).
void SetObject(Engine &e, int object, std::string_view name, int x, int y, int fifth);
void DeleteObject(Engine &e, int object);
// OBJ_IN (kind 0), OBJ_OUT (1), OBJ_MOV (2): a blocking motion of an object.
void MoveObject(Engine &e, int kind, int object, int timeMs, int x, int y, int fourth);

// Transitions. MASK: the rule picture of the next rule effects ("" none).
void SetRulePicture(Engine &e, std::string_view name);
void MakeRulePattern(Engine &e, int pattern);                 // MAKE_MASK 0-9
void startTransition(Engine &e, int effect);                  // UPDATE
void RuleFade(Engine &e, int timeMs, std::string_view name);  // MFADE
// SHAKE: the screen shakes `steps` times with the amplitude in pixels.
void StartShake(Engine &e, int type, int amplitude, int steps);
// ANIM: plays a movie over the screen; false when it cannot be opened.
bool PlayMovie(Engine &e, std::string_view name);

}  // namespace hotaru
