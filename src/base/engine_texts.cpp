#include "base/engine_texts.h"

#include <array>

#include "base/window_menu.h"

namespace hotaru {
namespace {

using namespace engine_text;

constexpr std::array kTexts = {
    EngineText{kHideWindow, "pop-up menu: hide the message window"},
    EngineText{kSkip, "pop-up menu: skip read text"},
    EngineText{kAuto, "pop-up menu: automatic advance"},
    EngineText{kLog, "pop-up menu: the backlog"},
    EngineText{kQuickSave, "pop-up menu: quick save"},
    EngineText{kQuickLoad, "pop-up menu: quick load"},
    EngineText{kExitGame, "menu: quit the game"},
    EngineText{kToTitle, "top bar: back to the title"},
    EngineText{kSave, "menu: the save screen"},
    EngineText{kLoad, "menu: the load screen"},
    EngineText{kSettings, "menu: the configuration screen"},
    EngineText{kWindow, "top bar: back to window mode"},
    EngineText{kEndRecollection, "top bar: end the recollection"},
    EngineText{menu_item::kExit, "window menu: the quit menu"},
    EngineText{menu_item::kBackToTitle, "window menu: back to the title"},
    EngineText{menu_item::kEndRecollection, "window menu: end the recollection"},
    EngineText{menu_item::kStandardSize, "window menu: the window at its normal size"},
    EngineText{menu_item::kMaximise, "window menu: maximise the window"},
    EngineText{menu_item::kLanguage, "window menu: the language of the game"},
    EngineText{menu_item::kOwnLanguage, "window menu: the game's own language"},
    EngineText{kYes, "panel button: yes"},
    EngineText{kNo, "panel button: no"},
    EngineText{kSaveFailed, "notice: a save failed"},
    EngineText{kLoadFailed, "notice: a saved game cannot be read"},
    EngineText{kFullScreenOff, "notice at start-up: full screen was switched off"},
    EngineText{kFilesMissing, "notice at start-up: the game's files are missing"},
    EngineText{kFontSample, "configuration screen: the sample of the message font"},
    EngineText{kPanelMessages[0].text, "panel: change the name? (CONFIRM_CHANGE_NAME)"},
    EngineText{kPanelMessages[1].text, "panel: quit the game? (CONFIRM_EXIT)"},
    EngineText{kPanelMessages[2].text, "panel: back to the title? (CONFIRM_TITLE)"},
    EngineText{kPanelMessages[3].text, "panel: save over this slot? (CONFIRM_OVERSAVE)"},
    EngineText{kPanelMessages[4].text, "panel: delete this save? (CONFIRM_DELETE)"},
    EngineText{kPanelMessages[5].text, "notice: the game was saved (CONFIRM_SAVED)"},
    EngineText{kPanelMessages[6].text, "panel: load this save? (CONFIRM_LOAD)"},
    EngineText{kPanelMessages[7].text, "panel: end the recollection? (CONFIRM_KAISO)"},
    EngineText{kPanelMessages[8].text, "panel: copy over this slot? (CONFIRM_OVERCOPY)"},
    EngineText{kPanelMessages[9].text,
               "notice: this page takes no ordinary saves (CONFIRM_CANTSAVE)"},
};

}  // namespace

std::span<const EngineText> EngineTexts() {
  return kTexts;
}

}  // namespace hotaru
