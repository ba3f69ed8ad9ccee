// Opening, building and leaving a viewer page described by "_view", and the scene replay
// that leaves the page and comes back to it.

#include <algorithm>
#include <string>

#include "base/engine.h"
#include "base/window_menu.h"
#include "graphics/scene.h"
#include "graphics/soft_image_ops.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/picture_unlocks.h"
#include "script/script_state.h"
#include "script/variables.h"
#include "script/view_definition.h"
#include "sound/sound.h"
#include "text/backlog.h"
#include "viewer/viewer.h"
#include "viewer/viewer_internal.h"

namespace hotaru {
namespace {

constexpr int kViewContext = 1;
constexpr int kReplaying = 2;  // S1 while a scene is replayed
constexpr int kSavingOff = 2;  // S0: saving and loading stay off until a script allows them
constexpr int kMenuAfterViewer = 2;
constexpr int kCaptionWidth = 700;
constexpr int kCaptionHeight = 40;
constexpr int kRedrawEffect = 2;
constexpr std::array<std::string_view, 6> kButtonKeys = {"NEXT",  "PREV", "EXIT",
                                                         "PAUSE", "PLAY", "HIDE"};

ViewerRect RectOf(const std::string &line) {
  return {IntField(line, 1), IntField(line, 2), IntField(line, 3), IntField(line, 4)};
}

// "P" and a number 1-40 ("P0" counts as 1), else 0.
int SetTabNumber(const std::string &key) {
  if (key.size() < 2 || key[0] != 'P') return 0;
  if (!std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int n = std::max(1, ParseInt(key.substr(1)));
  return n <= kMaxViewerSets ? n : 0;
}

// "M" and one digit, else -1.
int PageTabNumber(const std::string &key) {
  return key.size() == 2 && key[0] == 'M' && key[1] >= '0' && key[1] <= '9' ? key[1] - '0' : -1;
}

void ReadPageTabs(ViewerState &v, const std::vector<std::string> &block) {
  for (const std::string &line : block) {
    const int tab = PageTabNumber(ViewKey(line));
    if (tab >= 0) v.pageTabs[static_cast<size_t>(tab)] = RectOf(line);
  }
}

std::array<std::string, 3> PictureNames(const std::string &line) {
  return {TextField(line, 1), TextField(line, 2), TextField(line, 3)};
}

void ReadHeader(ViewerState &v, const std::vector<std::string> &header) {
  for (const std::string &line : header) {
    const std::string key = ViewKey(line);
    if (const int item = ViewItemNumber(line)) {
      v.itemAt[static_cast<size_t>(item)] = {IntField(line, 1), IntField(line, 2)};
    } else if (const int tab = SetTabNumber(key)) {
      v.setTabs[static_cast<size_t>(tab - 1)] = RectOf(line);
    } else if (key == "GRA") {
      v.headerPictures = PictureNames(line);
    } else if (key == "PLATE") {
      v.plate = TextField(line, 1);
    } else if (key == "PLATE2") {
      v.plate2 = TextField(line, 1);
    } else if (key == "MUSIC") {
      v.music = IntField(line, 1);
    } else if (key == "THM_SIZE") {
      v.thumbWidth = IntField(line, 1);
      v.thumbHeight = IntField(line, 2);
    } else if (key == "CAPTION") {
      v.caption = RectOf(line);
    } else if (key == "PER_NUM") {
      v.digitStrip = TextField(line, 1);
    } else if (key == "PER_POS") {
      v.countAt = {IntField(line, 1), IntField(line, 2)};
    } else if (key == "PER_MPOS") {
      v.totalAt = {IntField(line, 1), IntField(line, 2)};
    } else if (key == "LOOP") {
      v.loop = IntField(line, 1) != 0;
    } else if (key == "FADETYPE") {
      v.fadeType = IntField(line, 1);
    } else {
      for (size_t b = 0; b < kButtonKeys.size(); ++b)
        if (key == kButtonKeys[b]) v.buttons[b] = RectOf(line);
    }
  }
  ReadPageTabs(v, header);
  v.thumbnailFirst = FindViewLine(header, "GRA") != nullptr;
}

void ReadPictureItem(Engine &e, ViewerItem &item) {
  const ViewerState &v = e.viewer;
  item.thumbnail = ReadMarkedName(TextField(item.line, 1)).name;
  std::vector<std::string> names;
  for (const std::string &field : ItemPictureFields(item.line, v.thumbnailFirst))
    names.push_back(ReadMarkedName(field).name);
  item.total = static_cast<int>(names.size());
  item.unlocked =
      static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string &name) {
        return PictureUnlocked(e, name);
      }));
  if (v.plate2.empty() && item.unlocked > 0) {
    for (const std::string &name : names) UnlockPicture(e, name);
    item.unlocked = item.total;
  }
  if (item.total == 0)
    item.state = kItemEmpty;
  else if (item.unlocked == 0)
    item.state = kItemLocked;
  else
    item.state = item.unlocked == item.total ? kItemOpen : kItemPartly;
}

