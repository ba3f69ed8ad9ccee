#pragma once
// No window and no devices: time advances by exactly 16 ms at each present, so the same
// game, options and input give the same frames byte for byte.

#include "platform/backend.h"

namespace hotaru {

class HeadlessBackend final : public Backend {
 public:
  static constexpr int kMsPerFrame = 16;

  bool Start(int width, int height, const WindowSettings &settings) override;
  void Stop() override {}
  void PumpEvents(InputState &, WindowMenu &) override {}
  void Present(const Image &, PixelRect, const WindowMenu &) override { clockMs_ += kMsPerFrame; }
  // No event ever comes: the whole timeout passes on the virtual clock.
  void WaitForEvent(int timeoutMs) override { clockMs_ += timeoutMs > 0 ? timeoutMs : 0; }

  // There is no device: the platform mixes in virtual time at each present.
  bool OpenAudio(AudioMixer &, std::string *) override { return true; }
  void CloseAudio() override {}

  int64_t NowMs() override { return clockMs_; }
  LocalDateTime LocalTime() override;
  DisplayInfo Display() override { return DisplayInfo{}; }
  std::vector<std::pair<int, int>> DisplayModes() override;

  void SetTitle(const std::string &utf8) override { title_ = utf8; }
  void SetResizable(bool) override {}
  void SetExtendRate(double rate) override { extendRate_ = rate; }
  double ExtendRate() override { return extendRate_; }
  bool SetWindowKind(WindowKind kind, int, int) override;
  void SetCursorVisible(bool) override {}
  // Nothing is started: the request is only recorded.
  bool OpenUrl(const std::string &address) override {
    openedUrls_.push_back(address);
    return true;
  }

  // The clipboard of a machine without a desktop: the last text put on it.
  void SetClipboardText(const std::string &utf8) override { clipboard_ = utf8; }

  const std::string &Title() const { return title_; }
  const std::string &Clipboard() const { return clipboard_; }
  WindowKind Kind() const { return kind_; }
  const std::vector<std::string> &OpenedUrls() const { return openedUrls_; }

 private:
  int64_t clockMs_ = 0;
  double extendRate_ = 1.0;
  std::string title_;
  WindowKind kind_ = WindowKind::kWindowed;
  std::vector<std::string> openedUrls_;
  std::string clipboard_;
};

}  // namespace hotaru
