// Writes the seed corpora of the fuzz harnesses into FUZZ_DIR/corpus/<harness>/ and the
// dictionaries that come from the engine's own tables into FUZZ_DIR/dict/: pictures from the
// encoder (and one for each combination of the optional stages), archives of every kind from
// the writer, small PNG and JPEG files, WADY and Ogg tracks from the encoders, the demo's
// scripts compiled, its configuration as INI and as the file, save files, glyph-set headers,
// a registry file and input files.
//   fuzz_make_corpus fuzz demo

#include <cmath>
#include <cstdio>  // before jpeglib.h, which needs FILE
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "authoring/archive_writer.h"
#include "authoring/config_ini.h"
#include "authoring/game_contents.h"
#include "authoring/ogg_vorbis_encoder.h"
#include "authoring/picture_encoder.h"
#include "authoring/sample_pictures.h"
#include "authoring/translation_catalogue.h"
#include "authoring/wady_encoder.h"
#include "base/bytes.h"
#include "base/config_fields.h"
#include "core/engine_records.h"
#include "platform/headless/headless_backend.h"
#include "platform/input_replay.h"
#include "platform/png_file.h"
#include "platform/registry.h"
#include "platform/wav_file.h"
#include "resources/picture_codec.h"
#include "resources/po_file.h"
#include "save/slot_format.h"
#include "save/system_file.h"
#include "script/command_table.h"
#include "script/compiler/script_compiler.h"
#include "text/font_set_file.h"

using namespace hotaru;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

namespace {

void Save(const fs::path &path, const Bytes &bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    std::exit(1);
  }
}

// A picture entry with the optional stages chosen here rather than by size.
Bytes EntryWithFlags(const Image &image, uint8_t flags) {
  Bytes pixels(image.pixels.begin(), image.pixels.end());
  if (flags & kPictureFlagDelta) ApplyChannelDelta(pixels);
  Bytes stage1 = (flags & kPictureFlagRuns) ? PackRuns(pixels) : pixels;
  Bytes lz = PackLz(stage1);
  Bytes entry(kPictureHeaderSize, 0);
  entry[2] = flags;
  entry[3] = 4;
  WriteLE32(entry.data() + 4, static_cast<uint32_t>(lz.size()));
  WriteLE32(entry.data() + 8,
            (flags & kPictureFlagRuns) ? static_cast<uint32_t>(stage1.size()) : 0);
  WriteLE16(entry.data() + 12, static_cast<uint32_t>(image.width));
  WriteLE16(entry.data() + 14, static_cast<uint32_t>(image.height));
  entry.insert(entry.end(), lz.begin(), lz.end());
  return entry;
}

Bytes Jpeg(const Image &image, bool grey) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = grey ? 1 : 4;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRA;
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  Bytes row(static_cast<size_t>(image.width) * 4);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t *src = image.Row(static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < image.width; ++x) row[x] = src[x * 4 + 1];
    JSAMPROW r = grey ? row.data() : const_cast<uint8_t *>(src);
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes AsBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

std::string ReadText(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    std::exit(1);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A libFuzzer dictionary: one quoted keyword a line, quotes and backslashes escaped and every
// byte outside printable ASCII as \xNN.
void SaveDictionary(const fs::path &path, const std::set<std::string> &words) {
  std::string out;
  for (const std::string &word : words) {
    out += '"';
    for (unsigned char c : word) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20 || c >= 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      } else {
        out += static_cast<char>(c);
      }
    }
    out += "\"\n";
  }
  Save(path, AsBytes(out));
}

CompiledScript Compiled(const std::string &source, const std::vector<Definition> &globals) {
  return CompileSource(source, globals, CompileModes{}).script;
}

