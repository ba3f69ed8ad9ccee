// The scene snapshot of the whole screen for save thumbnails and the save and load
// screens: the scene below the window, the window with the face, the open choice and the
// objects above, or the click map or the title instead.

#include "choices/choices.h"
#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "graphics/soft_image_ops.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

void BlendWindow(Engine &e, int handle) {
  SoftImages &images = e.platform.softImages;
  auto blend = [&](const SnapshotPicture &p) {
    blendSoftImage(images, handle, p.x, p.y, p.softImage);
  };
  const WindowSnapshotPictures window = WindowPicturesForSnapshot(e);
  if (GameState(e, S_WINDOW_SETTING) != 0) {
    blend(window.frame);
    blend(window.textLayer);
  }
  blend(window.nameBox);
  blend(window.nameText);
  SnapshotFace(e, handle);
}

}  // namespace

void ComposeSceneSnapshot(Engine &e) {
  SoftImages &images = e.platform.softImages;
  int &handle = e.graphics.snapshot;
  images.Delete(handle);
  handle = images.Make(e.settings.GameWidth, e.settings.GameHeight);
  ModeRow(e).snapshot(e, handle);
}

void SnapshotStory(Engine &e, int softImage) {
  SnapshotSceneBelowWindow(e, softImage);
  BlendWindow(e, softImage);
  SnapshotObjects(e, softImage, 2);
}

void SnapshotStoryWithChoice(Engine &e, int softImage) {
  SnapshotSceneBelowWindow(e, softImage);
  BlendWindow(e, softImage);
  BlendChoiceItems(e, softImage);
  SnapshotObjects(e, softImage, 2);
}

void SnapshotClickMap(Engine &e, int softImage) {
  blendSoftImage(e.platform.softImages, softImage, 0, 0, ClickMapPicture(e));
  SnapshotObjects(e, softImage, 1);
  SnapshotObjects(e, softImage, 2);
}

}  // namespace hotaru
