// make_big_game: the sources of a game at the limits of the engine's formats, and the input
// of a headless walkthrough of it (tools/big_game/big_game.h; scripts/big-game.sh uses both).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "big_game/big_game.h"

namespace {

// Turns option pairs into a BigGameSizes whose initial values are the defaults, then hands the
// same sizes to the source writer and to the walkthrough maker, so the input's frame counts fit
// the story it plays. Bad usage exits with 2, a failure to write with 1.
constexpr const char *kHelp =
    "usage: make_big_game [--pictures N] [--pages N] [--pause N] SRC_DIR INPUT_FILE\n"
    "Writes the sources of a big game into SRC_DIR (\"hotaru-tool build --utf8\" builds them)\n"
    "and the input of a headless walkthrough into INPUT_FILE.\n"
    "  --pictures N   entries of the picture archive (default 20000)\n"
    "  --pages N      pages of the story (default 320)\n"
    "  --pause N      the page after which a choice stops skipping (default 300)\n";

// strtol stops at the first character it cannot use, so "12x" fails on *end, and an overflowing
// number comes back clamped and fails the range check. *value is set only on success.
bool ReadCount(const char *text, int *value) {
  char *end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || n < 1 || n > 1000000) return false;
  *value = static_cast<int>(n);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  hotaru::BigGameSizes sizes;
  int at = 1;
  // Options come in pairs, so this stops at the first word without a leading dash or when no word
  // is left to be a value.
  for (; at + 1 < argc && argv[at][0] == '-'; at += 2) {
    int *value = std::strcmp(argv[at], "--pictures") == 0 ? &sizes.pictures
                 : std::strcmp(argv[at], "--pages") == 0  ? &sizes.storyPages
                 : std::strcmp(argv[at], "--pause") == 0  ? &sizes.pauseAtPage
                                                          : nullptr;
    if (!value || !ReadCount(argv[at + 1], value)) {
      std::fprintf(stderr, "make_big_game: %s %s: not an option with a count\n%s", argv[at],
                   argv[at + 1], kHelp);
      return 2;
    }
  }
  // A pause past the last page would never be reached by the story's loop, and the walkthrough
  // would count negative frames after it; a pause on the last page is accepted.
  if (argc - at != 2 || sizes.pauseAtPage > sizes.storyPages) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  std::string error;
  if (!hotaru::WriteBigGameSources(argv[at], sizes, &error)) {
    std::fprintf(stderr, "make_big_game: %s\n", error.c_str());
    return 1;
  }
  const hotaru::Walkthrough walk = hotaru::MakeWalkthrough(sizes);
  std::ofstream input(argv[at + 1], std::ios::trunc);
  input << walk.input;
  if (!input) {
    std::fprintf(stderr, "make_big_game: %s: cannot write\n", argv[at + 1]);
    return 1;
  }
  std::printf("%s: %d pictures, %d pages; code-size script %zu bytes; walkthrough %s, %d frames\n",
              argv[at], sizes.pictures, sizes.storyPages, hotaru::BigCodeScriptBytes(argv[at]),
              argv[at + 1], walk.lastFrame);
  return 0;
}
