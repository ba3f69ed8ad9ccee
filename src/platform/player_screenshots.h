#pragma once
// Screenshots the player takes (F12): where they go, what they are called and writing one.
// Their names carry the real date and time, also in headless runs, where nothing else
// depends on them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace hotaru {

// $XDG_PICTURES_DIR/hotaru, else the pictures folder of the desktop's user-dirs.dirs, else
// ~/Pictures/hotaru; empty when none can be told (no home folder).
std::string PlayerScreenshotFolder();

// A name reduced to characters any file system takes: ASCII letters and digits, "-", "_"
// and well-formed UTF-8 letters stay, anything else becomes "_"; a leading "." too, so the
// file is not hidden. At most 64 bytes (never cutting a character); "game" when empty.
std::string SafeFileStem(std::string_view name);

// The local date and time as "YYYYMMDD-HHMMSS" from the real clock.
std::string LocalTimeStamp();

// Writes the image as FOLDER/STEM-STAMP.png, the folder made when missing; when that name
// is taken, "-2", "-3", ... go before ".png". The path written, or nullopt with *error set.
std::optional<std::string> WritePlayerScreenshot(const Image &image, const std::string &folder,
                                                 std::string_view stem, std::string_view stamp,
                                                 std::string *error);

}  // namespace hotaru