void ReadSceneItem(Engine &e, ViewerItem &item) {
  item.flag = IntField(item.line, 1);
  item.scene = TextField(item.line, 2);
  item.caption = TextField(item.line, 3);
  item.thumbnail = TextField(item.line, 4);
  // FlagE answers false beyond bank E: such a scene stays locked.
  item.state = FlagE(e, item.flag) ? kItemOpen : kItemLocked;
  item.total = 1;
  item.unlocked = item.state == kItemOpen ? 1 : 0;
}

void ReadSets(Engine &e, const ViewSection &section) {
  ViewerState &v = e.viewer;
  const int count = ViewSetCount(section);
  v.sets.assign(static_cast<size_t>(std::max(count, 1)), ViewerSet{});
  for (int s = 0; s < count; ++s) {
    ViewerSet &set = v.sets[static_cast<size_t>(s)];
    for (const std::string &line : section.sets[static_cast<size_t>(s)]) {
      if (ViewKey(line) == "GRA") set.pictures = PictureNames(line);
      const int n = ViewItemNumber(line);
      if (n == 0) continue;
      ViewerItem &item = set.items[static_cast<size_t>(n)];
      item.line = line;
      switch (v.type) {
        case kPicturePage:
          ReadPictureItem(e, item);
          break;
        case kScenePage:
          ReadSceneItem(e, item);
          break;
        case kOpenItemPage:
          item.state = kItemPartly;
          if (v.thumbnailFirst) item.thumbnail = TextField(line, 1);
          break;
        default:
          break;
      }
      v.unlockedTotal += item.unlocked;
      v.total += item.total;
    }
  }
  if (v.type == kMusicPage)
    for (ViewerSet &set : v.sets)
      for (int n = 1; n <= kMaxViewerItems; ++n)
        set.items[static_cast<size_t>(n)].state = kItemPartly;
}

void BlendPicture(Engine &e, const ScreenPicture &onto, int x, int y, int source) {
  if (onto.softImage >= 0) blendSoftImage(e.platform.softImages, onto.softImage, x, y, source);
}

void MakeGraphs(Engine &e) {
  ViewerState &v = e.viewer;
  for (ScreenPicture *p : {&v.base, &v.over, &v.extra, &v.digits, &v.captionImage})
    MakeScreenGraph(e, *p);
}

void ForgetPage(ViewerState &v) {
  const std::map<int, int> lastSets = std::move(v.lastSetOfPage);
  const bool replaying = v.replaying;
  const int replayPage = v.replayPage;
  ReplayReturn replayReturn = std::move(v.replayReturn);
  v = ViewerState{};
  v.lastSetOfPage = lastSets;
  v.replaying = replaying;
  v.replayPage = replayPage;
  v.replayReturn = std::move(replayReturn);
}

}  // namespace

