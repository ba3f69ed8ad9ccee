// Operations of the title subsystem that are not built yet.

#include "base/diagnostics.h"
#include "title/title.h"

namespace hotaru {

// Gives the title and dictionary operations placeholder bodies that leave the menu and dictionary
// records alone. Some pass their own name to ReportPending; the hover, drawing, snapshot and
// DictFrame bodies are empty.
void TitleClick(Engine &e, int) {
  ReportPending(e, "TitleClick");
}
void TitleHover(Engine &) {}
void CloseTitle(Engine &e) {
  ReportPending(e, "CloseTitle");
}
void DictFrame(Engine &) {}
void DictClick(Engine &e, int) {
  ReportPending(e, "DictClick");
}
void DictRelease(Engine &e, int) {
  ReportPending(e, "DictRelease");
}
void DictHover(Engine &) {}
void DictWheel(Engine &e, int) {
  ReportPending(e, "DictWheel");
}
void CloseDictionary(Engine &e) {
  ReportPending(e, "CloseDictionary");
}
void OpenDictionary(Engine &e) {
  ReportPending(e, "OpenDictionary");
}
void OpenTitle(Engine &e, std::string_view name) {
  ReportPending(e, "OpenTitle", PendingText(name));
}
// Page 0 is reported like the others, without a call to OpenDictionary, and the value goes into
// the report.
void DictCommand(Engine &e, int page) {
  ReportPending(e, "DictCommand", PendingValues({page}));
}
void DrawTitle(Engine &) {}
void BuildTitleSnapshot(Engine &, int) {}
void DrawDictionary(Engine &) {}
void RestoreTitleGraphs(Engine &e) {
  ReportPending(e, "RestoreTitleGraphs");
}

}  // namespace hotaru
