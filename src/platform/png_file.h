#pragma once
// PNG files through libpng: any PNG becomes a 32-bit BGRA image with alpha; images are
// written as 8-bit RGBA, or RGB when their alpha is not meaningful (screenshots).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"

namespace hotaru {

std::optional<Image> DecodePng(std::span<const uint8_t> bytes);
std::optional<Image> ReadPng(const std::string &path);

// level: zlib compression level 0-9, or -1 for libpng's default.
std::optional<std::vector<uint8_t>> EncodePng(const Image &image, int level = -1);
bool WritePng(const std::string &path, const Image &image);

}  // namespace hotaru
