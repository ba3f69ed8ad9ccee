#pragma once
// The window's menu bar: its items and their greying, which every screen that takes over
// the game changes while it is open.

namespace hotaru {

struct Engine;

// Rebuilds the window menu bar; items 0 leaves it empty.
void BuildWindowMenu(Engine &e, int items);
// Greys the window menu's items by the save control value S0 (type 0 after SAVECTRL).
void UpdateWindowMenu(Engine &e, int type);

// Names of the window menu items (Shift-JIS).
namespace menu_item {
// "終了"
inline constexpr const char *kExit = "\x8F\x49\x97\xB9";
// "セーブ"
inline constexpr const char *kSave = "\x83\x5A\x81\x5B\x83\x75";
// "ロード"
inline constexpr const char *kLoad = "\x83\x8D\x81\x5B\x83\x68";
// "設定"
inline constexpr const char *kSettings = "\x90\xDD\x92\xE8";
// "タイトルへ戻る"
inline constexpr const char *kBackToTitle =
    "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE9";
// "ゲーム終了"
inline constexpr const char *kExitGame = "\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9";
// "回想終了"
inline constexpr const char *kEndRecollection = "\x89\xF1\x91\x7A\x8F\x49\x97\xB9";
// "標準サイズ"
inline constexpr const char *kStandardSize = "\x95\x57\x8F\x80\x83\x54\x83\x43\x83\x59";
// "最大化"
inline constexpr const char *kMaximise = "\x8D\xC5\x91\xE5\x89\xBB";
// "言語": the languages of the game's translations, by their names ("en", "zh_CN"), and
// "日本語", the game's own text. Shown only when the game has translations.
inline constexpr const char *kLanguage = "\x8C\xBE\x8C\xEA";
inline constexpr const char *kOwnLanguage = "\x93\xFA\x96\x7B\x8C\xEA";
}  // namespace menu_item

}  // namespace hotaru
