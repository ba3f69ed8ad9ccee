#include "core/startup.h"

#include "base/diagnostics.h"
#include "base/engine.h"
#include "base/engine_texts.h"
#include "base/random.h"
#include "base/window_menu.h"
#include "core/frame_loop.h"
#include "core/library_screen.h"
#include "core/load_settings.h"
#include "core/pad_play.h"
#include "core/remembered_games.h"
#include "graphics/scene.h"
#include "interpreter/new_game.h"
#include "panel/panel.h"
#include "platform/encoding.h"
#include "platform/instance_lock.h"
#include "resources/archives.h"
#include "resources/text_utils.h"
#include "save/save.h"
#include "save/save_files.h"
#include "script/contexts.h"
#include "script/picture_unlocks.h"
#include "sound/sound.h"
#include "system/notice.h"
#include "system/screen_mode.h"
#include "system/system.h"
#include "text/backlog.h"
#include "text/fonts.h"
#include "text/glyph_cache_folder.h"
#include "text/message_window.h"
#include "text/translation.h"

namespace hotaru {
namespace {

constexpr const char *kFullScreenOffNotice = engine_text::kFullScreenOff;
constexpr const char *kFilesMissingNotice = engine_text::kFilesMissing;

constexpr const char *kInstanceGuard = "KOTO_EXEC";

uint32_t SecondsOfMonth(const LocalDateTime &t) {
  return static_cast<uint32_t>(t.day * 86400 + t.hour * 3600 + t.minute * 60 + t.second);
}

void FailStartUp(Engine &e, const char *notice, const char *why) {
  Trace(e, why);
  ShowNotice(e, notice);
  e.core.QuitRequested = 1;
}

WindowSettings WindowSettingsOf(Engine &e) {
  WindowSettings w;
  w.titleUtf8 = SjisToUtf8(e.settings.windowTitle);
  w.resizable = e.settings.ResizePolicy != 1;
  w.extendRate = 1.0;
  // A window of the game's height with its frame and menu must fit above the task bar.
  int workArea = e.platform.Display().workAreaHeight;
  if (e.settings.ResizePolicy == 0 && workArea < e.settings.GameHeight + 64)
    w.extendRate = static_cast<double>(workArea) / (e.settings.GameHeight + 64);
  w.keepRunningInactive = true;
  return w;
}

}  // namespace

bool StartUp(Engine &e) {
  Platform &p = e.platform;
  SeedRandom(e, SecondsOfMonth(p.LocalTime()));

  if (!p.Start(e.settings.GameWidth, e.settings.GameHeight, WindowSettingsOf(e))) return false;
  e.core.backBufferWidth = e.settings.GameWidth;
  e.core.backBufferHeight = e.settings.GameHeight;
  e.core.windowScale = p.backend().ExtendRate();
  e.core.storedExtendRate = e.core.windowScale;
  // Before the window menu, which offers the languages found, and before any notice.
  ChooseLanguage(e, e.settings.languageOption);
  BuildWindowMenu(e, 1);
  ReadRefreshRate(e);
  p.renderer.SetBilinear(true);

  e.core.BaseDir = p.files.CurrentDir();
  ChooseSaveFolder(e);
  ChooseGlyphCacheFolder(e);
  LoadSystemData(e);

  if (p.input.keys[kKeyLeftShift]) {
    // The player's way out of a full-screen mode that does not work on this display.
    e.settings.ScreenMode = kScreenWindow;
    p.registry.WriteInt(e.settings.GameRegistryKey(), e.settings.registrySectionName, "CFG_SCR", 0);
    ShowNotice(e, kFullScreenOffNotice);
    e.core.QuitRequested = 1;
    return true;
  }
  if (e.settings.ScreenMode != kScreenWindow) {
    int wanted = e.settings.ScreenMode;
    e.settings.ScreenMode = kScreenWindow;
    SetScreenMode(e, wanted);
  }
  e.core.TempDir = NormalizeFolder(p.TempFolder());
  InitSound(e);  // a game without sound still runs

  if (OpenArchives(e) != 0) {
    FailStartUp(e, kFilesMissingNotice, "the script or picture archive could not be opened");
    return true;
  }
  CreateBacklogLists(e);
  CreateScriptContexts(e);
  LoadSystemMessages(e);
  if (!LoadScript(e, "_start", 0)) {
    FailStartUp(e, kFilesMissingNotice, "the first script \"_start\" could not be loaded");
    return true;
  }
  CreateTextBuffers(e);
  ResetGraphicSlots(e);
  setupWindow(e);
  chooseFont(e);
  LoadViewerIndex(e);
  EmptyPictureCache(e);
  restoreGraphics(e, false);
  e.core.GameMode = GM_SCRIPT;
  NewGameState(e);
  BuildSmallFont(e);
  expandDefinitions(e);
  SeedRandom(e, static_cast<uint32_t>(p.NowMs() / 1000) ^ SecondsOfMonth(p.LocalTime()));
  return true;
}

void ShutDown(Engine &e) {
  if (e.settings.ScreenMode == kScreenFull) {
    SetScreenMode(e, kScreenWindow);
    // The next start returns to full screen.
    e.platform.registry.WriteInt(e.settings.GameRegistryKey(), e.settings.registrySectionName,
                                 "CFG_SCR", kScreenFull);
  }
  SaveSystemData(e);
  e.platform.FinishScreenshots();
  e.platform.Stop();
}

EntryResult RunEntry(Engine &e, bool libraryWithoutGame) {
  Platform &p = e.platform;
  DisplayInfo display = p.Display();
  e.core.desktopWidth = display.desktopWidth;
  e.core.desktopHeight = display.desktopHeight;

  InstanceLock lock;
  if (!p.ConfigDir().empty() && !lock.Acquire(p.ConfigDir(), kInstanceGuard)) {
    Trace(e, "another instance is running; this one ends");
    return EntryResult::kAlreadyRunning;
  }
  TracePadMapping(e);
  if (!LoadSettings(e)) {
    if (!libraryWithoutGame) return EntryResult::kNoConfiguration;
    switch (RunLibrary(e)) {
      case LibraryResult::kClosed:
        return EntryResult::kFinished;
      case LibraryResult::kNoWindow:
        return EntryResult::kLibraryFailed;
      case LibraryResult::kGameChosen:
        break;
    }
  }
  if (e.core.desktopWidth == e.settings.GameWidth || e.core.desktopHeight == e.settings.GameHeight)
    e.settings.ScreenMode = kScreenMaximised;  // a bordered window of the game's size would not fit

  // Frame 1 is the frame loop's first: what start-up presents is shown but not counted.
  p.SetStartingUp(true);
  const bool started = StartUp(e);
  p.SetStartingUp(false);
  if (!started) {
    Trace(e, "the window could not be opened");
    return EntryResult::kLibraryFailed;
  }
  if (!e.core.QuitRequested) RememberThisGame(e);  // not a game that could not start
  p.SetRestoreCallback([&e] { restoreGraphics(e, true); });
  RunFrameLoop(e);
  ShutDown(e);
  return EntryResult::kFinished;
}

}  // namespace hotaru
