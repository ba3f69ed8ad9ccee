// Operations of the text subsystem that are not built yet.

#include <string>

#include "core/diagnostics.h"
#include "text/backlog.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {

void updateMessage(Engine &) {}
void FinishText(Engine &e) { ReportPending(e, "FinishText"); }
void FinishPage(Engine &e) { ReportPending(e, "FinishPage"); }
bool IsTextAppearing(const Engine &) { return false; }
void SetMessageSpeedLevel(Engine &, int) {}
std::string substituteNames(Engine &e, std::string_view text) {
  ReportPending(e, "substituteNames", PendingText(text));
  return std::string(text);
}
void StartMessageLine(Engine &e, std::string_view text, uint32_t colour) {
  ReportPending(e, "StartMessageLine",
                PendingText(text) + ", " + PendingValues({static_cast<int>(colour)}));
}
int CarriedTextFlag(const Engine &) { return 0; }
void ClearCarriedText(Engine &e) { ReportPending(e, "ClearCarriedText"); }
int TakeShownCharacters(Engine &) { return 0; }
void setAutoCountdown(Engine &e, int characters) {
  ReportPending(e, "setAutoCountdown", PendingValues({characters}));
}
void clearPage(Engine &e) { ReportPending(e, "clearPage"); }
void SetFaceTextWidth(Engine &e, int faceWidth) {
  ReportPending(e, "SetFaceTextWidth", PendingValues({faceWidth}));
}

void RunSystemCommand(Engine &e, int command) {
  ReportPending(e, "RunSystemCommand " + std::to_string(command));
}
void setupWindow(Engine &e) { ReportPending(e, "setupWindow"); }
void updateQuickButtons(Engine &) {}
bool clickQuickButton(Engine &) { return false; }
void ShowMessageWindow(Engine &e) { ReportPending(e, "ShowMessageWindow"); }
void ResetMessageWindowMode(Engine &e) { ReportPending(e, "ResetMessageWindowMode"); }
void DeletePanicPicture(Engine &) {}
void setSpeakerName(Engine &e, std::string_view name, uint32_t colour) {
  ReportPending(e, "setSpeakerName",
                PendingText(name) + ", " + PendingValues({static_cast<int>(colour)}));
}
bool IsWindowFading(const Engine &) { return false; }
bool SkipRequested(const Engine &) { return false; }
void WindowFadeIn(Engine &e, int timeMs) {
  ReportPending(e, "WindowFadeIn", PendingValues({timeMs}));
}
void WindowFadeOut(Engine &e, int timeMs) {
  ReportPending(e, "WindowFadeOut", PendingValues({timeMs}));
}
void SetWindowPicture(Engine &e, std::string_view name) {
  ReportPending(e, "SetWindowPicture", PendingText(name));
}
void buildWindowMode(Engine &e, int mode) {
  ReportPending(e, "buildWindowMode", PendingValues({mode}));
}

void CreateBacklogLists(Engine &) {}
void ClearBacklog(Engine &) {}
void FullBacklogFrame(Engine &) {}
void FullBacklogPress(Engine &e, int) { ReportPending(e, "FullBacklogPress"); }
void FullBacklogRelease(Engine &e, int) { ReportPending(e, "FullBacklogRelease"); }
void FullBacklogMove(Engine &) {}
void FullBacklogWheel(Engine &e, int) { ReportPending(e, "FullBacklogWheel"); }
void CloseFullBacklog(Engine &e) { ReportPending(e, "CloseFullBacklog"); }
void OpenFullBacklog(Engine &e) { ReportPending(e, "OpenFullBacklog"); }
void OpenWindowBacklog(Engine &e) { ReportPending(e, "OpenWindowBacklog"); }
void WindowBacklogClick(Engine &e, int) { ReportPending(e, "WindowBacklogClick"); }
void WindowBacklogWheel(Engine &e, int) { ReportPending(e, "WindowBacklogWheel"); }
void CloseWindowBacklog(Engine &e) { ReportPending(e, "CloseWindowBacklog"); }

void DrawMessageWindow(Engine &) {}
void RestoreWindowGraphs(Engine &e) { ReportPending(e, "RestoreWindowGraphs"); }
int WindowPictureHeight(const Engine &) { return 0; }
void drawClickMark(Engine &) {}
WindowSnapshotPictures WindowPicturesForSnapshot(const Engine &) {
  return {};
}
void DrawFullBacklog(Engine &) {}
void RefreshWindowBacklogGraph(Engine &) {}

}  // namespace hotaru
