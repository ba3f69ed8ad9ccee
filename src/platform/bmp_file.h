#pragma once
// Windows bitmaps (the panic picture a game keeps in its folder): uncompressed 8-, 24- and
// 32-bit files, bottom-up or top-down, decoded into an opaque 32-bit BGRA image.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image.h"

namespace hotaru {

// nullopt for anything but an uncompressed 8-, 24- or 32-bit bitmap whose pixels the file
// holds whole.
std::optional<Image> DecodeBmp(std::span<const uint8_t> bytes);

}  // namespace hotaru
