#pragma once
// The game-library stand-in that the engine reaches everything through: images and
// graphs, the renderer, input, the window and its menu, files, the registry, clocks.
// One Platform serves one Engine; tests make their own with the headless backend.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphs.h"
#include "platform/input_replay.h"
#include "platform/input_state.h"
#include "platform/movies.h"
#include "platform/registry.h"
#include "platform/renderer.h"
#include "platform/soft_images.h"
#include "platform/window_menu.h"

namespace hotaru {

struct ScreenshotRequest {
  int frame = 0;  // 0: the last frame presented
  std::string path;
};

struct PlatformOptions {
  bool headless = true;
  std::string configDir;  // where the registry file and the instance lock live; empty: memory only
  int frameLimit = 0;     // 0: no limit
  std::vector<ScreenshotRequest> screenshots;
  std::optional<InputReplay> replay;
  MovieOpener movieOpener;  // none: no movie opens
};

class Platform {
 public:
  Platform(std::unique_ptr<Backend> backend, PlatformOptions options);
  ~Platform();
  Platform(const Platform &) = delete;
  Platform &operator=(const Platform &) = delete;

  SoftImages softImages;
  Graphs graphs;
  Renderer renderer{graphs};
  WindowMenu menu;
  InputState input;
  FileSystem files;
  Registry registry;
  AudioMixer audio;
  Movies movies{graphs, audio};

  // Library life.
  bool Start(int width, int height, const WindowSettings &settings);
  void Stop();
  bool Started() const { return started_; }
  // Reads window events; -1 once the window was closed (or the frame limit reached).
  int ProcessMessages();
  // Shows the back buffer, counts the frame, writes the screenshots asked for it, tells the
  // present listener, and applies the replayed input of the next frame. `kept`: the back
  // buffer is the one presented last (the window need not compare it).
  void Present(bool kept = false);
  // Sleeps until a window event is waiting or timeoutMs have passed.
  void WaitForInput(int timeoutMs);
  // While start-up runs, what it presents (the glyph-set progress bar, a notice) is shown,
  // and kept for a screenshot of the last frame, but not counted: frames are numbered from
  // the frame loop's first, so a start that builds its glyph set and one that reads it reach
  // each frame number at the same moment of the game. Screenshots, state dumps, the frame
  // limit and replayed input all go by those numbers; the events of frame 1 are in place
  // before start-up.
  void SetStartingUp(bool startingUp) { startingUp_ = startingUp; }
  // Game frames presented so far.
  int PresentedFrames() const { return presentedFrames_; }
  bool FrameLimitReached() const;
  // Whether replayed input still has events to come. None come during start-up: its
  // presents do not move the replay on.
  bool ReplayPending() const {
    return replay_ && !startingUp_ && replay_->LastFrame() > presentedFrames_;
  }
  void SetPresentListener(std::function<void(int frame)> listener) {
    presentListener_ = std::move(listener);
  }
  // Writes the screenshots that name the last frame (at the end of a run).
  void FinishScreenshots();

  // The text of pages as they are shown (--text-out), one UTF-8 line each, for screen
  // readers, dictionaries and translation aids. Nothing is sent without a listener.
  void SetTextOutListener(std::function<void(const std::string &utf8)> listener) {
    textOutListener_ = std::move(listener);
  }
  bool TextOutWanted() const { return static_cast<bool>(textOutListener_); }
  void SendTextOut(const std::string &utf8) {
    if (textOutListener_) textOutListener_(utf8);
  }
  // Puts a UTF-8 text on the desktop's clipboard; the last text put there is kept.
  void SetClipboardText(const std::string &utf8);
  const std::string &ClipboardText() const { return clipboardText_; }

  // Sound. The output opens with the library; without it the game plays silently. Headless
  // runs have no device: each counted present mixes 16 ms of sound (705.6 frames at 44100 Hz,
  // the fraction carried to the next present), so what plays and where play cursors stand
  // depend only on the frame number.
  bool AudioOpen() const { return audioOpen_; }
  const std::string &AudioError() const { return audioError_; }
  // Hears every mixed block of a headless run (interleaved stereo frames).
  void SetAudioListener(std::function<void(const int16_t *samples, int frames)> listener) {
    audioListener_ = std::move(listener);
  }
  static constexpr int kHeadlessMixTenthsPerFrame = kMixRate * 16 / 100;

  // Time.
  int64_t NowMs() { return backend_->NowMs(); }
  LocalDateTime LocalTime() { return backend_->LocalTime(); }

  // Window and display.
  Backend &backend() { return *backend_; }
  DisplayInfo Display() { return backend_->Display(); }
  // The graphics mode: the size of the back buffer.
  void SetGraphicsMode(int width, int height);
  bool IsActive() const { return input.active; }
  bool headless() const { return headless_; }

  // The engine's private temporary folder (made on first use, removed by Stop).
  const std::string &TempFolder();

  // Simulates a lost drawing device: every graph is dropped and the restore callback runs.
  void SimulateDeviceLoss();
  void SetRestoreCallback(std::function<void()> callback) { restore_ = std::move(callback); }

  const std::string &ConfigDir() const { return configDir_; }
  // What was wrong with registry.ini's [gamepad] section (entries ignored, buttons that kept
  // their default role), one line each; empty without the section.
  const std::vector<std::string> &PadMappingNotes() const { return padMappingNotes_; }

  // Shows a web address (Shift-JIS) in the desktop's browser; false when it is not an
  // http or https address or cannot be opened.
  bool OpenUrl(std::string_view address);

 private:
  void WriteScreenshots(int frame);
  void KeepLastFrame();
  void MixHeadlessFrame();

  std::unique_ptr<Backend> backend_;
  std::string configDir_;
  bool headless_;
  int frameLimit_;
  std::vector<ScreenshotRequest> screenshots_;
  std::optional<InputReplay> replay_;
  std::function<void(int)> presentListener_;
  std::function<void()> restore_;
  std::function<void(const int16_t *, int)> audioListener_;
  std::function<void(const std::string &)> textOutListener_;
  std::string clipboardText_;
  std::vector<int16_t> headlessMix_;
  bool audioOpen_ = false;
  std::string audioError_;
  std::optional<Image> lastFrame_;  // kept only when a screenshot of the last frame is asked
  std::string tempFolder_;
  std::vector<std::string> padMappingNotes_;
  int presentedFrames_ = 0;
  bool started_ = false;
  bool startingUp_ = false;
};

}  // namespace hotaru
