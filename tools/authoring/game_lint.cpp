#include "authoring/game_lint.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string_view>

#include "authoring/line_lint.h"
#include "base/variable_banks.h"
#include "platform/encoding.h"
#include "resources/media_names.h"
#include "resources/text_utils.h"
#include "script/command_operands.h"
#include "script/command_table.h"
#include "script/command_table_signature.h"
#include "script/compiler/sjis_text.h"
#include "script/definition_lists.h"
#include "script/record_decoder.h"
#include "script/var_codes.h"
#include "script/view_definition.h"

namespace hotaru {
namespace {

// Scripts the engine starts by name: the game's first script, and the one it returns to
// when the player leaves a story for the title.
constexpr std::string_view kStartScripts[] = {"_START", "STITLE"};
// Scripts the engine reads as lists of lines rather than runs.
constexpr std::string_view kListScripts[] = {"_DEF",  "_MAP",     "_SPRSET", "_BGSET",
                                             "_VIEW", "_SYS_MES", "MON_DIC"};

bool IsListScript(std::string_view name) {
  return std::find(std::begin(kListScripts), std::end(kListScripts), name) !=
         std::end(kListScripts);
}

std::string Quoted(std::string_view sjis) {
  return "\"" + SjisToUtf8(sjis) + "\"";
}

bool HalfWidthShown(uint8_t b) {
  return (b > 0x20 && b < 0x7F) || (b >= 0xA1 && b <= 0xDF);
}

bool IsPlayerName(std::string_view text, size_t i) {
  return text[i] == '$' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3';
}

// The first run of single-byte characters of a message text, which the engine passes over
// without showing them: everything but inline codes in brackets and the player names "$0" to
// "$3". Empty when there is none.
std::string_view HiddenHalfWidth(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (SjisCharLength(text, i) == 2) {
      i += 2;
    } else if (b == '[') {
      // An inline code runs to the next "]"; without one, "[" and the character after it
      // are passed over.
      const size_t close = FindSjisChar(text.substr(i + 1), ']');
      if (close != std::string_view::npos)
        i += close + 2;
      else
        i += 1 + (i + 1 < text.size() ? SjisCharLength(text, i + 1) : 0);
    } else if (IsPlayerName(text, i)) {
      i += 2;
    } else if (HalfWidthShown(b)) {
      size_t end = i;
      while (end < text.size() && text[end] != '[' && !IsPlayerName(text, end) &&
             (text[end] == ' ' || HalfWidthShown(static_cast<uint8_t>(text[end]))))
        ++end;
      while (text[end - 1] == ' ') --end;
      return text.substr(i, end - i);
    } else {
      ++i;
    }
  }
  return {};
}

// Where a finding points: a script and a 1-based line of its source.
struct Place {
  const GameScript *script;
  int line;  // 1-based, 0 when not known
};

class Linter {
 public:
  explicit Linter(const GameContents &game) : g_(game), findings_(game.problems) {}