// The demo's scripts: sources for the compiler (with "_DEF" before them), compiled files for
// the loader, their code for the interpreter, and the rule files' lines.
void Scripts(const fs::path &fuzz, const fs::path &demo) {
  const std::string def = ReadText(demo / "scripts/_DEF.S");
  const std::vector<Definition> globals = ReadGlobalDefinitions(def);
  for (const char *name : {"_start", "title", "town", "arith"}) {
    const std::string source = ReadText(demo / "scripts" / (std::string(name) + ".S"));
    Save(fuzz / "corpus/script_compiler" / (std::string(name) + ".src"),
         AsBytes(def + '\0' + source));
    const CompiledScript script = Compiled(source, globals);
    Save(fuzz / "corpus/script_loader" / (std::string(name) + ".cmp"), WriteCompiledFile(script));
    Save(fuzz / "corpus/interpreter" / (std::string(name) + ".code"), script.code);
  }
  for (const char *name : {"_MAP", "_view", "mon_dic", "_sys_mes", "_sprset", "_bgset"}) {
    const CompiledScript rules =
        Compiled(ReadText(demo / "scripts" / (std::string(name) + ".S")), globals);
    std::string lines;
    for (const std::string &text : rules.pool) lines += text + '\n';
    Save(fuzz / "corpus/rule_files" / (std::string(name) + ".lines"), AsBytes(lines));
  }
  // Pages and maps over the harness's own pictures, so that items open and areas light up.
  Save(fuzz / "corpus/rule_files/pictures.lines",
       AsBytes(
           "#RULE_VIEWER\n:VIEW_0\n{\nM1:0,0,100,40\n}\n"
           ":VIEW_1\n{\nTYPE:0\nSET:2\nGRA:BASE,OVER\nTHM_SIZE:40,30\n1:100,100\n2:300,100\n"
           "PER_POS:10,10\nNEXT:0,400,100,450\n}\n{\n1:THUMB,A,B\n2:THUMB,C\n}\n{\n1:THUMB,B\n}\n"
           ":VIEW_2\n{\nTYPE:4\nSET:1\nCHARA:A,#A\nGRA:BASE,S000\nSEL_X:100,140,400,40\n"
           "SEL_Y:300,40\nEXIT:500,400,600,450\n}\n{\nBODY:ONE,A,TWO,B\nFACE:SMILE,1\n}\n"
           ":MAP1\nGRA:BASE:LIT\n*,10,10,100,100\n0,200,10,300,100,0,0\n"));

  std::set<std::string> commands;
  for (const CommandInfo &c : CommandTable()) commands.insert("@" + std::string(c.name));
  for (const char *word : {"#RULE_MAP_OLD",
                           "#RULE_VIEWER",
                           "#RULE_DIC",
                           "#RULE_SPR",
                           "#RULE_BG",
                           "{",
                           "}",
                           "!V",
                           "!B",
                           "!F",
                           "!S",
                           "==",
                           "!=",
                           ">=",
                           "<=",
                           "&&",
                           "||",
                           "\x81\x79",
                           "\x81\x7A",
                           "\\n"})
    commands.insert(word);
  SaveDictionary(fuzz / "dict/script_compiler.dict", commands);
}

// The demo's configuration as INI text and as the file the engine reads, whole and cut.
void Configuration(const fs::path &fuzz, const fs::path &demo) {
  const std::string ini = ReadText(demo / "config.ini");
  Save(fuzz / "corpus/config_ini/demo.ini", AsBytes(ini));
  Save(fuzz / "corpus/config_ini/partial.ini",
       AsBytes("[game]\ntitle = Seed\n[screen]\npreset = 4\nwidth = 320\nheight = 240\n"
               "[raw]\n4000 = 01 02 03\n"));
  const ConfigIni read = ConfigFromIni(ini);
  if (!read.problems.empty()) {
    std::fprintf(stderr, "config.ini: line %d: %s\n", read.problems[0].line,
                 read.problems[0].message.c_str());
    std::exit(1);
  }
  const Bytes file(read.bytes.begin(), read.bytes.end());
  Save(fuzz / "corpus/config_file/demo.ktd", file);
  Save(fuzz / "corpus/config_file/cut.ktd", Bytes(file.begin(), file.begin() + 700));

  std::set<std::string> keys;
  for (const ConfigSection &section : ConfigSections())
    keys.insert("[" + std::string(section.name) + "]");
  for (const ConfigField &field : ConfigFields()) keys.insert(std::string(field.key) + " = ");
  keys.insert("[" + std::string(kConfigRawSection) + "]");
  SaveDictionary(fuzz / "dict/config_ini.dict", keys);
}

