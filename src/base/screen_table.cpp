#include "base/screen_table.h"

#include "base/engine.h"

namespace hotaru {
namespace {

// The first row is SS_NONE's or GM_STOPPED's: the table keeps the order of the values.
template <typename Row>
const Row &RowFor(std::span<const Row> rows, int value) {
  for (const Row &row : rows)
    if (row.value == value) return row;
  return rows.front();
}

}  // namespace

const SystemScreenRow &ScreenRowFor(const ScreenTable &table, int systemScreen) {
  return RowFor(table.screens, systemScreen);
}

const GameModeRow &ModeRowFor(const ScreenTable &table, int gameMode) {
  return RowFor(table.modes, gameMode);
}

const SystemScreenRow &ScreenRow(const Engine &e) {
  return ScreenRowFor(e.screens, e.core.SystemScreen);
}

const GameModeRow &ModeRow(const Engine &e) {
  return ModeRowFor(e.screens, e.core.GameMode);
}

}  // namespace hotaru
