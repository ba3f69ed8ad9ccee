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

// The scene of the story modes with the message window, and with the open choice over it,
// as much of them as the open system screen leaves beneath it (their rows' draw entries).
bool DrawStory(Engine &e);
bool DrawStoryWithChoice(Engine &e);

// restoreGraphics and takeSceneSnapshot (base/engine.h) as their hooks run them.
void RestoreEveryGraph(Engine &e, bool full);
void ComposeSceneSnapshot(Engine &e);

// The script mode's graphs after a full restore: the scene and the face shown again by name.
void ShowStoryAgain(Engine &e);
// The snapshots of the modes' rows: the scene below the window, the window with the face,
// (the open choice's items,) the objects above; or the open click map with its objects.
void SnapshotStory(Engine &e, int softImage);
void SnapshotStoryWithChoice(Engine &e, int softImage);
void SnapshotClickMap(Engine &e, int softImage);

}  // namespace hotaru
