/*
 * Turns a comparison of two PNG files into a message a test can both check and print. Update mode
 * returns before anything is compared; otherwise an unreadable picture or a different size is
 * reported before the pixels are looked at.
 */
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>

#include "platform/png_file.h"
#include "support/programs.h"

namespace hotaru::test {

std::string CompareWithGolden(const std::string &name, const std::string &screenshot) {
  namespace fs = std::filesystem;
  fs::path golden = fs::path(SourceDir()) / "tests" / "golden" / (name + ".png");
  // Only the variable's presence counts, so even an empty value switches to updating.
  if (std::getenv("HOTARU_UPDATE_GOLDEN")) {
    std::error_code ec;
    fs::create_directories(golden.parent_path(), ec);
    fs::copy_file(screenshot, golden, fs::copy_options::overwrite_existing, ec);
    return ec ? "cannot write " + golden.string() + ": " + ec.message() : std::string();
  }
  std::optional<Image> want = ReadPng(golden.string());
  if (!want) return golden.string() + " is missing; run tests/update-golden";
  std::optional<Image> got = ReadPng(screenshot);
  if (!got) return screenshot + " was not written";
  // The loop below reads both pictures within one set of bounds, so the sizes must agree first.
  if (got->width != want->width || got->height != want->height)
    return "size " + std::to_string(got->width) + "x" + std::to_string(got->height) + ", golden " +
           std::to_string(want->width) + "x" + std::to_string(want->height);
  int differing = 0, firstX = -1, firstY = -1;
  // Row by row from the top; the count is 0 only at the first difference, so just that point is
  // stored.
  for (int y = 0; y < got->height; ++y)
    for (int x = 0; x < got->width; ++x)
      if (got->Pixel(x, y) != want->Pixel(x, y) && differing++ == 0) firstX = x, firstY = y;
  if (differing == 0) return {};
  return std::to_string(differing) + " pixels differ from " + golden.string() + ", first at (" +
         std::to_string(firstX) + ", " + std::to_string(firstY) + ")";
}

}  // namespace hotaru::test
