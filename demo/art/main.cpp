// demo-art: draws the demo game's pictures into SRC/pictures (PNG) and SRC/jpeg (JPEG), for
// "hotaru-tool build" to pack. The same program always draws the same bytes.

#include <cstdio>
#include <filesystem>

#include "jpeg_writer.h"
#include "pictures.h"
#include "platform/png_file.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo-art OUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path out = argv[1];
  fs::create_directories(out / "pictures");
  fs::create_directories(out / "jpeg");
  std::vector<demo_art::Picture> all;
  for (auto make : {demo_art::Backgrounds, demo_art::Characters, demo_art::RulePictures,
                    demo_art::InterfaceParts, demo_art::SaveScreenParts})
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
  return 0;
}
