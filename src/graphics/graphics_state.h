#pragma once
// The scene's records: decoded pictures and their caches, the background with overlays and
// zoom, the overlay picture, sprites and characters, picture objects, the face, the shake,
// the transition and its rule image, and the scene snapshot.
//
// Values that scripts can read and that go into a saved game live in bank S instead of
// here (see variable_banks.h): the background zoom S150-S161, SpriteLayoutY S55-S69,
// SpriteLayoutX S70-S84, the motion values of sprite slots 0-4 S95-S109, and the picture
// objects' records S200-S455 (eight values per object).

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace hotaru {

// ---- Pictures (decoded once, shared by every layer) ----

inline constexpr int kPictureCacheEntries = 50;
inline constexpr int kPictureCacheBudgetKb = 40000;
inline constexpr int kPictureCacheSmallBudgetKb = 20000;

struct CachedPicture {
  std::string name;
  int softImage = -1;  // owned by the cache
  int sizeKb = 0;
  int width = 0;
  int height = 0;
};

struct PictureCache {
  std::array<CachedPicture, kPictureCacheEntries> entries;
  int count = 0;
  int insertPosition = 0;
  int totalKb = 0;
  int lastColourFilter = 0;  // S15 at the last look-up
};

// A slot of an age cache: a graph kept while its picture keeps being used.
struct AgedPicture {
  std::string name;
  int graph = -1;
  int softImage = -1;  // the picture cache's image
  int width = 0;
  int height = 0;
  int x = 0;  // offsets from a picture line (overlays, parts)
  int y = 0;
  int age = 0;  // 0: free
};

// ---- Background ----

inline constexpr int kBgOverlaySlots = 5;
inline constexpr int kMaxBgOverlays = 4;
inline constexpr int kZoomSources = 4;

struct BackgroundLayer {
  std::string name;  // saved
  int graph = -1;
  int softImage = -1;        // the cache's image or the colour image
  int colourSoftImage = -1;  // owned; -1 none
  int width = 0;
  int height = 0;
  int overlayCount = 0;
  // Indices into the overlay cache; the first overlayCount are valid (an overlay whose
  // picture does not load is left out).
  std::array<int, kMaxBgOverlays> overlaySlots{};
  std::array<AgedPicture, kBgOverlaySlots> overlayCache;

  // Overlay i of those in use (0 up to overlayCount), or nullptr when i or its slot is out
  // of range.
  const AgedPicture *OverlayInUse(int i) const {
    if (i < 0 || i >= std::min(overlayCount, kMaxBgOverlays)) return nullptr;
    const int slot = overlaySlots[static_cast<size_t>(i)];
    if (slot < 0 || slot >= kBgOverlaySlots) return nullptr;
    return &overlayCache[static_cast<size_t>(slot)];
  }
};

struct ZoomSource {
  int softImage = -1;  // owned copy
  std::string name;
  int width = 0;
  int height = 0;
};

// The zoom's numbers are in bank S; these are its pictures.
struct BgZoomPictures {
  int softImage = -1;  // the background with its overlays flattened
  int graph = -1;
  std::array<ZoomSource, kZoomSources> sources;
  int nextSource = 0;
};

struct OverlayPicture {
  std::string name;  // saved
  int graph = -1;
  int colourSoftImage = -1;  // owned when the name is a colour
};

// ---- Sprites, characters, objects, face ----

inline constexpr int kLayoutSprites = 5;
inline constexpr int kSpriteSlots = 40;
inline constexpr int kSpriteLayers = 7;
inline constexpr int kSpritePictureSlots = 40;
inline constexpr int kPartPictureSlots = 40;
inline constexpr int kSceneObjects = 32;

struct SpriteSlot {
  std::string name;  // saved
  int layers = 0;    // 0 empty, 1 base only, n base and n - 1 parts
  // [0] sprite cache, [1..6] part cache; a part that is left out or did not load is -1.
  std::array<int, 8> layerIndex{-1, -1, -1, -1, -1, -1, -1, -1};
  int x = 0;
  int y = 0;
  int alpha = 255;  // character mode
  int zoom = 0;     // percent, 0 unscaled (character mode)
  int halfWidth = 0;
  int anchorX = 0;
  int verticalOffset = 0;
  int centreY = 0;
  int width = 0;
  int height = 0;
  int extraX = 0;
  int extraY = 0;
};

struct SceneObjectPictures {
  std::string name;  // saved
  int graph = -1;
  int softImage = -1;  // the cache's image
};

struct FacePicture {
  std::string name;  // saved
  int graph = -1;
  int secondGraph = -1;
  int shown = 0;  // 0 hidden, else the number of picture lines used
  int x = 0;
  int y = 0;
  int secondX = 0;  // the second layer stands at (x + secondX, y + secondY)
  int secondY = 0;
  int width = 0;  // kept only when the face narrows the text, else 0
  int softImage = -1;
  int secondSoftImage = -1;
  int alpha = 255;
};

// ---- Composition and transitions ----

struct ShakeState {
  int type = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both at random
  int amplitude = 0;
  int stepsLeft = 0;
  int subCounter = 0;
  int totalSteps = 0;
  // This frame's offset, added to the background, sprites, face and objects (0 outside
  // the scene's frames).
  int offsetX = 0;
  int offsetY = 0;
};

struct TransitionState {
  int effect = 0;  // 0 none
  int counter = 0;
  int duration = 0;  // effects 126 and 127
  int captureGraph = -1;
  int ruleSoftImage = -1;  // 8-bit with a grey palette
  int ruleGraph = -1;
  std::string ruleName;  // saved
};

struct GraphicsState {
  PictureCache pictures;
  BackgroundLayer background;
  BgZoomPictures zoom;
  OverlayPicture overlay;
  int spriteCount = 0;  // 0 none, 1-5 layout sprites, -1 character mode
  std::array<SpriteSlot, kSpriteSlots> sprites;
  std::array<AgedPicture, kSpritePictureSlots> spritePictures;
  std::array<AgedPicture, kPartPictureSlots> partPictures;
  std::array<SceneObjectPictures, kSceneObjects> objects;
  FacePicture face;
  ShakeState shake;
  TransitionState transition;
  int movieGraph = -1;
  int snapshot = -1;  // soft image of the scene for save thumbnails and screens
  // Composite pictures named by "#" entries: the expanded definition texts.
  std::vector<std::string> spriteGraList;
  std::vector<std::string> bgGraList;
  std::vector<std::string> spriteEntryNames;
  std::vector<std::string> bgEntryNames;
};

}  // namespace hotaru
