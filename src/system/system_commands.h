#pragma once
// The system commands that the quick buttons, the keys and the system menu share, by the
// numbers of system_command (text/message_window.h).

namespace hotaru {

struct Engine;

void RunSystemCommand(Engine &e, int command);
// A click on the hovered quick button runs its command; true when a button took the press.
bool clickQuickButton(Engine &e);

}  // namespace hotaru
