// The messages of the confirmation panels: built-in texts, replaced per key by the lines of
// the game's "_sys_mes" ("KEY,text" or "KEY:text").

#include <iterator>
#include <string>

#include "base/engine.h"
#include "base/engine_texts.h"
#include "panel/panel.h"
#include "resources/archives.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

constexpr int kMessageContext = 1;
constexpr const auto &kMessages = engine_text::kPanelMessages;
static_assert(std::size(kMessages) == kConfirmMessages);

}  // namespace

void LoadSystemMessages(Engine &e) {
  auto &messages = e.panel.messages;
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
  const std::string &message = e.panel.messages[static_cast<size_t>(kind - 1)];
  return message.empty() ? kMessages[kind - 1].text : message;
}

}  // namespace hotaru