// A slot file and a system file as the engine writes them.
void Saves(const fs::path &fuzz) {
  SlotRecord slot;
  slot.header.caption = "Seed caption";
  slot.header.script = "STORY";
  slot.header.background = "BG01";
  slot.header.messageText = "one\ntwo";
  slot.header.backlog.push_back({"a page", "BG01", "NAME,V001", "A,B,,SPR"});
  slot.header.backlog.push_back({"an older page", "BG02,150,10,20", "", ""});
  slot.thumbnail.assign(4 * 4 * 4, 0x80);
  slot.banks.V[3] = 7;
  Save(fuzz / "corpus/save_files/slot.sav", EncodeSlotFile(slot));

  Platform platform(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  auto engine = std::make_unique<Engine>(platform);
  Bytes system(kSystemFileBytes, 0);
  MergeSystemData(*engine, system);
  Save(fuzz / "corpus/save_files/system.sav", system);
}

// The glyph-set files' starts; the harness fills them out to the size of their cell.
void GlyphSets(const fs::path &fuzz) {
  Bytes set = NewFontSet(3, 4, "Seed Gothic");
  for (size_t i = 128; i < 128 + 4 * GlyphRecordSize(3, 4); ++i) set[i] = static_cast<uint8_t>(i);
  set.resize(128 + 4 * GlyphRecordSize(3, 4));
  Save(fuzz / "corpus/glyph_sets/fontset.ktd", set);
  Bytes small = NewSmallFontFile("Seed Sans");
  small.resize(1024);
  Save(fuzz / "corpus/glyph_sets/smallfont.ktd", small);
}

// WADY tracks at low rates, so that the ring of four seconds is refilled and the track loops
// within a run: mono and stereo looping, and one short enough to play once.
void MusicTracks(const fs::path &fuzz) {
  auto tone = [](size_t samples) {
    std::vector<int16_t> out(samples);
    for (size_t i = 0; i < samples; ++i)
      out[i] = static_cast<int16_t>(static_cast<int>(i * 2654435761u % 20000) - 10000);
    return out;
  };
  const fs::path dir = fuzz / "corpus/stream_bgm";
  Save(dir / "mono_loop.wady", EncodeWady(tone(600), 1, 100, {.loopStartFrame = 150}).entry);
  Save(dir / "stereo_loop.wady",
       EncodeWady(tone(2 * 500), 2, 100, {.scale = 2, .loopStartFrame = 499}).entry);
  Save(dir / "once.wady", EncodeWady(tone(300), 1, 100).entry);

  auto sine = [](size_t frames, int channels) {
    std::vector<int16_t> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    return out;
  };
  Save(fuzz / "corpus/ogg_clip/mono.ogg", EncodeOggVorbis(sine(800, 1), 1, 8000));
  Save(fuzz / "corpus/ogg_clip/stereo.ogg", EncodeOggVorbis(sine(600, 2), 2, 11025));
}

// A registry file as the engine writes it.
void RegistryFile(const fs::path &fuzz) {
  const fs::path path = fuzz / "corpus/registry_file/registry.ini";
  fs::create_directories(path.parent_path());
  fs::remove(path);
  Registry registry(path.string());
  const bool written =
      registry.WriteText(kEngineRegistryKey, kEngineRegistrySection, "GAME_SET_DIR", "game") &&
      registry.WriteInt("Software\\SEED", "SEED", "CFG_SCR", 1) &&
      registry.WriteText("Software\\SEED", "SEED", "FONT_NAME", "Seed Gothic") &&
      registry.WriteText("Software\\SEED", "SEED", "NAME1", "\x89\xD4") &&
      registry.WriteInt("Software\\SEED", "SEED", "FS_X", 1920);
  if (!written) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    std::exit(1);
  }
}

// The demo's walkthrough and a file with every event.
void InputFiles(const fs::path &fuzz, const fs::path &demo) {
  Save(fuzz / "corpus/input_file/walkthrough.input", AsBytes(ReadText(demo / "walkthrough.input")));
  Save(fuzz / "corpus/input_file/every_event.input",
       AsBytes("# every event\n1 move 10 20\n2 click 30 40 right\n4 down middle\n5 up middle\n"
               "6 wheel -2\n7 keydown Ctrl\n8 keyup Ctrl\n9 key 28\n10 text hello world\n"
               "11 compose he\n12 compose\n13 drop /tmp/a b.txt\n14 menu \xE7\xB5\x82\xE4\xBA\x86\n"
               "15 focus out\n16 focus in\n17 reload\n18 wait-reload\n19 quit\n"));
  std::set<std::string> words = {
      "move", "click", "down",    "up",   "wheel", "keydown", "keyup",  "key",
      "text", "drop",  "compose", "menu", "focus", "quit",    "reload", "wait-reload",
      "left", "right", "middle",  "in",   "out",   "#"};
  for (const char *key : {"Escape", "Enter", "Ctrl", "Space", "Up", "Down", "PageUp", "PageDown",
                          "Backspace", "A", "S", "L", "R", "W", "Shift"})
    if (ScanCodeOfName(key) >= 0) words.insert(key);
  SaveDictionary(fuzz / "dict/input_file.dict", words);
}

