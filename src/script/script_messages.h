#pragma once
// The diagnostics of scripts and the scene (Shift-JIS), reported through ScriptReport.

namespace hotaru::script_message {

// "スクリプト" + name + "がない": a script to load is missing.
inline constexpr const char *kNoScriptHead = "\x83\x58\x83\x4E\x83\x8A\x83\x76\x83\x67";
inline constexpr const char *kNoScriptTail = "\x82\xAA\x82\xC8\x82\xA2";
// "スクリプト(" + name + ")がない": a script to jump to is missing.
inline constexpr const char *kNoTargetHead = "\x83\x58\x83\x4E\x83\x8A\x83\x76\x83\x67\x28";
inline constexpr const char *kNoTargetTail = "\x29\x82\xAA\x82\xC8\x82\xA2";
// "ラベル:" + label
inline constexpr const char *kNoLabel = "\x83\x89\x83\x78\x83\x8B\x3A";
// "ブロックネストエラー。停止します。"
inline constexpr const char *kBlockNesting =
    "\x83\x75\x83\x8D\x83\x62\x83\x4E\x83\x6C\x83\x58\x83\x67\x83\x47\x83\x89\x81\x5B\x81\x42"
    "\x92\xE2\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// "ブロックが深すぎる。停止します。": more blocks open along a call chain than any compiled
// game opens.
inline constexpr const char *kBlocksTooDeep =
    "\x83\x75\x83\x8D\x83\x62\x83\x4E\x82\xAA\x90\x5B\x82\xB7\x82\xAC\x82\xE9\x81\x42"
    "\x92\xE2\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// "ネストエラーでリターンできない"
inline constexpr const char *kReturnNesting =
    "\x83\x6C\x83\x58\x83\x67\x83\x47\x83\x89\x81\x5B\x82\xC5\x83\x8A\x83\x5E\x81\x5B\x83\x93"
    "\x82\xC5\x82\xAB\x82\xC8\x82\xA2";
// "式がおかしい"
inline constexpr const char *kBadExpression = "\x8E\xAE\x82\xAA\x82\xA8\x82\xA9\x82\xB5\x82\xA2";
// "変数範囲外エラー"
inline constexpr const char *kOutOfRange =
    "\x95\xCF\x90\x94\x94\xCD\x88\xCD\x8A\x4F\x83\x47\x83\x89\x81\x5B";
// "コールが10段を超えた"
inline constexpr const char *kCallTooDeep =
    "\x83\x52\x81\x5B\x83\x8B\x82\xAA\x31\x30\x92\x69\x82\xF0\x92\xB4\x82\xA6\x82\xBD";
// "コードの外を読んだ。停止します。": a record or a jump lies outside the code.
inline constexpr const char *kOutsideCode =
    "\x83\x52\x81\x5B\x83\x68\x82\xCC\x8A\x4F\x82\xF0\x93\xC7\x82\xF1\x82\xBE\x81\x42\x92\xE2"
    "\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// "レコードが壊れている。飛ばします。": a record whose body is not what its command's row
// describes.
inline constexpr const char *kRecordMismatch =
    "\x83\x8C\x83\x52\x81\x5B\x83\x68\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x81\x42\x94"
    "\xF2\x82\xCE\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// "選択肢ブロックの外。停止します。": BREAK or an option at a depth without a choice block.
inline constexpr const char *kNoChoiceBlock =
    "\x91\x49\x91\xF0\x8E\x88\x83\x75\x83\x8D\x83\x62\x83\x4E\x82\xCC\x8A\x4F\x81\x42\x92\xE2"
    "\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// "選択肢が20を超えた": the options past the twentieth are left out.
inline constexpr const char *kTooManyOptions =
    "\x91\x49\x91\xF0\x8E\x88\x82\xAA\x32\x30\x82\xF0\x92\xB4\x82\xA6\x82\xBD";
// "プリセットの選択肢がない": a preset names no available option.
inline constexpr const char *kNoPresetOption =
    "\x83\x76\x83\x8A\x83\x5A\x83\x62\x83\x67\x82\xCC\x91\x49\x91\xF0\x8E\x88\x82\xAA\x82\xC8"
    "\x82\xA2";
// "開けないアドレス:" + address: WEB opens only http and https addresses.
inline constexpr const char *kUnopenableAddress =
    "\x8A\x4A\x82\xAF\x82\xC8\x82\xA2\x83\x41\x83\x68\x83\x8C\x83\x58\x3A";

// A page that is never cleared: the lines after its hundredth are not shown.
inline constexpr const char *kPageFull =
    "the page holds 100 lines; the lines after them are left out until the page is cleared";

// "エンジンの設計ミス": the cache has no free slot, which its ages should never allow.
inline constexpr const char *kNoFreeSlot =
    "\x83\x47\x83\x93\x83\x57\x83\x93\x82\xCC\x90\xDD\x8C\x76\x83\x7E\x83\x58";
// "定義の項目が多すぎる:" + the line left out.
inline constexpr const char *kTooManyItems =
    "\x92\xE8\x8B\x60\x82\xCC\x8D\x80\x96\xDA\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xE9\x3A";
// "定義が長すぎる"
inline constexpr const char *kTooManyLines =
    "\x92\xE8\x8B\x60\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xE9";
// "描画リトライ:"
inline constexpr const char *kRetryReport = "\x95\x60\x89\xE6\x83\x8A\x83\x67\x83\x89\x83\x43:";
// " がない"
inline constexpr const char *kMissingSuffix = " \x82\xAA\x82\xC8\x82\xA2";
// "CV: " + name + " がない", "SE: " + name + " がない": no voice or effect clip of that name.
inline constexpr const char *kMissingVoiceHead = "CV: ";
inline constexpr const char *kMissingEffectHead = "SE: ";
// A voice or effect name that would reach outside its folder: nothing plays.
inline constexpr const char *kUnsafeClipNameHead = "sound name \"";
inline constexpr const char *kUnsafeClipNameTail = "\" refused: it names another folder";
// "GRA:" + name + " がない": no GRA entry of that name.
inline constexpr const char *kMissingEntryHead = "GRA:";
// "picture \"" + name + "\" not found": a picture of the scene that no archive holds (a
// game maker's typing mistake, mostly).
inline constexpr const char *kMissingPictureHead = "picture \"";
inline constexpr const char *kMissingPictureTail = "\" not found";
// "movie \"" + name + "\" " + what is wrong: ANIM named a movie that cannot be shown.
inline constexpr const char *kMovieHead = "movie \"";
inline constexpr const char *kMissingMovieTail = "\" is not in the movie archive";

}  // namespace hotaru::script_message
