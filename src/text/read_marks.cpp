// The read mark of the line being executed decides its colour and whether skipping goes on.

#include "base/engine.h"
#include "script/script_state.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {

uint32_t LineColour(Engine &e, int context) {
  const auto &G = e.vars.G;
  ScriptState &st = e.script;
  uint32_t colour = static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR));
  if (st.ReadMarkBase < 0) {
    GameState(e, S_LINE_READ) = 1;
    return colour;
  }
  const int line = context >= 0 && context < kScriptContexts
                       ? st.contexts[static_cast<size_t>(context)].line
                       : 0;
  const int64_t bit = static_cast<int64_t>(line) + st.ReadMarkBase;
  const int32_t before = GameState(e, S_LINE_READ);
  if (st.ReadMarks.Test(bit)) {
    GameState(e, S_LINE_READ) = 1;
    if (G[PS_READ_TEXT_COLOUR] != 0)
      colour = static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR + 1));
    if (G[PS_SKIP_MODE] == 1) e.core.SkipMode = SkipRequested(e);
  } else {
    GameState(e, S_LINE_READ) = 0;
    if (G[PS_SKIP_MODE] < 2) e.core.SkipMode = false;  // unread text ends skipping
  }
  if (GameState(e, S_LINE_READ) != before) updateQuickButtons(e);  // the skip button follows
  st.ReadMarks.Set(bit);
  return colour;
}

}  // namespace hotaru
