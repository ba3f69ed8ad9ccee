#pragma once
// The rows of every system screen and game mode, which the engine reads through
// base/screen_table.h.

#include "base/screen_table.h"

namespace hotaru {

extern const ScreenTable kScreenTable;

}  // namespace hotaru
