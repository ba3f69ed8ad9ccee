/*
 * Text grid sizes, text colours and the face's share of the text width, read afresh from bank S,
 * the settings and the graphics state at each call.
 */
#include "text/text_config.h"

#include <algorithm>

#include "base/engine.h"
#include "graphics/graphics_state.h"

namespace hotaru {

int32_t GridLayout(const Engine &e, int index) {
  constexpr int32_t kLargest = 4096;
  return std::clamp(GameState(e, index), -kLargest, kLargest);
}

uint32_t TextColour(const Engine &e, int index) {
  return static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR + index));
}

int FaceTextOffset(const Engine &e) {
  const FacePicture &face = e.graphics.face;
  // With no face shown the answer is 0 even when the setting is on.
  return e.settings.B(config::kFaceNarrowsText) != 0 && face.shown != 0 ? face.width : 0;
}

}  // namespace hotaru
