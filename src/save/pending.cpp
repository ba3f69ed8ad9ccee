// Operations of the save subsystem that are not built yet.

#include "base/diagnostics.h"
#include "save/save.h"

namespace hotaru {

void LoadSystemData(Engine &e) {
  ReportPending(e, "LoadSystemData");
}
void SaveSystemData(Engine &e) {
  ReportPending(e, "SaveSystemData");
}
void OpenSaveScreen(Engine &e) {
  ReportPending(e, "OpenSaveScreen");
}
void OpenLoadScreen(Engine &e) {
  ReportPending(e, "OpenLoadScreen");
}
void SaveLoadClick(Engine &e, int) {
  ReportPending(e, "SaveLoadClick");
}
void SaveLoadHover(Engine &) {}
void CloseSaveLoadScreen(Engine &e) {
  ReportPending(e, "CloseSaveLoadScreen");
}
void QuickSave(Engine &e) {
  ReportPending(e, "QuickSave");
}
void QuickLoad(Engine &e) {
  ReportPending(e, "QuickLoad");
}
void WriteSave(Engine &e, int slot) {
  ReportPending(e, "WriteSave", PendingValues({slot}));
}
void ReadSave(Engine &e, int slot) {
  ReportPending(e, "ReadSave", PendingValues({slot}));
}
void DrawSaveLoadScreen(Engine &) {}

}  // namespace hotaru
