#pragma once
// The scene: pictures, backgrounds, sprites, objects, the face, transitions and movies,
// and the composition of every frame.

namespace hotaru {

struct Engine;

void ResetGraphicSlots(Engine &e);  // every graph, soft-image and movie slot to none
void EmptyPictureCache(Engine &e);
void restoreGraphics(Engine &e, bool full);
void expandDefinitions(Engine &e);
void composeFrame(Engine &e);
// A transition in progress ends at once (the player cut it short).
void EndTransitionNow(Engine &e);
// A movie in progress stops; its graph and extracted file are deleted.
void StopMovie(Engine &e);
// Ends the background zoom and removes every character, object and the face.
void ClearSceneForScript(Engine &e);

}  // namespace hotaru
