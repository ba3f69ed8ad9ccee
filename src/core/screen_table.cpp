// The rows of the screen table (base/screen_table.h): what every system screen and game
// mode does in the frame loop, the input dispatch, the composition, the hot spots, the graph
// restoration, the snapshot and the ways back to the script. ORDER MODES: one row for each
// value, in the order of the values.

#include "core/screen_table.h"

#include "choices/choices.h"
#include "core/frame_composition.h"
#include "core/input_dispatch.h"
#include "core/library_screen.h"
#include "core/story_mode.h"
#include "graphics/scene.h"
#include "interpreter/interpreter.h"
#include "roll/roll.h"
#include "save/save.h"
#include "system/config_screen.h"
#include "system/panic_picture.h"
#include "system/system.h"
#include "system/system_commands.h"
#include "text/backlog.h"
#include "text/message_window.h"
#include "title/title.h"
#include "viewer/viewer.h"

namespace hotaru {
namespace {

void Nothing(Engine &) {}
bool NotTaken(Engine &, int) {
  return false;
}
bool Taken(Engine &, int) {
  return true;
}
void NoSpots(const Engine &, std::vector<HotSpot> &) {}

// Under the screens that let the game go on, its mode has the frame and the hot spots.
void RunGameModeFrame(Engine &e) {
  ModeRow(e).frame(e);
}
void GameModeSpots(const Engine &e, std::vector<HotSpot> &spots) {
  ModeRow(e).hotSpots(e, spots);
}

constexpr SystemScreenRow kSystemScreenRows[] = {
    {
        .value = SS_NONE,
        .name = "none",
        .beneath = Beneath::kEverything,
        .frame = RunGameModeFrame,
        .beforeDraw = Nothing,
        .draw = Nothing,
        .press = PressInGameMode,
        .release = NotTaken,
        .hover = HoverOverGame,
        .wheel = WheelInGameMode,
        .hotSpots = GameModeSpots,
        .restoreGraphs = Nothing,
        .close = Nothing,
    },
    {
        // The game waits while the window is hidden; any click shows it again.
        .value = SS_WINDOW_HIDDEN,
        .name = "hidden window",
        .beneath = Beneath::kEverything,
        .frame = Nothing,
        .beforeDraw = Nothing,
        .draw = Nothing,
        .press =
            [](Engine &e, int) {
              ShowHiddenWindow(e);
              return true;
            },
        .release = NotTaken,
        .hover = HoverOverGame,
        .wheel = NotTaken,
        .hotSpots = NoSpots,
        .restoreGraphs = Nothing,
        .close = [](Engine &e) { e.core.SystemScreen = SS_NONE; },
    },
    {
        .value = SS_BACKLOG,
        .name = "full backlog",
        .beneath = Beneath::kSceneOnly,
        .frame = FullBacklogFrame,
        .beforeDraw = Nothing,
        .draw = DrawFullBacklog,
        .press =
            [](Engine &e, int buttons) {
              FullBacklogPress(e, buttons);
              return true;
            },
        .release =
            [](Engine &e, int buttons) {
              FullBacklogRelease(e, buttons);
              return true;
            },
        .hover = FullBacklogMove,
        .wheel =
            [](Engine &e, int delta) {
              FullBacklogWheel(e, delta);
              return true;
            },
        .hotSpots = FullBacklogSpots,
        .restoreGraphs = RestoreFullBacklogGraphs,
        .close = CloseFullBacklog,
    },
    {
        // Drawn in the message window over a still scene; any click goes back a page or
        // closes it.
        .value = SS_BACKLOG_WINDOW,
        .name = "backlog in the window",
        .beneath = Beneath::kUpToWindow,
        .frame = Nothing,
        .beforeDraw = RefreshWindowBacklogGraph,
        .draw = Nothing,
        .press =
            [](Engine &e, int buttons) {
              WindowBacklogClick(e, buttons);
              return true;
            },
        .release = NotTaken,
        .hover = HoverOverGame,
        .wheel =
            [](Engine &e, int delta) {
              WindowBacklogWheel(e, delta);
              return true;
            },
        .hotSpots = NoSpots,
        .restoreGraphs = Nothing,  // the window's pictures, made again with the window
        .close = CloseWindowBacklog,
    },
    {
        .value = SS_CONFIG,
        .name = "configuration",
        .beneath = Beneath::kEverything,
        .frame = ConfigFrame,
        .beforeDraw = Nothing,
        .draw = DrawConfigScreen,
        .press =
            [](Engine &e, int buttons) {
              ConfigClick(e, buttons);
              return true;
            },
        .release = NotTaken,
        .hover = ConfigHover,
        .wheel = NotTaken,
        .hotSpots = ConfigScreenSpots,
        .restoreGraphs = RestoreConfigGraphs,
        .close = [](Engine &e) { CloseConfigScreen(e, false); },
    },
    {
        .value = SS_SAVELOAD,
        .name = "save and load",
        .beneath = Beneath::kEverything,
        .frame = Nothing,
        .beforeDraw = Nothing,
        .draw = DrawSaveLoadScreen,
        .press =
            [](Engine &e, int buttons) {
              SaveLoadClick(e, buttons);
              return true;
            },
        .release = NotTaken,
        .hover = SaveLoadHover,
        .wheel = NotTaken,
        .hotSpots = SaveScreenSpots,
        .restoreGraphs = RestoreSaveScreenGraphs,
        .close = CloseSaveLoadScreen,
    },
    {
        .value = SS_DICTIONARY,
        .name = "dictionary",
        .beneath = Beneath::kEverything,
        .frame = DictFrame,
        .beforeDraw = Nothing,
        .draw = DrawDictionary,
        .press =
            [](Engine &e, int buttons) {
              DictClick(e, buttons);
              return true;
            },
        .release =
            [](Engine &e, int buttons) {
              DictRelease(e, buttons);
              return true;
            },
        .hover = DictHover,
        .wheel =
            [](Engine &e, int delta) {
              DictWheel(e, delta);
              return true;
            },
        .hotSpots = DictionarySpots,
        .restoreGraphs = RestoreDictGraphs,
        .close = CloseDictionary,
    },
    {
        // The game goes on, unseen and unheard, until a click; the way back to the script
        // leaves the picture up.
        .value = SS_PANIC,
        .name = "panic picture",
        .beneath = Beneath::kNothing,
        .frame = RunGameModeFrame,
        .beforeDraw = Nothing,
        .draw = DrawPanicPicture,
        .press =
            [](Engine &e, int) {
              ClosePanicPicture(e);
              return true;
            },
        .release = NotTaken,
        .hover = HoverOverGame,
        .wheel = WheelInGameMode,
        .hotSpots = NoSpots,
        .restoreGraphs = RestorePanicGraph,
        .close = Nothing,
    },
};

constexpr GameModeRow kGameModeRows[] = {
    {
        // Before the first script, or after the interpreter halted on an error: a click
        // still finishes the text on screen.
        .value = GM_STOPPED,
        .name = "stopped",
        .frame = Nothing,
        .draw = DrawStory,
        .press = AdvanceScript,
        .hover = Nothing,
        .wheel = NotTaken,
        .hotSpots = NoSpots,
        .restoreGraphs = ShowStoryAgain,
        .snapshot = SnapshotStory,
        .close = Nothing,
    },
    {
        .value = GM_SCRIPT,
        .name = "script",
        .systemMenu = true,
        .systemCommands = true,
        .story = true,
        .frame = RunScriptFrame,
        .draw = DrawStory,
        .press = PressInScript,
        .hover = updateQuickButtons,
        .wheel = WheelOverStory,
        .hotSpots = QuickButtonSpots,
        .restoreGraphs = ShowStoryAgain,
        .snapshot = SnapshotStory,
        .close = Nothing,
    },
    {
        // The menu over the story's page: its quick buttons still work.
        .value = GM_CHOICE,
        .name = "choice",
        .systemMenu = true,
        .systemCommands = true,
        .story = true,
        .frame = Nothing,
        .draw = DrawStoryWithChoice,
        .press =
            [](Engine &e, int buttons) {
              if (!clickQuickButton(e)) decideChoice(e, buttons);
              return true;
            },
        .hover =
            [](Engine &e) {
              updateQuickButtons(e);
              UpdateSystemMenu(e);
              hoverChoice(e);
            },
        .wheel = WheelOverStory,
        .hotSpots =
            [](const Engine &e, std::vector<HotSpot> &spots) {
              ChoiceSpots(e, spots);
              QuickButtonSpots(e, spots);
            },
        .restoreGraphs =
            [](Engine &e) {
              ShowSceneAgain(e);
              RestoreChoiceGraphs(e);
            },
        .snapshot = SnapshotStoryWithChoice,
        .close =
            [](Engine &e) {
              CloseChoice(e);
              e.core.GameMode = GM_SCRIPT;
            },
    },
    {
        .value = GM_CLICKMAP,
        .name = "click map",
        .systemMenu = true,
        .systemCommands = true,
        .story = true,
        .frame = Nothing,
        .draw =
            [](Engine &e) {
              drawClickMap(e);
              return true;
            },
        .press =
            [](Engine &e, int buttons) {
              decideChoice(e, buttons);
              return true;
            },
        .hover = hoverChoice,
        .wheel = WheelOverStory,
        .hotSpots = ChoiceSpots,
        .restoreGraphs = RestoreChoiceGraphs,
        .snapshot = SnapshotClickMap,
        .close =
            [](Engine &e) {
              CloseClickMap(e);
              e.core.GameMode = GM_SCRIPT;
            },
    },
    {
        .value = GM_TITLE,
        .name = "title",
        .systemMenu = true,
        .systemCommands = true,
        .frame = Nothing,
        .draw =
            [](Engine &e) {
              DrawTitle(e);
              return true;
            },
        .press =
            [](Engine &e, int buttons) {
              TitleClick(e, buttons);
              return true;
            },
        .hover = TitleHover,
        .wheel = Taken,
        .hotSpots = TitleSpots,
        .restoreGraphs = RestoreTitleGraphs,
        .snapshot = BuildTitleSnapshot,
        .close = CloseTitle,
    },
    {
        // The wheel does nothing in the viewer, under any screen.
        .value = GM_VIEWER,
        .name = "viewer",
        .systemMenu = true,
        .wheelBeforeScreens = true,
        .frame = Nothing,
        .draw =
            [](Engine &e) {
              DrawViewer(e);
              return true;
            },
        .press =
            [](Engine &e, int buttons) {
              ViewerClick(e, buttons);
              return true;
            },
        .hover = ViewerHover,
        .wheel = Taken,
        .hotSpots = ViewerSpots,
        .restoreGraphs = RestoreViewerGraphs,
        .snapshot = SnapshotStory,
        .close = LeaveViewer,
    },
    {
        // The credits over everything, the script running beside them; the roll ends itself.
        .value = GM_ROLL,
        .name = "staff roll",
        .frame =
            [](Engine &e) {
              if (RunScriptBeside(e)) ScriptStep(e, 0);
              RollFrame(e);
            },
        .draw =
            [](Engine &e) {
              DrawRoll(e);
              return false;
            },
        .press =
            [](Engine &e, int buttons) {
              RollClick(e, buttons);
              return true;
            },
        .hover = Nothing,
        .wheel = NotTaken,
        .hotSpots = NoSpots,
        .restoreGraphs = RestoreRollGraphs,
        .snapshot = SnapshotStory,
        .close = Nothing,
    },
    {
        // hotaru's own screen before a game: it draws straight into the back buffer, so it
        // has no graphs to make again, and no script to go back to.
        .value = GM_LIBRARY,
        .name = "game library",
        .wheelBeforeScreens = true,
        .ownDrops = true,
        .frame = LibraryFrame,
        .draw = DrawLibrary,
        .press = LibraryPress,
        .hover = LibraryHover,
        .wheel = LibraryWheel,
        .hotSpots = LibrarySpots,
        .restoreGraphs = Nothing,
        .snapshot = [](Engine &, int) {},
        .close = Nothing,
    },
};

}  // namespace

constexpr ScreenTable kScreenTable{kSystemScreenRows, kGameModeRows};

}  // namespace hotaru
