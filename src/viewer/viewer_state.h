#pragma once
// The records of the viewer: the open page, the picture item on show, the scene being
// replayed and the character viewer.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "graphics/screen_picture.h"
#include "script/script_limits.h"
#include "script/script_state.h"
#include "script/view_definition.h"

namespace hotaru {

struct ViewerRect {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool Given() const { return left >= 0; }
  bool Holds(int x, int y) const {
    return Given() && x >= left && x < right && y >= top && y < bottom;
  }
};

struct ViewerPoint {
  int x = -1, y = -1;
  bool Given() const { return x >= 0; }
};

enum ItemState : int { kItemEmpty = 0, kItemLocked = 1, kItemPartly = 2, kItemOpen = 3 };

struct ViewerItem {
  int state = kItemEmpty;
  int unlocked = 0;
  int total = 0;
  std::string line;  // the item line as written
  std::string thumbnail;
  std::string caption;
  std::string scene;
  int flag = -1;        // scene pages: the flag of bank E that opens the scene
  int resumeField = 0;  // "LOOP" pages: where showing the item stopped
};

struct ViewerSet {
  std::array<std::string, 3> pictures;                // base, over, extra ("" none)
  std::array<ViewerItem, kMaxViewerItems + 1> items;  // 1-50
};

// Hotspot ids, in the order the pointer finds them.
enum ViewerHotspot : int {
  kHotItemFirst = 1,
  kHotItemLast = 50,
  kHotNext = 51,
  kHotPrev = 52,
  kHotExit = 53,
  kHotPause = 54,
  kHotPlay = 55,
  kHotHide = 56,
  kHotPageTab = 60,    // 60-69: page tabs M0-M9
  kHotSetTab = 70,     // 70-109: set tabs P1-P40
  kHotSelector = 110,  // 110-117: the character viewer's arrows
  kHotspots = 118,
};

enum PageType : int {
  kPicturePage = 0,
  kScenePage = 1,
  kOpenItemPage = 2,
  kMusicPage = 3,
  kCharacterPage = 4,
};

inline constexpr int kGrowFrames = 16;

// A picture item on show, field by field.
struct PictureOnShow {
  bool active = false;
  int item = 0;
  int field = 0;  // the next picture field to take
  int pan = 0;
  int size = 0;
  ScreenPicture picture;
  int width = 0, height = 0;
  int x = 0, y = 0;  // panning: where the picture lies
  int panEndX = 0, panEndY = 0;
  bool panMoving = false;        // the first click started the pan; the next jumps to its end
  int zoom1000 = 1000;           // size modes: the scale in thousandths
  int centreX = 0, centreY = 0;  // the picture's point drawn at the screen's centre
  int growFrame = 0;             // 1-16 while the first picture grows out of its thumbnail
};

inline constexpr int kCharacterRows = 4;
inline constexpr int kMaxCharacters = 40;
inline constexpr int kMaxCharacterBackgrounds = 30;
inline constexpr int kMaxBodiesOrFaces = 30;

struct LabelledKey {
  std::string label;
  std::string key;
};

struct CharacterEntry {
  LabelledKey chara;
  std::vector<LabelledKey> bodies;
  std::vector<LabelledKey> faces;
};

struct CharViewer {
  std::vector<CharacterEntry> characters;
  std::vector<LabelledKey> backgrounds;
  int leftX = 0, labelX = 0, rightX = 0, arrowWidth = 0;
  int firstRowY = 0, rowHeight = 0;
  int character = 0, body = 0, face = 0, background = 0;
  std::array<ScreenPicture, kCharacterRows> labels;
  // "charview_left", "_item", "_right", "_hide", "_back", then each one's "_on" look.
  std::array<ScreenPicture, 10> pictures;
  bool hidden = false;
};

// Where the scene replay came from, to go back to when it ends.
struct ReplayReturn {
  std::string script;
  uint32_t offset = 0;
  int blockDepth = 0;
  int callDepth = 0;
  std::array<CallEntry, kCallStackDepth> callStack;
};

struct ViewerState {
  bool open = false;
  int page = 0;
  int type = kPicturePage;
  bool thumbnailFirst = false;  // the header names page pictures
  std::array<std::string, 3> headerPictures;
  std::string plate, plate2;
  int music = 0;
  int thumbWidth = 0, thumbHeight = 0;
  std::array<ViewerPoint, kMaxViewerItems + 1> itemAt;
  std::array<ViewerRect, 6> buttons;  // NEXT, PREV, EXIT, PAUSE, PLAY, HIDE
  ViewerRect caption;
  std::string digitStrip;
  ViewerPoint countAt, totalAt;
  bool loop = false;
  int fadeType = 0;
  std::array<ViewerRect, 10> pageTabs;
  std::array<ViewerRect, kMaxViewerSets> setTabs;
  std::vector<ViewerSet> sets;
  int currentSet = 0;
  std::map<int, int> lastSetOfPage;
  int unlockedTotal = 0, total = 0;

  ScreenPicture base, over, extra, digits, captionImage;
  int hovered = 0;
  std::array<int, kHotspots> highlight{};  // 0-16
  bool hidden = false;
  int frameCounter = 0;
  int musicTrack = 0;  // the music page's track last chosen
  PictureOnShow show;
  CharViewer chara;

  bool replaying = false;
  int replayPage = 0;
  ReplayReturn replayReturn;
};

}  // namespace hotaru
