/*
 * Joins the backend to the state the engine works with: ProcessMessages lets the backend fill
 * `input` and `menu`, and Present hands it the renderer's back buffer. Present also drives a
 * counted frame, since sound, screenshots, the listener, the frame limit and the replay follow the
 * number it raises. Window events and pictures go to the backend only between a successful Start
 * and Stop, while the clock is asked regardless.
 */
#include "platform/platform.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/encoding.h"
#include "platform/png_file.h"
#include "platform/url_opener.h"

namespace hotaru {

// Members are initialised in the order the class declares them, so `registry` reads
// options.configDir before configDir_ moves it away; moving `registry` below configDir_ would
// leave it an emptied path.
Platform::Platform(std::unique_ptr<Backend> backend, PlatformOptions options)
    : registry(options.configDir.empty() ? std::string() : options.configDir + "/registry.ini"),
      backend_(std::move(backend)),
      configDir_(std::move(options.configDir)),
      headless_(options.headless),
      frameLimit_(options.frameLimit),
      screenshots_(std::move(options.screenshots)),
      replay_(std::move(options.replay)) {
  std::error_code ec;
  files.SetCurrentDir(std::filesystem::current_path(ec).string());
  // The player's pad mapping comes first: replayed pad buttons of frame 1 play its roles.
  if (auto entries = registry.SectionEntries("gamepad"))
    input.pad.mapping = ParsePadMapping(*entries, &padMappingNotes_);
  // Input of the first frame is in place before start-up, so a key held at start counts.
  if (replay_) replay_->Apply(1, input, menu);
  movies.SetOpener(std::move(options.movieOpener));
}

Platform::~Platform() {
  Stop();
}

bool Platform::Start(int width, int height, const WindowSettings &settings) {
  SetGraphicsMode(width, height);
  started_ = backend_->Start(width, height, settings);
  // Guarded by audioOpen_, so a second Start without Stop keeps the open output, while a failed
  // opening is tried again.
  if (started_ && !audioOpen_) audioOpen_ = backend_->OpenAudio(audio, &audioError_);
  movies.SetSoundOutput(audioOpen_);
  return started_;
}

// The destructor calls this too, so a repeated call must do nothing: the flag and the cleared path
// see to that. The temporary folder goes even when Start never succeeded.
void Platform::Stop() {
  if (started_) backend_->Stop();
  started_ = false;
  audioOpen_ = false;
  if (!tempFolder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempFolder_, ec);
    tempFolder_.clear();
  }
}

int Platform::ProcessMessages() {
  if (started_) backend_->PumpEvents(input, menu);
  movies.Advance(NowMs());
  return input.closeRequested ? -1 : 0;
}

bool Platform::FrameLimitReached() const {
  return frameLimit_ > 0 && presentedFrames_ >= frameLimit_;
}

void Platform::WaitForInput(int timeoutMs) {
  if (started_) backend_->WaitForEvent(timeoutMs);
}

void Platform::Present(bool kept) {
  const Image &back = renderer.BackBuffer();
  const PixelRect changed = renderer.TakeChangedArea();
  if (started_ && kept) {
    backend_->PresentKept(back, menu);
  } else if (started_) {
    backend_->Present(back, changed, menu);
  }
  if (startingUp_) {
    KeepLastFrame();  // a run that ends during start-up still has a last frame
    return;
  }
  // Raised first, so the steps below see this frame's number: the first counted present writes the
  // screenshots of frame 1, then applies the input of frame 2. The constructor applied that of
  // frame 1.
  ++presentedFrames_;
  if (headless_ && audioOpen_) MixHeadlessFrame();
  WriteScreenshots(presentedFrames_);
  if (presentListener_) presentListener_(presentedFrames_);
  if (FrameLimitReached()) input.closeRequested = true;
  if (replay_) replay_->Apply(presentedFrames_ + 1, input, menu);
}

void Platform::MixHeadlessFrame() {
  const int64_t n = presentedFrames_;
  // The difference of two rounded-down totals carries the fraction without storing it. With 7056
  // tenths a frame, n = 1 gives 705 and n = 2 gives 1411 - 705 = 706; five frames give exactly
  // 3528.
  const int frames = static_cast<int>(n * kHeadlessMixTenthsPerFrame / 10 -
                                      (n - 1) * kHeadlessMixTenthsPerFrame / 10);
  headlessMix_.resize(2 * static_cast<size_t>(frames));
  audio.Mix(headlessMix_.data(), frames);
  if (audioListener_) audioListener_(headlessMix_.data(), frames);
}

void Platform::WriteScreenshots(int frame) {
  for (const ScreenshotRequest &s : screenshots_)
    if (s.frame == frame) WritePng(s.path, renderer.BackBuffer());
  KeepLastFrame();
}

// Copies the back buffer once however many requests name frame 0, and not at all when none does.
void Platform::KeepLastFrame() {
  for (const ScreenshotRequest &s : screenshots_) {
    if (s.frame == 0) {
      lastFrame_ = renderer.BackBuffer();
      return;
    }
  }
}

void Platform::FinishScreenshots() {
  for (const ScreenshotRequest &s : screenshots_)
    if (s.frame == 0 && lastFrame_) WritePng(s.path, *lastFrame_);
}

void Platform::SetClipboardText(const std::string &utf8) {
  clipboardText_ = utf8;
  if (started_) backend_->SetClipboardText(utf8);
}

void Platform::SetGraphicsMode(int width, int height) {
  renderer.SetScreenSize(width, height);
}

const std::string &Platform::TempFolder() {
  if (tempFolder_.empty()) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "hotaru-XXXXXX").string();
    // mkdtemp fills in the X's in place, so `pattern` then holds the real name. On failure
    // tempFolder_ stays empty and the next call tries again.
    if (mkdtemp(pattern.data())) tempFolder_ = pattern;
  }
  return tempFolder_;
}

void Platform::SimulateDeviceLoss() {
  graphs.DeleteAll();
  if (restore_) restore_();
}

bool Platform::OpenUrl(std::string_view address) {
  std::string utf8 = SjisToUtf8(address);
  return IsWebAddress(utf8) && backend_->OpenUrl(utf8);
}

}  // namespace hotaru
