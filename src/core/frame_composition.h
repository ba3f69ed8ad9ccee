#pragma once
// The whole screen: the composition of every frame, the graphs made again after they were
// all dropped, and the scene snapshot. The frame loop's layer owns them because they draw
// every subsystem; lower layers reach the last two through the engine's hooks.

namespace hotaru {

struct Engine;

// Draws the whole frame into the back buffer (making again only what differs from the last
// frame: see platform/renderer.h) and advances the shake, the zoom motion and the running
// transition by one frame (plus the frames the last one lost).
void composeFrame(Engine &e);

// restoreGraphics and takeSceneSnapshot (base/engine.h) as their hooks run them.
void RestoreEveryGraph(Engine &e, bool full);
void ComposeSceneSnapshot(Engine &e);

}  // namespace hotaru
