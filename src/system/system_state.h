#pragma once
// The system module's records: the confirmation panel, the engine's own menus and the
// screen-mode geometry.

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
  double windowScale = 1.0;
  int displayWidth = 0;  // the display mode in use
  int displayHeight = 0;
  int offsetFlags = 0;  // 1: horizontal letterbox offsets in use, 2: vertical
};

}  // namespace hotaru
