#pragma once
// The face picture beside the message window: it stands on the window and may narrow the
// text, so the message window's layer shows it; the scene keeps its records.

#include <string_view>

namespace hotaru {

struct Engine;

// FACE: the face picture or GRA entry ("" removes it), then the transition of the effect.
void ShowFace(Engine &e, std::string_view name, int effect);

}  // namespace hotaru