void OpenViewer(Engine &e, int page) {
  ViewerState &v = e.viewer;
  if (!LoadScript(e, "_view", kViewContext)) return;
  const std::vector<std::string> pool = e.script.contexts[kViewContext].pool;
  ClearSprites(e, -1);
  startTransition(e, kRedrawEffect);
  FreeViewerSetPictures(e);
  ForgetPage(v);
  v.page = page;

  if (std::optional<ViewSection> common = FindViewSection(pool, 0)) ReadPageTabs(v, common->header);
  std::optional<ViewSection> section = FindViewSection(pool, page);
  if (section) {
    v.type = ViewPageType(*section);
    ReadHeader(v, section->header);
    ReadSets(e, *section);
  } else {
    v.sets.assign(1, ViewerSet{});
  }
  auto last = v.lastSetOfPage.find(page);
  v.currentSet = last == v.lastSetOfPage.end()
                     ? 0
                     : std::clamp(last->second, 0, static_cast<int>(v.sets.size()) - 1);
  if (v.type != kMusicPage) PlayBgm(e, v.music);
  if (v.type == kMusicPage) v.musicTrack = CurrentBgm(e);
  v.open = true;
  if (v.type == kCharacterPage && section) OpenCharViewer(e, *section);
  v.digits = LoadScreenPicture(e, v.digitStrip);
  v.captionImage.softImage = e.platform.softImages.Make(kCaptionWidth, kCaptionHeight);
  BuildViewerSet(e);
  MakeGraphs(e);
  e.core.GameMode = GM_VIEWER;
  ViewerHover(e);
}

void FreeViewerSetPictures(Engine &e) {
  ViewerState &v = e.viewer;
  for (ScreenPicture *p : {&v.base, &v.over, &v.extra}) FreeScreenPicture(e, *p);
}

void BuildViewerSet(Engine &e) {
  ViewerState &v = e.viewer;
  FreeViewerSetPictures(e);
  if (v.sets.empty()) return;
  const ViewerSet &set = v.sets[static_cast<size_t>(v.currentSet)];
  const bool ownPictures = !set.pictures[0].empty() && v.type != kMusicPage;
  const std::array<std::string, 3> &names = ownPictures ? set.pictures : v.headerPictures;
  if (v.type != kCharacterPage) {
    v.base = LoadScreenPicture(e, names[0]);
    v.over = LoadScreenPicture(e, names[1]);
    if (!names[2].empty()) v.extra = LoadScreenPicture(e, names[2]);
  }
  for (int n = 1; n <= kMaxViewerItems; ++n) {
    const ViewerItem &item = set.items[static_cast<size_t>(n)];
    const ViewerPoint at = v.itemAt[static_cast<size_t>(n)];
    if (item.state < kItemPartly || item.thumbnail.empty()) continue;
    ScreenPicture thumb = LoadScreenPicture(e, item.thumbnail);
    for (const ScreenPicture *p : {&v.over, &v.extra, &v.base})
      BlendPicture(e, *p, at.x, at.y, thumb.softImage);
    FreeScreenPicture(e, thumb);
  }
  ScreenPicture plate = LoadScreenPicture(e, v.plate);
  ScreenPicture plate2 = LoadScreenPicture(e, v.plate2);
  for (int n = 1; n <= kMaxViewerItems; ++n) {
    const ViewerItem &item = set.items[static_cast<size_t>(n)];
    const ViewerPoint at = v.itemAt[static_cast<size_t>(n)];
    if (item.state == kItemLocked) BlendPicture(e, v.base, at.x, at.y, plate.softImage);
    if (item.state == kItemPartly && v.type == kPicturePage) {
      BlendPicture(e, v.base, at.x, at.y, plate2.softImage);
      BlendPicture(e, v.over, at.x, at.y, plate2.softImage);
    }
  }
  FreeScreenPicture(e, plate);
  FreeScreenPicture(e, plate2);
  v.lastSetOfPage[v.page] = v.currentSet;
  for (ScreenPicture *p : {&v.base, &v.over, &v.extra}) MakeScreenGraph(e, *p);
}