  std::vector<LintFinding> Run() {
    ReadDefinitions("_BGSET", bgEntries_);
    ReadDefinitions("_SPRSET", spriteEntries_);
    ReadClickMaps();
    ReadViewer();
    for (const auto &[name, script] : g_.scripts) {
      if (!IsListScript(name)) WalkRecords(name, script);
      for (LineFinding &f : LintLineReadings(script.readings))
        findings_.push_back({script.file, f.line, f.warning, std::move(f.message)});
    }
    CheckListMarkers();
    CheckDefinitionsFirstLine();
    ReportNoGameRunning();
    ReportUnreachedScripts();
    ReportUnusedLabels();
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const LintFinding &a, const LintFinding &b) {
                       return a.file != b.file ? a.file < b.file : a.line < b.line;
                     });
    // A part missing from a definition block is missing from every entry made with it.
    findings_.erase(std::unique(findings_.begin(), findings_.end(),
                                [](const LintFinding &a, const LintFinding &b) {
                                  return a.file == b.file && a.line == b.line &&
                                         a.warning == b.warning && a.message == b.message;
                                }),
                    findings_.end());
    return std::move(findings_);
  }

 private:
  void Error(const Place &at, std::string message) {
    findings_.push_back({at.script->file, at.line, false, std::move(message)});
  }
  void Warning(const Place &at, std::string message) {
    findings_.push_back({at.script->file, at.line, true, std::move(message)});
  }

  // A background smaller than the screen leaves the rest of it black; said once a picture.
  void CheckBackgroundSize(const Place &at, const std::string &name) {
    auto size = g_.pictureSizes.find(UpperAscii(name));
    if (size == g_.pictureSizes.end() || g_.screen.width == 0) return;
    const GameContents::Size &p = size->second;
    if (p.width >= g_.screen.width && p.height >= g_.screen.height) return;
    if (!smallBackgrounds_.insert(size->first).second) return;
    Warning(at, "background " + Quoted(name) + " is " + std::to_string(p.width) + "x" +
                    std::to_string(p.height) + ", smaller than the " +
                    std::to_string(g_.screen.width) + "x" + std::to_string(g_.screen.height) +
                    " screen: the rest of the screen shows black");
  }

  // The engine reads these scripts as lists only when their first line is the marker.
  void CheckListMarkers() {
    struct ListMarker {
      std::string_view script, name, marker, reader;
    };
    static constexpr ListMarker kMarkers[] = {
        {"_SPRSET", "_sprset", "#RULE_SPR", "its sprite entries"},
        {"_BGSET", "_bgset", "#RULE_BG", "its background entries"},
        {"_MAP", "_MAP", "#RULE_MAP_OLD", "its click maps"},
        {"_VIEW", "_view", "#RULE_VIEWER", "its viewer pages"},
        {"MON_DIC", "mon_dic", "#RULE_DIC", "its dictionary pages"},
    };
    for (const ListMarker &m : kMarkers) {
      auto found = g_.scripts.find(std::string(m.script));
      if (found == g_.scripts.end()) continue;
      const GameScript &s = found->second;
      // A rule file compiles to its pool and the code byte 0 alone.
      const bool isList = s.readings.empty() && s.firstLine.empty()
                              ? s.compiled.code.size() <= 1
                              : s.firstLine.starts_with(m.marker);
      if (!isList)
        Error({&s, 1}, "the first line must be " + std::string(m.marker) + ": without it " +
                           std::string(m.name) +
                           " is compiled as a script and the engine finds none of " +
                           std::string(m.reader));
    }
  }

  void CheckDefinitionsFirstLine() {
    auto def = g_.scripts.find("_DEF");
    if (def == g_.scripts.end()) return;
    const std::string &first = def->second.firstLine;
    if (first.starts_with('#') && SplitDefinition(first))
      Warning({&def->second, 1},
              "the first line of _DEF is never read as a definition (they start on line 2): "
              "make line 1 a comment");
  }

  // Saving is offered only while S1 is 1, which a script sets.
  void ReportNoGameRunning() {
    const uint32_t s1 = static_cast<uint32_t>(BankOfLetter('S')->base) + S_GAME_RUNNING;
    const GameScript *start = nullptr;
    for (const auto &[name, script] : g_.scripts) {
      if (name == "_START") start = &script;
      if (IsListScript(name)) continue;
      const std::span<const uint8_t> code = script.compiled.code;
      uint32_t offset = 0;
      while (std::optional<RecordFrame> frame = RecordAt(code, offset)) {
        offset = frame->end;
        if (code[frame->bodyStart] == OP_CALC && frame->end - frame->bodyStart >= 3 &&
            (static_cast<uint32_t>(code[frame->bodyStart + 1]) << 8 | code[frame->bodyStart + 2]) ==
                s1)
          return;
      }
    }
    if (start)
      Warning({start, 0},
              "no script sets S1 (!S1=1 at the start of the story), so the player can never save: "
              "the engine offers saving only while S1 is 1");
  }

  void CheckPicture(const Place &at, std::string_view name) {
    if (!g_.pictures.contains(UpperAscii(name)))
      Error(at, "picture " + Quoted(name) + " not found");
  }

  // A "#" name of the background or sprite definitions.
  void CheckEntry(const Place &at, const std::string &name, bool background) {
    const std::set<std::string> &entries = background ? bgEntries_ : spriteEntries_;
    if (!entries.contains(UpperAscii(name)))
      Error(at, (background ? "background entry " : "sprite entry ") + Quoted(name) +
                    " not found in the definitions (" + (background ? "_bgset" : "_sprset") + ")");
  }

  // A list of GRA entries: entry name lines ("#...") and the picture lines under them.
  void ReadDefinitions(const std::string &name, std::set<std::string> &entries) {
    auto found = g_.scripts.find(name);
    if (found == g_.scripts.end()) return;
    const GameScript &s = found->second;
    ExpandedDefinitions x = ExpandDefinitions(s.compiled.pool);
    for (const DefinitionProblem &p : x.problems) {
      Place at{&s, s.PoolLine(p.line)};
      if (p.kind == DefinitionProblem::kTooManyItems)
        Error(at, "the block holds more than " + std::to_string(kMaxBlockBodies) + " bodies, " +
                      std::to_string(kMaxBlockFaces) + " faces or " +
                      std::to_string(kMaxBlockParts) +
                      " parts of a kind; left out: " + Quoted(p.text));
      else
        Error(at, "the definitions make more than " + std::to_string(kMaxDefinitionLines) +
                      " lines; the entries after this point are left out");
    }
    bool inEntry = false;
    for (size_t i = 0; i < x.lines.size(); ++i) {
      const std::string &line = x.lines[i];
      if (line.starts_with('#')) {
        entries.insert(line);
        inEntry = line != "#END";
        continue;
      }
      std::string picture = TextField(line, 0);
      if (inEntry && !picture.empty()) CheckPicture({&s, s.PoolLine(x.origins[i])}, picture);
    }
  }

  // The maps of "_MAP": ":NAME" lines, each with a "GRA:" line naming its two pictures.
  void ReadClickMaps() {
    auto found = g_.scripts.find("_MAP");
    if (found == g_.scripts.end()) return;
    const GameScript &s = found->second;
    const std::vector<std::string> &pool = s.compiled.pool;
    for (size_t i = 0; i < pool.size(); ++i) {
      if (pool[i].starts_with(':')) clickMaps_.insert(pool[i].substr(1));
      if (!pool[i].starts_with("GRA:")) continue;
      for (int field : {1, 2}) {
        std::string picture = TextField(pool[i], field);
        if (!picture.empty()) CheckPicture({&s, s.PoolLine(i)}, picture);
      }
    }
  }

  // The 1-based line of the first pool text of s that holds text, 0 when none does.
  static int LineHolding(const GameScript &s, std::string_view text) {
    for (size_t i = 0; i < s.compiled.pool.size(); ++i)
      if (UpperAscii(s.compiled.pool[i]).find(text) != std::string::npos) return s.PoolLine(i);
    return 0;
  }

  // The viewer "_view": its picture pages' pictures, which GRA_ENTRY names, and the scenes
  // its scene pages replay, which are started from there like jumps.
  void ReadViewer() {
    auto found = g_.scripts.find("_VIEW");
    if (found == g_.scripts.end()) return;
    const GameScript &s = found->second;
    viewer_ = &s;
    const std::vector<std::string> &pool = s.compiled.pool;
    for (const std::string &name : ViewerPictureNames(pool)) {
      if (!viewerPictures_.insert(name).second) continue;
      CheckPicture({&s, LineHolding(s, name)}, name);
    }
    for (int page = 1;; ++page) {
      std::optional<ViewSection> section = FindViewSection(pool, page);
      if (!section) break;
      if (ViewPageType(*section) != 1) continue;
      const int sets = ViewSetCount(*section);
      for (int k = 0; k < sets; ++k) {
        for (const std::string &line : section->sets[static_cast<size_t>(k)]) {
          if (ViewItemNumber(line) == 0) continue;
          std::string target = TextField(line, 2);
          std::replace(target.begin(), target.end(), '.', ':');
          if (target.empty()) continue;
          Place at{&s, LineHolding(s, UpperAscii(TextField(line, 2)))};
          CheckTarget(at, "", target);
          roots_.push_back(UpperAscii(target.substr(0, target.find(':'))));
        }
      }
    }
  }

  static bool HasLabel(const GameScript &s, const std::string &upperLabel) {
    for (const std::string &label : s.compiled.labelNames)
      if (UpperAscii(label) == upperLabel) return true;
    return false;
  }

  // "script" or "script:label", named from script `from` (empty for the viewer).
  void CheckTarget(const Place &at, const std::string &from, std::string_view target) {
    const std::string upper = UpperAscii(target);
    const size_t colon = upper.find(':');
    const std::string script = upper.substr(0, colon);
    auto found = g_.scripts.find(script);
    if (found == g_.scripts.end()) {
      Error(at, "script " + Quoted(script) + " not found");
      return;
    }
    if (!from.empty()) jumpsFrom_[from].insert(script);
    if (colon == std::string::npos) return;
    const std::string label = upper.substr(colon + 1);
    labelsUsed_.insert({script, label});
    if (!HasLabel(found->second, label))
      Error(at, "label " + Quoted(label) + " not found in script " + Quoted(script) +
                    " (the script would start from its beginning)");
  }

  void CheckVoice(const Place &at, const std::string &name) {
    if (g_.appendOggs.contains(MediaLookupName(name)) ||
        g_.voiceFiles.contains(UpperAscii(ClipFileName(name))))
      return;
    Error(at, "voice " + Quoted(name) + " not found (the file " + Quoted(ClipFileName(name)) +
                  " among the voices)");
  }

  void CheckEffect(const Place &at, const std::string &name) {
    if (!g_.effectFiles.contains(UpperAscii(ClipFileName(name))))
      Error(at, "sound effect " + Quoted(name) + " not found (the file " +
                    Quoted(ClipFileName(name)) + " among the effects)");
  }

  void CheckName(const Place &at, const std::string &scriptName, uint8_t opcode, NameKind kind,
                 const std::string &name) {
    switch (kind) {
      case NameKind::kScriptTarget:
        if (!name.empty()) CheckTarget(at, scriptName, name);
        return;
      case NameKind::kLabel:
        labelsUsed_.insert({scriptName, UpperAscii(name)});
        if (!HasLabel(g_.scripts.at(scriptName), UpperAscii(name)))
          Error(at, "label " + Quoted(name) + " not found");
        return;
      case NameKind::kBackground:
        if (IsBackgroundColourName(name) && g_.pictures.contains(UpperAscii(name)))
          Warning(at,
                  "a background named S and three or four more characters is a colour, so "
                  "the picture " +
                      Quoted(name) + " is never shown this way: rename it");
        if (name.empty() || IsBackgroundColourName(name)) return;
        if (name.starts_with('#')) {
          CheckEntry(at, name, true);
        } else {
          CheckPicture(at, name);
          CheckBackgroundSize(at, name);
        }
        return;
      case NameKind::kSpriteList:
        if (name.empty() || name == "-") return;
        [[fallthrough]];
      case NameKind::kFace:
        if (name.empty()) return;
        if (name.starts_with('#'))
          CheckEntry(at, name, false);
        else
          CheckPicture(at, name);
        return;
      case NameKind::kOverlay:
        if (name.empty() || name == "OFF" || IsOverlayColourName(name)) return;
        CheckPicture(at, name);
        return;
      case NameKind::kPicture:
      case NameKind::kRulePicture:
        if (!name.empty()) CheckPicture(at, name);
        return;
      case NameKind::kViewerPicture:
        if (name.empty()) return;
        if (!viewer_)
          Error(at, "picture " + Quoted(name) +
                        " is unlocked for the viewer, but the game has "
                        "no viewer (_view)");
        else if (!viewerPictures_.contains(UpperAscii(name)))
          Error(at, "picture " + Quoted(name) + " is not one of the viewer's pictures (_view)");
        return;
      case NameKind::kVoice:
        if (!name.empty()) CheckVoice(at, name);
        return;
      case NameKind::kEffect:
        if (name.empty() || (opcode == OP_SELOOP && name == "0")) return;
        CheckEffect(at, name);
        return;
      case NameKind::kMovie: {
        std::string movie = name.starts_with('#') ? name.substr(1) : name;
        if (!movie.empty() && !g_.movies.contains(MediaLookupName(movie)))
          Error(at, "movie " + Quoted(movie) + " not found");
        return;
      }
      case NameKind::kClickMap:
        if (!clickMaps_.contains(UpperAscii(name)))
          Error(at, "click map " + Quoted(name) + " not found in the maps (_MAP)");
        return;
      case NameKind::kMusicTrack:
        return;  // a number, checked by CheckTrack
    }
  }

  void CheckTrack(const Place &at, int track) {
    if (track < 1) return;  // 0 and below stop or fade the music
    const std::string entry = MusicTrackEntry(track, g_.oggMusic);
    if (!g_.musicEntries.contains(entry))
      Error(at, "music track " + std::to_string(track) + " not found (" + entry +
                    (g_.oggMusic ? ".ogg" : ".wav") + " among the music)");
  }

  static std::string PoolText(const GameScript &s, uint16_t index) {
    return index < s.compiled.pool.size() ? s.compiled.pool[index] : std::string();
  }

  void WalkRecords(const std::string &name, const GameScript &s) {
    const std::span<const uint8_t> code = s.compiled.code;
    uint32_t offset = 0;
    bool inRoll = false;
    while (std::optional<RecordFrame> frame = RecordAt(code, offset)) {
      offset = frame->end;
      const uint8_t opcode = code[frame->bodyStart];
      const Place at{&s, frame->line + 1};
      if (opcode == OP_LABEL && frame->end - frame->bodyStart > 1)
        labelLines_[{name, code[frame->bodyStart + 1]}] = at.line;
      if (opcode == OP_ROLLMODE && frame->end - frame->bodyStart > 1)
        inRoll = code[frame->bodyStart + 1] != 0;
      // The staff roll draws its lines with a font of its own, half-width letters included.
      if (opcode == OP_TEXT && !inRoll && !g_.proportionalText &&
          frame->end - frame->bodyStart >= 3) {
        const std::string text = PoolText(
            s, static_cast<uint16_t>(code[frame->bodyStart + 1] | code[frame->bodyStart + 2] << 8));
        std::string_view hidden = HiddenHalfWidth(text);
        if (!hidden.empty())
          Warning(at, "message text shows full-width characters only: " + Quoted(hidden) +
                          " is not shown (write it full-width, or set [text] layout = "
                          "proportional in config.ini to show every character)");
      }
      std::span<const NamedOperand> named = NamedOperandsOf(opcode);
      if (named.empty()) continue;
      const int subKind = frame->end - frame->bodyStart > 1 ? code[frame->bodyStart + 1] : -1;
      std::optional<RecordDecoder> decoder = DecoderFor(opcode, subKind);
      if (!decoder) continue;
      std::optional<Operands> ops = DecodeOperands(LayoutOf(decoder->signature).view(),
                                                   code.first(frame->end), frame->bodyStart + 1);
      if (!ops) {
        Error(at, "a record that does not decode");
        continue;
      }
      for (const NamedOperand &n : named) {
        if (n.kind == NameKind::kMusicTrack) {
          CheckTrack(at, ops->Int(n.item));
        } else if (n.kind == NameKind::kSpriteList) {
          OperandList list = ops->List(n.item);
          for (size_t k = 0; k < list.size(); ++k)
            CheckName(at, name, opcode, n.kind, PoolText(s, list[k]));
        } else {
          CheckName(at, name, opcode, n.kind, PoolText(s, ops->Word(n.item)));
        }
      }
    }
  }

  // From the scripts the engine starts, along every JMP, CHAIN and CALL.
  void ReportUnreachedScripts() {
    std::set<std::string> reached;
    std::deque<std::string> next;
    for (std::string_view start : kStartScripts) next.emplace_back(start);
    next.insert(next.end(), roots_.begin(), roots_.end());
    while (!next.empty()) {
      std::string name = std::move(next.front());
      next.pop_front();
      if (!g_.scripts.contains(name) || !reached.insert(name).second) continue;
      for (const std::string &to : jumpsFrom_[name]) next.push_back(to);
    }
    if (!g_.scripts.contains("_START") && !g_.scripts.empty())
      findings_.push_back({g_.scriptsPlace, 0, false,
                           "the game has no script _start, which the engine runs first"});
    for (const auto &[name, script] : g_.scripts)
      if (!IsListScript(name) && !reached.contains(name))
        Warning({&script, 1}, "script " + Quoted(name) +
                                  " is never reached: no JMP, CHAIN or CALL from _start on "
                                  "leads to it");
  }

  void ReportUnusedLabels() {
    for (const auto &[name, script] : g_.scripts) {
      if (IsListScript(name)) continue;
      const std::vector<std::string> &labels = script.compiled.labelNames;
      for (size_t i = 0; i < labels.size(); ++i) {
        if (labelsUsed_.contains({name, UpperAscii(labels[i])})) continue;
        auto line = labelLines_.find({name, static_cast<int>(i)});
        Warning({&script, line == labelLines_.end() ? 0 : line->second},
                "label " + Quoted(labels[i]) +
                    " is never jumped to (no GO, JMP, CHAIN or CALL "
                    "names it)");
      }
    }
  }

  const GameContents &g_;
  std::vector<LintFinding> findings_;
  std::set<std::string> bgEntries_, spriteEntries_;
  std::set<std::string> clickMaps_;
  std::set<std::string> viewerPictures_;
  const GameScript *viewer_ = nullptr;
  std::map<std::string, std::set<std::string>> jumpsFrom_;
  std::set<std::pair<std::string, std::string>> labelsUsed_;  // script, upper-cased label
  std::map<std::pair<std::string, int>, int> labelLines_;     // script, label number → line
  std::vector<std::string> roots_;                            // scripts the viewer replays
  std::set<std::string> smallBackgrounds_;                    // said once each
};

}  // namespace

std::vector<LintFinding> LintGame(const GameContents &game) {
  return Linter(game).Run();
}

}  // namespace hotaru
