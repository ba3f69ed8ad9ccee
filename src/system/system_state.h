#pragma once
// The system module's records: the confirmation panel and the engine's own menus.

namespace hotaru {

struct ConfirmPanel {
  int kind = 0;  // 0 closed; nonzero while the panel is open (input goes only to it)
  int hovered = 0;
};

struct SystemMenu {
  int kind = 0;  // 0 none, 1 pop-up, 2 top bar
  int hovered = 0;
};

struct SystemState {
  ConfirmPanel panel;
  SystemMenu menu;
};

}  // namespace hotaru
