#include "big_game/big_game.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "authoring/game_template.h"
#include "authoring/picture_encoder.h"
#include "platform/encoding.h"
#include "platform/png_file.h"
#include "script/compiler/script_compiler.h"
#include "script/script_limits.h"

namespace hotaru {
namespace {

namespace fs = std::filesystem;

constexpr int kDistinctPictures = 8;  // the archive's entries share these contents

bool WriteFile(const fs::path &path, std::string_view bytes, std::string *error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  *error = path.string() + ": cannot write";
  return false;
}

std::string Printed(const char *format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The number in full-width digits, which message text shows.
std::string FullWidth(int value) {
  std::string out;
  for (char c : std::to_string(value)) {
    out += "\xEF\xBC";
    out += static_cast<char>(0x90 + (c - '0'));
  }
  return out;
}

std::string PictureName(int index) {
  return Printed("P%05d", index);
}

// The template's configuration with Control skipping unread pages too (the walkthrough skips
// through the whole story), a save screen over every slot and a full backlog's layout.
std::optional<std::string> ConfigText() {
  std::string ini = MakeGameTemplate("big_game").texts[0].text;
  const std::string defaults = "[defaults]\n";
  const size_t at = ini.find(defaults);
  if (at == std::string::npos) return std::nullopt;
  ini.insert(at + defaults.size(), "skip_mode = 2\n");
  const std::string columns = std::to_string(kSaveColumns);
  const std::string rows = std::to_string(kSaveRows);
  const std::string pages = std::to_string(kSavePages);
  return ini + "\n[save_screen]\n; " + columns + " columns of " + rows + " cards on " + pages +
         " pages: every save slot\ncolumns = " + columns + "\nrows = " + rows +
         "\npages = " + pages +
         "\n"
         "card_width = 540\n"
         "card_height = 96\n"
         "first_card_x = 80\n"
         "first_card_y = 110\n"
         "card_step_x = 580\n"
         "card_step_y = 104\n"
         "text_x = 150\n"
         "text_y = 10\n"
         "date_x = 150\n"
         "date_y = 10\n"
         "time_x = 300\n"
         "time_y = 10\n"
         "caption_x = 150\n"
         "caption_y = 48\n"
         "caption_line_bytes = 28\n"
         "caption_line_pitch = 30\n"
         "thumbnail_in_card = 1\n"
         "thumbnail_width = 128\n"
         "thumbnail_height = 72\n"
         "thumbnail_x = 8\n"
         "thumbnail_y = 12\n"
         "page_button_width = 40\n"
         "page_button_height = 36\n"
         "first_page_button_x = 80\n"
         "first_page_button_y = 40\n"
         "page_button_step_x = 54\n"
         "page_button_step_y = 0\n"
         "close_button = 1100, 660, 1220, 704\n"
         "\n"
         "[backlog]\n"
         "bar_x = 1180\n"
         "bar_y = 120\n"
         "thumb_top = 24\n"
         "thumb_bottom = 328\n"
         "down_button_y = 380\n"
         "text_x = 140\n"
         "text_y = 80\n"
         "text_width = 1000\n"
         "text_height = 560\n"
         "line_pitch = 34\n"
         "voice_button_x = 96\n"
         "blank_lines = 1\n";
}

std::string StartScript() {
  return "// Straight into the scripts at the limits, then the story.\n"
         "!S1=1\n"
         "@JMP BIGCODE\n";
}

std::string LabelScript() {
  // Every label is reached by a jump, from the last one down to the first, so each lookup
  // walks a full table.
  std::string s = "// As many labels as a script may have, each one jumped to.\n";
  s += Printed("@GO L%03d\n", static_cast<int>(kMaxLabels) - 1);
  for (int i = 0; i < static_cast<int>(kMaxLabels); ++i) {
    s += Printed(":L%03d\n", i);
    s += Printed("!V%d=", kLabelsVisitedVar) + Printed("V%d+1\n", kLabelsVisitedVar);
    s += i == 0 ? std::string("@JMP STORY\n") : Printed("@GO L%03d\n", i - 1);
  }
  return s;
}

std::optional<size_t> CodeBytes(const std::string &source) {
  CompileModes modes;
  modes.nameBracketMode = 1;
  CompileOutput out = CompileSource(source, {}, modes);
  if (!out.diagnostics.empty()) return std::nullopt;
  return out.script.code.size();
}

// The code-size script: counting lines, then lines of other sizes that make the code exactly
// as large as a script context's buffer.
std::optional<std::string> CodeScript() {
  const std::string head = "// Code that fills a script context's buffer to its last byte.\n";
  const std::string tail = Printed("!V%d=1\n", kCodeScriptDoneVar) + "@JMP BIGLBL\n";
  const std::string counting = "!V2=V2+1\n";
  // Fillers of different sizes: small numbers take one byte, larger ones two or four.
  const std::vector<std::string> fillers = {"!V3=1\n", "!V3=1000\n", "!V3=100000\n", "!V3=V3+1\n",
                                            "!V3=V3+1000\n"};
  std::optional<size_t> empty = CodeBytes(head + tail);
  std::optional<size_t> one = CodeBytes(head + counting + tail);
  if (!empty || !one || *one <= *empty || *empty > kCodeBufferBytes) return std::nullopt;
  std::vector<size_t> fillerBytes;
  for (const std::string &f : fillers) {
    std::optional<size_t> with = CodeBytes(head + f + tail);
    if (!with) return std::nullopt;
    fillerBytes.push_back(*with - *empty);
  }
  const size_t step = *one - *empty;
  size_t lines = (kCodeBufferBytes - *empty) / step;
  // The rest is made of fillers; one counting line fewer leaves more to make it of.
  for (; lines > 0; --lines) {
    const size_t rest = kCodeBufferBytes - *empty - lines * step;
    std::vector<int> via(rest + 1, -1);  // the filler that ends a sum of that many bytes
    std::vector<bool> reachable(rest + 1, false);
    reachable[0] = true;
    for (size_t n = 1; n <= rest; ++n)
      for (size_t f = 0; f < fillerBytes.size(); ++f)
        if (fillerBytes[f] <= n && reachable[n - fillerBytes[f]]) {
          reachable[n] = true;
          via[n] = static_cast<int>(f);
          break;
        }
    if (!reachable[rest]) continue;
    std::string body;
    body.reserve(lines * counting.size() + 4096);
    for (size_t i = 0; i < lines; ++i) body += counting;
    for (size_t n = rest; n > 0; n -= fillerBytes[static_cast<size_t>(via[n])])
      body += fillers[static_cast<size_t>(via[n])];
    return head + body + tail;
  }
  return std::nullopt;
}

std::string StoryScript(const BigGameSizes &sizes) {
  std::string s = "// The story: a page after page, each on a picture of the archive.\n";
  s += "@WIN_OPEN 200\n";
  for (int page = 1; page <= sizes.storyPages; ++page) {
    // Pictures from all over the archive, so that lookups reach its far end.
    const int picture = static_cast<int>((static_cast<int64_t>(page) * 7919) % sizes.pictures);
    s += "@BG " + PictureName(picture) + ",4\n";
    s += Printed("!V%d=", kStoryPagesVar) + Printed("V%d+1\n", kStoryPagesVar);
    // Pages long enough that the backlog of a save passes its 32767 bytes.
    s += "第" + FullWidth(page) + "ページ。";
    for (int i = 0; i < 4; ++i) s += "ほたるが川辺を飛んでいる。";
    s += "\n";
    if (page == sizes.pauseAtPage || page == sizes.storyPages) {
      // At the pause as many options as a choice may have; at the end, where the game waits
      // through the saves, two. The line between keeps the page's wait, so the page is in
      // the backlog before the choice shows.
      const int options = page == sizes.pauseAtPage ? static_cast<int>(kMaxOptions) : kEndOptions;
      s += Printed("!V14=%d\n", page);
      s += "@SELECT\n{\n";
      for (int option = 1; option <= options; ++option) {
        s += "<選択" + FullWidth(option) + "\n";
        s += Printed("!V%d=", kChosenOptionVar) + Printed("%d\n", option);
      }
      s += "}\n";
    }
  }
  s += ":end\nおわり。\n@GO end\n";
  return s;
}

Image Block(int variant) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 36;
  Image image = Image::Make32(kWidth, kHeight, false);
  const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(variant * 0x1F2F3F % 0xFFFFFF);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) image.SetPixel(x, y, (x + y) % 8 == 0 ? 0xFFFFFFFFu : colour);
  return image;
}

bool WritePictures(const fs::path &folder, int count, std::string *error) {
  std::vector<std::vector<uint8_t>> encoded;
  for (int v = 0; v < kDistinctPictures; ++v) encoded.push_back(EncodePicture(Block(v)));
  for (int i = 0; i < count; ++i) {
    const std::vector<uint8_t> &bytes = encoded[static_cast<size_t>(i % kDistinctPictures)];
    if (!WriteFile(folder / (PictureName(i) + ".pic"),
                   std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
                   error))
      return false;
  }
  return true;
}

}  // namespace

