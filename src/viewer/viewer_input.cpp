// The viewer's pointer: which hotspot lies under it, and what a click on each one does.

#include <algorithm>

#include "base/engine.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "text/fonts.h"
#include "viewer/viewer.h"
#include "viewer/viewer_internal.h"

namespace hotaru {
namespace {

// Turns the pointer's position and clicks into viewer actions by way of hotspot ids. ViewerHover
// finds the id under the mouse and stores it in v.hovered; ViewerClick acts on that stored id
// without testing the position again, so the hover must be up to date before a click is handled.
// HotspotRect is the one place that maps an id to its rectangle, and hit testing, the spot list
// and the drawing of lit parts rely on it. A hidden page and a picture on show take the click
// before any hotspot does.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kStreamPlaying = 1;
constexpr int kStreamPaused = 2;
constexpr uint32_t kCaptionColour = 0xFFFFFFFF;

const ViewerItem &Item(const ViewerState &v, int n) {
  return v.sets[static_cast<size_t>(v.currentSet)].items[static_cast<size_t>(n)];
}

void WriteCaption(Engine &e, int hovered) {
  ViewerState &v = e.viewer;
  SoftImages &images = e.platform.softImages;
  // The old text is wiped first, so moving off the items leaves an empty caption. The graph is
  // remade last because it has to show the finished image.
  images.Fill(v.captionImage.softImage, 0, 0, 0, 0);
  if (hovered >= kHotItemFirst && hovered <= kHotItemLast)
    drawTextCentred(e, Item(v, hovered).caption, kCaptionColour, e.fonts.size,
                    v.captionImage.softImage, 0);
  MakeScreenGraph(e, v.captionImage);
}

// The highest item number the music page places: its last track.
int LastTrack(const ViewerState &v) {
  for (int n = kMaxViewerItems; n >= 1; --n)
    if (v.itemAt[static_cast<size_t>(n)].Given()) return n;
  return 1;
}

// The track is remembered apart from the sound state, so stopping the music does not lose the
// place that next, previous and play go on from.
void PlayTrack(Engine &e, int track) {
  e.viewer.musicTrack = track;
  PlayBgm(e, track);
}

void MusicButton(Engine &e, int id) {
  ViewerState &v = e.viewer;
  const int state = e.sound.stream.musicState;
  const int last = LastTrack(v);
  switch (id) {
    case kHotNext:
      // Wraps at both ends: with 12 as the last track, next goes from 12 to 1 and previous from 1
      // to 12. With no track remembered, next starts at 1 and previous at the last.
      PlayTrack(e, v.musicTrack >= last || v.musicTrack < 1 ? 1 : v.musicTrack + 1);
      break;
    case kHotPrev:
      PlayTrack(e, v.musicTrack <= 1 ? last : v.musicTrack - 1);
      break;
    case kHotExit:
      PlayBgm(e, 0);
      LeaveViewer(e);
      break;
    case kHotPause:
      if (state == kStreamPlaying)
        PauseStreamBgm(e);
      else if (state == kStreamPaused)
        ResumeStreamBgm(e);
      break;
    case kHotPlay:
      // Play works as a switch: it stops music that is playing, resumes paused music, and
      // otherwise starts the remembered track, or track 1 if there is none.
      if (state == kStreamPlaying) {
        PlayBgm(e, 0);
      } else if (state == kStreamPaused) {
        ResumeStreamBgm(e);
      } else {
        PlayTrack(e, v.musicTrack >= 1 ? v.musicTrack : 1);
      }
      break;
    default:
      break;
  }
}

void PageButton(Engine &e, int id) {
  ViewerState &v = e.viewer;
  const int sets = static_cast<int>(v.sets.size());
  switch (id) {
    case kHotNext:
      v.currentSet = (v.currentSet + 1) % sets;
      BuildViewerSet(e);
      break;
    case kHotPrev:
      // Adding the set count before the remainder keeps the result from going negative: from set 0
      // of 3 it gives 2.
      v.currentSet = (v.currentSet + sets - 1) % sets;
      BuildViewerSet(e);
      break;
    case kHotExit:
      LeaveViewer(e);
      break;
    case kHotHide:
      v.hidden = true;
      break;
    default:
      break;
  }
}

void ClickItem(Engine &e, int n) {
  ViewerState &v = e.viewer;
  switch (v.type) {
    case kPicturePage:
      StartPictureItem(e, n);
      break;
    case kScenePage:
      if (Item(v, n).state == kItemOpen) ReplayScene(e, n);
      break;
    case kMusicPage:
      PlayTrack(e, n);
      break;
    default:
      break;  // always-open items only light up
  }
}

}  // namespace

ViewerRect HotspotRect(const Engine &e, int id) {
  const ViewerState &v = e.viewer;
  if (id >= kHotItemFirst && id <= kHotItemLast) {
    const ViewerPoint at = v.itemAt[static_cast<size_t>(id)];
    if (!at.Given()) return {};
    return {at.x, at.y, at.x + v.thumbWidth, at.y + v.thumbHeight};
  }
  if (id >= kHotNext && id <= kHotHide) return v.buttons[static_cast<size_t>(id - kHotNext)];
  if (id >= kHotPageTab && id < kHotPageTab + 10)
    return v.pageTabs[static_cast<size_t>(id - kHotPageTab)];
  if (id >= kHotSetTab && id < kHotSetTab + kMaxViewerSets)
    return v.setTabs[static_cast<size_t>(id - kHotSetTab)];
  if (id >= kHotSelector && id < kHotspots) return CharSelectorRect(e, id);
  return {};
}

int ViewerHitTest(const Engine &e, int x, int y) {
  const ViewerState &v = e.viewer;
  if (v.sets.empty()) return 0;
  // Items come before buttons and lower ids before higher ones, which settles overlaps. Empty and
  // locked items are passed over, so they neither light up nor take clicks.
  for (int id = kHotItemFirst; id <= kHotItemLast; ++id)
    if (Item(v, id).state >= kItemPartly && HotspotRect(e, id).Holds(x, y)) return id;
  for (int id = kHotNext; id < kHotspots; ++id) {
    if (id >= kHotSelector && v.type != kCharacterPage) break;
    if (HotspotRect(e, id).Holds(x, y)) return id;
  }
  return 0;
}

void ViewerSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const ViewerState &v = e.viewer;
  if (!v.open || v.sets.empty() || v.hidden || v.chara.hidden || v.show.active) return;
  auto add = [&](int id) {
    const ViewerRect r = HotspotRect(e, id);
    if (r.Given()) spots.push_back({r.left, r.top, r.right, r.bottom});
  };
  for (int id = kHotItemFirst; id <= kHotItemLast; ++id)
    if (Item(v, id).state >= kItemPartly) add(id);
  for (int id = kHotNext; id < kHotspots; ++id) {
    if (id >= kHotSelector && v.type != kCharacterPage) break;
    add(id);
  }
}

