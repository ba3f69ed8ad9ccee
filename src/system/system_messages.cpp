// The messages of the confirmation panels: built-in texts, replaced per key by the lines of
// the game's "_sys_mes" ("KEY,text" or "KEY:text").

#include <string>

#include "base/engine.h"
#include "resources/archives.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/script_state.h"
#include "system/system.h"

namespace hotaru {
namespace {

constexpr int kMessageContext = 1;

struct Message {
  const char *key;
  const char *text;  // Shift-JIS
};

// By panel kind, from 1. Grep "ORDER CONFIRM" if you change one.
// ORDER CONFIRM
constexpr Message kMessages[kConfirmMessages] = {
    // "名前を変更しますか？"
    {"CONFIRM_CHANGE_NAME",
     "\x96\xBC\x91\x4F\x82\xF0\x95\xCF\x8D\x58\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "ゲームを終了しますか？"
    {"CONFIRM_EXIT",
     "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "タイトルへ戻りますか？"
    {"CONFIRM_TITLE",
     "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "上書きしますか？"
    {"CONFIRM_OVERSAVE", "\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "削除しますか？"
    {"CONFIRM_DELETE", "\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "セーブしました"
    {"CONFIRM_SAVED", "\x83\x5A\x81\x5B\x83\x75\x82\xB5\x82\xDC\x82\xB5\x82\xBD"},
    // "ロードしますか？"
    {"CONFIRM_LOAD", "\x83\x8D\x81\x5B\x83\x68\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "回想を終了しますか？"
    {"CONFIRM_KAISO",
     "\x89\xF1\x91\x7A\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "上書きコピーしますか？"
    {"CONFIRM_OVERCOPY",
     "\x8F\xE3\x8F\x91\x82\xAB\x83\x52\x83\x73\x81\x5B\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "通常セーブ不可ページです"
    {"CONFIRM_CANTSAVE",
     "\x92\xCA\x8F\xED\x83\x5A\x81\x5B\x83\x75\x95\x73\x89\xC2\x83\x79\x81\x5B\x83\x57\x82\xC5\x82"
     "\xB7"},
};

}  // namespace

void LoadSystemMessages(Engine &e) {
  auto &messages = e.system.messages;
  for (size_t i = 0; i < messages.size(); ++i) messages[i] = kMessages[i].text;
  // A game without its own messages keeps the built-in ones, and that is no fault.
  if (!FindScript(e, "_SYS_MES") || !LoadScript(e, "_sys_mes", kMessageContext)) return;
  for (const std::string &line : e.script.contexts[kMessageContext].pool) {
    const std::string key = TextField(line, 0);
    for (size_t i = 0; i < messages.size(); ++i)
      if (key == kMessages[i].key) messages[i] = TextField(line, 1);
  }
}

std::string ConfirmMessage(const Engine &e, int kind) {
  if (kind < 1 || kind > kConfirmMessages) return {};
  const std::string &message = e.system.messages[static_cast<size_t>(kind - 1)];
  return message.empty() ? kMessages[kind - 1].text : message;
}

}  // namespace hotaru
