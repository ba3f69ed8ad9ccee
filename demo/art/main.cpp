// demo-art: draws the demo game's pictures into SRC/pictures (PNG) and SRC/jpeg (JPEG), its
// opening movie into SRC/movies, and makes its sounds in SRC/music, SRC/voices and
// SRC/effects (Ogg Vorbis), for "hotaru-tool build" to pack. The same program always makes
// the same bytes.

#include <cstdio>
#include <filesystem>
#include <string>

#include "jpeg_writer.h"
#include "opening_movie.h"
#include "pictures.h"
#include "platform/png_file.h"
#include "sounds.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo-art OUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path out = argv[1];
  fs::create_directories(out / "pictures");
  fs::create_directories(out / "jpeg");
  fs::create_directories(out / "movies");
  std::vector<demo_art::Picture> all;
  for (auto make : {demo_art::Backgrounds, demo_art::Characters, demo_art::RulePictures,
                    demo_art::InterfaceParts, demo_art::SaveScreenParts, demo_art::ExtrasParts,
                    demo_art::ConfigScreenParts})
    for (demo_art::Picture &p : make()) all.push_back(std::move(p));
  for (const demo_art::Picture &p : all) {
    fs::path file =
        p.jpeg ? out / "jpeg" / (p.name + ".jpg") : out / "pictures" / (p.name + ".png");
    bool ok = p.jpeg ? demo_art::WriteJpeg(file.string(), p.image, 90)
                     : hotaru::WritePng(file.string(), p.image);
    if (!ok) {
      std::fprintf(stderr, "demo-art: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  std::string error;
  if (!demo_art::WriteOpeningMovie((out / "movies" / "OPENING.mpg").string(), &error)) {
    std::fprintf(stderr, "demo-art: cannot write the opening movie: %s\n", error.c_str());
    return 1;
  }
  for (const demo_art::Sound &s : demo_art::Sounds()) {
    fs::create_directories(out / s.folder);
    const fs::path file = out / s.folder / (s.name + s.extension);
    std::FILE *f = std::fopen(file.c_str(), "wb");
    const bool ok = f && !s.bytes.empty() &&
                    std::fwrite(s.bytes.data(), 1, s.bytes.size(), f) == s.bytes.size();
    if (f) std::fclose(f);
    if (!ok) {
      std::fprintf(stderr, "demo-art: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