// The demo's template as extract writes it, and a translated catalogue with every kind of
// entry: a header, fuzzy, plural and obsolete entries, continued strings and escapes.
void Catalogues(const fs::path &fuzz, const fs::path &demo) {
  const PoFile pot = ExtractCatalogue(ReadGameSources(demo.string(), true), demo.string(), "demo",
                                      "2030-01-01 00:00+0000");
  Save(fuzz / "corpus/po_catalogue/demo.pot", AsBytes(WritePo(pot)));
  Save(fuzz / "corpus/po_catalogue/translated.po",
       AsBytes(
           "msgid \"\"\nmsgstr \"\"\n\"Language: en\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
           "#. message\n#: scripts/story.S:12\nmsgctxt \"STORY:0899bb35:1\"\n"
           "msgid \"[CV v1]\xE3\x81\x93\"\nmsgstr \"[CV v1]Hello, \"\n\"$0\\t\\\"\\101\\x41\"\n\n"
           "#, fuzzy\n#| msgid \"old\"\nmsgid \"new\"\nmsgstr \"x\"\n\n"
           "msgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\"\n\n"
           "#~ msgctxt \"S:1:1\"\n#~ msgid \"gone\"\n#~ msgstr \"y\"\n"));
  SaveDictionary(fuzz / "dict/po_catalogue.dict",
                 {"msgctxt ", "msgid ", "msgid_plural ", "msgstr ", "msgstr[0] ", "msgstr[1] ",
                  "#~ ", "#| ", "#, fuzzy", "#. ", "#: ", "\\n", "\\\"",
                  "charset=", "Content-Type: text/plain; charset=UTF-8\\n"});
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_make_corpus FUZZ_DIR DEMO_DIR\n");
    return 2;
  }
  const fs::path fuzz = argv[1];
  const fs::path demo = argv[2];
  const fs::path root = fuzz / "corpus";

  const fs::path pictures = root / "picture_decoder";
  Save(pictures / "character.pic", EncodePicture(MakeCharacterPicture(24, 32, 1)));
  Save(pictures / "background.pic", EncodePicture(MakeBackgroundPicture(32, 18, 2)));
  Save(pictures / "flat.pic", EncodePicture(MakeFlatPicture(16, 16, 0xFF204080)));
  Save(pictures / "noise.pic", EncodePicture(MakeNoisePicture(8, 8, 3)));
  Save(pictures / "one_pixel.pic", EncodePicture(MakeFlatPicture(1, 1, 0x80FFFFFF)));
  const Image small = MakeCharacterPicture(12, 10, 4);
  for (int flags : {0x00, 0x40, 0x80, 0xC0}) {
    char name[32];
    std::snprintf(name, sizeof name, "flags_%02X.pic", flags);
    Save(pictures / name, EntryWithFlags(small, static_cast<uint8_t>(flags)));
  }

  const fs::path archives = root / "archive_reader";
  const std::vector<ArchiveInput> inputs = {
      {"_start", EncodePicture(MakeFlatPicture(2, 2, 0xFF000000)), kAppendScript, 0},
      {"BG01", EncodePicture(MakeBackgroundPicture(6, 4, 5)), kAppendPicture, 12},
      {"\x82\x61\x82\x62", Bytes{'O', 'g', 'g', 'S'}, kAppendOgg, 40},
  };
  const std::pair<ArchiveKind, const char *> kinds[] = {
      {ArchiveKind::kScript, "script.ktd"}, {ArchiveKind::kPicture, "picture.ktd"},
      {ArchiveKind::kAppend, "append.ktd"}, {ArchiveKind::kJpeg, "jpeg.ktd"},
      {ArchiveKind::kMusic, "music.ktd"},   {ArchiveKind::kFolder, "folder.ktd"},
  };
  for (const auto &[kind, name] : kinds) Save(archives / name, *BuildArchive(kind, inputs));

  const fs::path audio = root / "audio_files";
  PcmSound sound;
  sound.channels = 2;
  sound.rate = 22050;
  for (int i = 0; i < 64; ++i) sound.samples.push_back(static_cast<int16_t>((i % 9) * 3000 - i));
  Save(audio / "plain.wav", EncodeWav(sound));
  sound.loopStartFrame = 10;
  Save(audio / "looped.wav", EncodeWav(sound));
  Save(audio / "stereo.wady",
       EncodeWady(sound.samples, 2, 22050, {.scale = 3, .loopStartFrame = 10}).entry);
  Save(audio / "mono.wady", EncodeWady(sound.samples, 1, 8000).entry);

  const fs::path images = root / "image_files";
  const Image chara = MakeCharacterPicture(16, 20, 6);
  Image opaque = MakeBackgroundPicture(16, 12, 7);
  opaque.hasAlpha = false;
  Save(images / "rgba.png", *EncodePng(chara));
  Save(images / "rgb.png", *EncodePng(opaque));
  Save(images / "colour.jpg", Jpeg(opaque, false));
  Save(images / "grey.jpg", Jpeg(opaque, true));

  Scripts(fuzz, demo);
  Configuration(fuzz, demo);
  Saves(fuzz);
  GlyphSets(fuzz);
  MusicTracks(fuzz);
  RegistryFile(fuzz);
  InputFiles(fuzz, demo);
  Catalogues(fuzz, demo);
  return 0;
}