bool WriteBigGameSources(const fs::path &dir, const BigGameSizes &sizes, std::string *error) {
  std::error_code ec;
  for (const char *folder : {"scripts", "pictures"}) {
    fs::create_directories(dir / folder, ec);
    if (ec) {
      *error = (dir / folder).string() + ": cannot make the folder: " + ec.message();
      return false;
    }
  }
  std::optional<std::string> code = CodeScript();
  if (!code) {
    *error = "the code-size script could not be made to fill its buffer";
    return false;
  }
  const GameTemplate t = MakeGameTemplate("big_game");
  for (const TemplatePicture &picture : t.pictures)
    if (!WritePng((dir / picture.path).string(), picture.image)) {
      *error = (dir / picture.path).string() + ": cannot write";
      return false;
    }
  std::optional<std::string> config = ConfigText();
  if (!config) {
    *error = "the template's configuration has no [defaults] section to add to";
    return false;
  }
  return WriteFile(dir / "config.ini", *config, error) &&
         WriteFile(dir / "scripts/_DEF.S", "// No definitions.\n", error) &&
         WriteFile(dir / "scripts/_start.S", StartScript(), error) &&
         WriteFile(dir / "scripts/BIGCODE.S", *code, error) &&
         WriteFile(dir / "scripts/BIGLBL.S", LabelScript(), error) &&
         WriteFile(dir / "scripts/STORY.S", StoryScript(sizes), error) &&
         WritePictures(dir / "pictures", sizes.pictures, error);
}

size_t BigCodeScriptBytes(const fs::path &dir) {
  std::ifstream in(dir / "scripts/BIGCODE.S", std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return CodeBytes(source).value_or(0);
}

}  // namespace hotaru