void ViewerHover(Engine &e) {
  ViewerState &v = e.viewer;
  if (!v.open) return;
  const int hovered = ViewerHitTest(e, e.core.MouseX, e.core.MouseY);
  // The new id is compared with the stored one before that is overwritten, so the caption is drawn
  // again just when the pointer moves to another hotspot.
  if (v.type == kScenePage && hovered != v.hovered) WriteCaption(e, hovered);
  v.hovered = hovered;
}

void ViewerClick(Engine &e, int buttons) {
  ViewerState &v = e.viewer;
  if (!v.open) return;
  // A click on a hidden page, with either button, brings the page back and does nothing else.
  if (v.hidden || v.chara.hidden) {
    v.hidden = false;
    v.chara.hidden = false;
    return;
  }
  if (v.show.active) {
    if (buttons & kRight)
      ClosePictureItem(e);
    else
      ShowPictureItem(e);
    return;
  }
  if (buttons & kRight) {
    LeaveViewer(e);
    return;
  }
  if (!(buttons & kLeft)) return;
  const int id = v.hovered;
  if (id >= kHotItemFirst && id <= kHotItemLast) {
    ClickItem(e, id);
  } else if (id >= kHotPageTab && id < kHotPageTab + 10) {
    // Leaving first frees the digit strip and the caption image; OpenViewer itself frees just the
    // set's pictures before it resets the state.
    LeaveViewer(e);
    OpenViewer(e, id - kHotPageTab);
  } else if (id >= kHotSetTab && id < kHotSetTab + kMaxViewerSets) {
    // A page may place more tabs than it has sets. Such a tab is ignored, since currentSet must
    // stay a valid index into v.sets.
    if (id - kHotSetTab < static_cast<int>(v.sets.size())) {
      v.currentSet = id - kHotSetTab;
      BuildViewerSet(e);
    }
  } else if (id >= kHotSelector && id < kHotspots) {
    CharViewerStep(e, id);
  } else if (v.type == kMusicPage) {
    MusicButton(e, id);
  } else if (v.type == kCharacterPage && id == kHotHide) {
    v.chara.hidden = true;
  } else {
    // A click on no hotspot also ends up here with id 0, which matches no button.
    PageButton(e, id);
  }
}

}  // namespace hotaru
