#pragma once
// JPEG files of the demo's photographic backgrounds.

#include <string>

#include "platform/image.h"

namespace demo_art {

bool WriteJpeg(const std::string &path, const hotaru::Image &image, int quality);

}  // namespace demo_art
