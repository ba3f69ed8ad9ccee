#pragma once
// The background zoom's pictures: the zoom picture (the background with its overlays
// flattened into one picture) and the sources that a background shown during a zoom is
// taken from. Its numbers live in bank S (S150-S161).

#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

struct Engine;

inline constexpr int kZoomOff = 0;
inline constexpr int kZoomRequested = 1;
inline constexpr int kZoomActive = 2;
inline constexpr int kZoomEnding = 3;

// The zoom ends: state 0, zoom, frames and centre 0, its pictures and sources freed.
void EndZoom(Engine &e);
void FreeZoomSources(Engine &e);

// A background shown while the zoom is active replaces the zoom picture: the base picture
// (taken from the sources by name, or loaded into the next source in turn) with the further
// picture lines of a GRA entry blended over it. false when the base cannot be loaded.
bool ReplaceZoomPicture(Engine &e, const std::string &base, const std::vector<std::string> &lines);

// The background just shown becomes the zoom's picture: the base picture loaded afresh (the
// colour image copied for a colour), its overlays blended over it. A requested or active
// zoom becomes active; an ending one ends.
void StartZoomOnBackground(Engine &e, std::string_view base, bool colour);

}  // namespace hotaru
