#include "platform/folder_chooser.h"

#include <utility>

namespace hotaru {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PathOfFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return {};
  uri.remove_prefix(kScheme.size());
  if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
  if (uri.empty() || uri[0] != '/') return {};
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    const int high = i + 2 < uri.size() ? HexDigit(uri[i + 1]) : -1;
    const int low = i + 2 < uri.size() ? HexDigit(uri[i + 2]) : -1;
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return {};
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

FolderChooser::~FolderChooser() {
  Close();
}

void FolderChooser::Close() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
  answered_ = false;
  open_ = false;
}

void FolderChooser::Open(const std::string &title) {
  Close();
  open_ = true;
  worker_ = std::thread([this, title] {
    ChooserAnswer answer = AskPortalForFolder(title, cancel_);
    if (answer.state == ChooserState::kUnavailable)
      answer = AskDialogProgramForFolder(title, cancel_);
    answer_ = std::move(answer);
    answered_ = true;
  });
}

ChooserState FolderChooser::Poll() {
  if (!open_) return ChooserState::kIdle;
  if (!answered_) return ChooserState::kOpen;
  worker_.join();
  const ChooserAnswer answer = std::move(answer_);
  answered_ = false;
  open_ = false;
  chosen_ = answer.folder;
  return answer.state;
}

}  // namespace hotaru