void LeaveViewer(Engine &e) {
  ViewerState &v = e.viewer;
  if (v.open) {
    ClosePictureItem(e);
    if (v.type == kCharacterPage) CloseCharViewer(e);
    FreeViewerSetPictures(e);
    FreeScreenPicture(e, v.digits);
    FreeScreenPicture(e, v.captionImage);
    v.open = false;
  }
  const bool wasReplaying = GameState(e, S_GAME_RUNNING) == kReplaying;
  GameState(e, S_SAVE_CONTROL) = kSavingOff;
  UpdateWindowMenu(e, kMenuAfterViewer);
  e.core.GameMode = GM_SCRIPT;
  GameState(e, S_GAME_RUNNING) = 0;
  // The way back to the page stays: confirming "回想終了" leaves the scene's screens
  // through here before EndRecollection takes the player back to the viewer.
  if (wasReplaying) BuildWindowMenu(e, 1);  // without "回想終了"
}

void ReplayScene(Engine &e, int n) {
  ViewerState &v = e.viewer;
  const ViewerItem item = v.sets[static_cast<size_t>(v.currentSet)].items[static_cast<size_t>(n)];
  ScriptState &st = e.script;
  ClearBacklog(e);
  ReplayReturn &back = v.replayReturn;
  back.script = st.contexts[0].name;
  back.offset = st.contexts[0].offset;
  back.blockDepth = st.BlockDepth;
  back.callDepth = st.callDepth;
  back.callStack = st.CallStack;
  const int page = v.page;
  LeaveViewer(e);
  v.replayPage = page;
  v.replaying = true;
  GameState(e, S_GAME_RUNNING) = kReplaying;
  // The scene runs as a call from the outermost level: its return ends the replay.
  st.callDepth = 0;
  st.BlockDepth = 0;
  std::string target = item.scene;
  const size_t dot = target.find('.');
  if (dot != std::string::npos) target[dot] = ':';
  GameState(e, S_WINDOW_SETTING) = 0;
  if (GotoScript(e, target, true) != 0) {
    EndRecollection(e);
    return;
  }
  ShowBackground(e, "S000", kRedrawEffect, false);
  BuildWindowMenu(e, 1);  // with "回想終了"
}

void EndRecollection(Engine &e) {
  ViewerState &v = e.viewer;
  CoreState &c = e.core;
  ScriptState &st = e.script;
  if (c.GameMode == GM_CHOICE || c.GameMode == GM_CLICKMAP) ModeRow(e).close(e);
  c.GameMode = GM_SCRIPT;
  c.RepeatStep = 0;
  c.WaitTimerMs = 0;
  GameState(e, S_GAME_RUNNING) = 0;
  ShowBackground(e, "S000", -1, false);
  ClearSprites(e, -1);
  c.SkipMode = false;
  c.AutoMode = false;
  const bool cameFromViewer = v.replaying;
  v.replaying = false;
  BuildWindowMenu(e, 1);
  if (cameFromViewer) {
    const ReplayReturn &back = v.replayReturn;
    if (LoadScript(e, back.script, 0)) st.contexts[0].offset = back.offset;
    st.BlockDepth = back.blockDepth;
    st.callDepth = back.callDepth;
    st.CallStack = back.callStack;
    OpenViewer(e, v.replayPage);
  }
  c.WaitState = WS_RUN;
  GameState(e, S_WINDOW_SETTING) = 0;
}

void RestoreViewerGraphs(Engine &e) {
  if (!e.viewer.open) return;
  MakeGraphs(e);
  MakeScreenGraph(e, e.viewer.show.picture);
  if (e.viewer.type == kCharacterPage) RestoreCharViewerGraphs(e);
}

}  // namespace hotaru
