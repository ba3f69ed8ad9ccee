// Operations of the choice subsystem that are not built yet.

#include "base/diagnostics.h"
#include "choices/choices.h"

namespace hotaru {

void decideChoice(Engine &e, int) {
  ReportPending(e, "decideChoice");
}
void hoverChoice(Engine &) {}
void CloseChoice(Engine &e) {
  ReportPending(e, "CloseChoice");
}
void CloseClickMap(Engine &e) {
  ReportPending(e, "CloseClickMap");
}
void openChoice(Engine &e) {
  ReportPending(e, "openChoice");
}
void openClickMap(Engine &e, std::string_view name) {
  ReportPending(e, "openClickMap", PendingText(name));
}
void drawChoice(Engine &) {}
void drawClickMap(Engine &) {}
int ClickMapPicture(const Engine &) {
  return -1;
}
void BlendChoiceItems(Engine &, int) {}
void RestoreChoiceGraphs(Engine &e) {
  ReportPending(e, "RestoreChoiceGraphs");
}

}  // namespace hotaru
