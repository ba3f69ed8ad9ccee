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
// Empties the picture cache when a scene is replaced wholesale (flag: always 0).
void ResetScene(Engine &e, int flag);
// After every graph was dropped: the scene's graphs are forgotten, the sprite, part and
// overlay caches emptied and the objects given their pictures again.
void DropSceneGraphs(Engine &e);
// The background, sprites and overlay picture shown again by name, without a transition.
void ShowSceneAgain(Engine &e);
// The character and background definitions "_sprset" and "_bgset" expanded into the lists
// of GRA entries, and the lists of entry names the viewer shows.
void expandDefinitions(Engine &e);
// How far the shake moves the scene, the sprites and the face in this frame.
struct ScreenOffset {
  int x = 0;
  int y = 0;
};
ScreenOffset ShakeOffset(const Engine &e);
// The objects of drawing layer 1, 2 or 3 in index order, each with its alpha, at the
// frame's origin and shake offset; the blend alpha is 255 afterwards. Click maps draw
// theirs with it.
void DrawObjectLayer(Engine &e, int layer);
// The scene's parts of the snapshot, blended into the soft image `handle` without origin,
// shake, motion, alpha or zoom: the background, the overlay picture, the objects of layer 1
// and the sprites (what lies below the window); the objects of one layer; the face.
void SnapshotSceneBelowWindow(Engine &e, int handle);
void SnapshotObjects(Engine &e, int handle, int layer);
void SnapshotFace(Engine &e, int handle);
// The running transition ends: no effect, the captured frame deleted, speed S11 back to 0.
void EndTransitionNow(Engine &e);
// A movie in progress stops; its graph and extracted file are deleted.
void StopMovie(Engine &e);
// The movie owns the whole screen while it plays; it is still drawn (harmlessly failing) in
// the frame in which it ended and was deleted.
void DrawMovie(Engine &e);
// Whether the movie shown in the movie graph still plays.
bool IsMoviePlaying(Engine &e);
// Ends the background zoom and removes every character, object and the face.
void ClearSceneForScript(Engine &e);
// The sprite caches are emptied and the sprites take their pictures again: the layout
// sprites shown again by name (without a transition); in character mode each named slot's
// picture, with its place, alpha and zoom kept.
void ShowSpritesAgain(Engine &e);
// After a saved game was loaded: the caller has put back the names of the background, the
// overlay picture, the sprite slots, the objects and the face, the sprite count and bank S.
// The background and overlay are set again by name, layout sprites shown again, every named
// character placed again where CHAR put it (a slot without a name becomes empty), and every
// named object gets its picture again. The face follows the message window: the caller
// shows it again by name (ShowFace) afterwards.
void PlaceSceneAfterLoad(Engine &e);

// The script's picture commands. An effect is the transition that follows the change:
// 0 capture only, 4 instant, 1-24 animated, above 127 a cross-fade of (effect - 127) x 100 ms.

// BG, GRA (sprites cleared first when shown) and BGKEEP (sprites kept).
void ShowBackground(Engine &e, std::string_view name, int effect, bool keepSprites);
// SPR: the names of the layout slots in order; "-" keeps a slot's picture, "" empties it.
void ShowSprites(Engine &e, int effect, std::span<const std::string> names);
void ClearSprites(Engine &e, int effect);  // CLRS, CLRB
// OVR: "" or "OFF" removes the overlay.
void ShowOverlay(Engine &e, std::string_view name, int effect);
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
// SHAKE: type 1 horizontal, 2 vertical, 3 both at random; the screen shakes `steps` times
// (three frames each) with the amplitude in pixels, fading out.
void StartShake(Engine &e, int type, int amplitude, int steps);
// ANIM: plays a movie over the screen; false when it cannot be opened.
bool PlayMovie(Engine &e, std::string_view name);

}  // namespace hotaru
