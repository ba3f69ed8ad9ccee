#pragma once
// The desktop's own folder chooser, asked without holding up the frames: the XDG desktop
// portal over D-Bus, else zenity or kdialog when one is installed. The question runs on a
// thread of its own; the engine polls it each frame.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace hotaru {

enum class ChooserState {
  kIdle,         // nothing asked
  kOpen,         // the chooser is on the screen
  kChosen,       // a folder was chosen: Chosen()
  kCancelled,    // the player closed the chooser
  kUnavailable,  // no chooser on this desktop: the caller asks for a typed path
};

// What one way of asking answered.
struct ChooserAnswer {
  ChooserState state = ChooserState::kUnavailable;
  std::string folder;  // native, when chosen
};

// The ways of asking, each returning once answered or once *cancel becomes true.
ChooserAnswer AskPortalForFolder(const std::string &title, const std::atomic<bool> &cancel);
ChooserAnswer AskDialogProgramForFolder(const std::string &title, const std::atomic<bool> &cancel);

// A "file://" address as a native path ("%20" and the like decoded); empty for any other
// address, one with an encoded zero byte, or one with a host other than "localhost".
std::string PathOfFileUri(std::string_view uri);

class FolderChooser {
 public:
  FolderChooser() = default;
  ~FolderChooser();  // closes a chooser still open
  FolderChooser(const FolderChooser &) = delete;
  FolderChooser &operator=(const FolderChooser &) = delete;

  // Opens the chooser titled `title` (UTF-8), closing one still open.
  void Open(const std::string &title);
  // The state now; an answer is given once, then the chooser is idle again.
  ChooserState Poll();
  const std::string &Chosen() const { return chosen_; }
  bool IsOpen() const { return open_; }
  // Closes a chooser still open (a dialog program is ended); no answer comes.
  void Close();

 private:
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> answered_{false};
  ChooserAnswer answer_;  // written by the worker before answered_
  bool open_ = false;
  std::string chosen_;
};

}  // namespace hotaru
