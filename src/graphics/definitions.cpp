#include "graphics/definitions.h"

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

constexpr int kDefinitionContext = 1;
constexpr size_t kMaxEntryLines = 5;  // the name, body, face, part and second part

struct Item {
  std::string name;
  std::string file;
  int x = 0;
  int y = 0;
};

struct Expansion {
  explicit Expansion(Engine &engine) : e(engine) {}

  Engine &e;
  std::string namePrefix;
  std::string filePrefix;
  std::vector<Item> bodies, faces, parts, secondParts;
  std::vector<std::string> out;
  bool inBlock = false;
  bool full = false;

  // Whether one more entry fits the list; reported once when it does not.
  bool EntryFits() {
    if (out.size() + kMaxEntryLines <= kMaxDefinitionLines) return true;
    if (!full) ScriptReport(e, kReportRuntime, script_message::kTooManyLines);
    full = true;
    return false;
  }

  // A body, face or part picture line: the file with its offsets when they are not 0.
  std::string ItemLine(const Item &item) const {
    std::string line = filePrefix + item.file;
    if (item.x != 0 || item.y != 0)
      line += "," + std::to_string(item.x) + "," + std::to_string(item.y);
    return line;
  }

  void Add(std::vector<Item> &list, size_t capacity, const std::string &line) {
    if (list.size() >= capacity) {
      ScriptReport(e, kReportRuntime, script_message::kTooManyItems + line);
      return;
    }
    list.push_back({TextField(line, 1), TextField(line, 2), IntField(line, 3), IntField(line, 4)});
  }

  // "}": an entry for every body with every face, part and second part (faces outermost);
  // without faces an entry for every body with every part.
  void Generate() {
    for (const Item &body : bodies) {
      const std::string stem = "#" + namePrefix + body.name;
      const std::string bodyLine = ItemLine(body);
      if (faces.empty()) {
        for (const Item &part : parts) {
          if (!EntryFits()) return;
          out.insert(out.end(), {stem + part.name, bodyLine, ItemLine(part)});
        }
        continue;
      }
      for (const Item &face : faces)
        for (const Item *part : OrNone(parts))
          for (const Item *second : OrNone(secondParts)) {
            if (!EntryFits()) return;
            out.push_back(stem + face.name + (part ? part->name : "") +
                          (second ? second->name : ""));
            out.push_back(bodyLine);
            out.push_back(ItemLine(face));
            if (part && !part->file.empty()) out.push_back(ItemLine(*part));
            if (second && !second->file.empty()) out.push_back(ItemLine(*second));
          }
    }
  }

  // The items of a list, or one "none" when it is empty.
  static std::vector<const Item *> OrNone(const std::vector<Item> &items) {
    std::vector<const Item *> all;
    for (const Item &item : items) all.push_back(&item);
    if (all.empty()) all.push_back(nullptr);
    return all;
  }

  void Line(const std::string &line) {
    if (line.empty() || line.starts_with(';') || line.find("//") != std::string::npos) return;
    if (line.starts_with('{')) {
      bodies.clear();
      faces.clear();
      parts.clear();
      secondParts.clear();
      inBlock = true;
    } else if (line.starts_with('}')) {
      Generate();
      inBlock = false;
    } else if (line.find("PREFIX:") != std::string::npos) {
      namePrefix = TextField(line, 1);
      filePrefix = TextField(line, 2);
    } else if (line.find("BODY:") != std::string::npos) {
      Add(bodies, kMaxBlockBodies, line);
    } else if (line.find("FACE:") != std::string::npos) {
      Add(faces, kMaxBlockFaces, line);
    } else if (line.find("PARTS:") != std::string::npos) {
      Add(parts, kMaxBlockParts, line);
    } else if (line.find("PARTS2:") != std::string::npos) {
      Add(secondParts, kMaxBlockSecondParts, line);
    } else if (!inBlock && EntryFits()) {
      out.push_back(line);
    }
  }
};

}  // namespace

std::vector<std::string> ExpandDefinitionLines(Engine &e, std::span<const std::string> lines) {
  Expansion x(e);
  for (size_t i = 1; i < lines.size(); ++i) x.Line(UpperAscii(lines[i]));
  return std::move(x.out);
}

std::vector<std::string> DefinitionEntryNames(const std::vector<std::string> &list,
                                              std::string_view marker) {
  const std::string second = std::string(marker) + "2";
  std::vector<std::string> names;
  for (const std::string &line : list) {
    if (line == "#END") break;
    if (line.starts_with('#') && line != marker && line != second) names.push_back(line);
  }
  return names;
}

void expandDefinitions(Engine &e) {
  struct Set {
    const char *script;
    std::vector<std::string> GraphicsState::*list;
    std::vector<std::string> GraphicsState::*names;
    const char *marker;
  };
  static constexpr Set kSets[] = {
      {"_sprset", &GraphicsState::spriteGraList, &GraphicsState::spriteEntryNames, "#RULE_SPR"},
      {"_bgset", &GraphicsState::bgGraList, &GraphicsState::bgEntryNames, "#RULE_BG"},
  };
  GraphicsState &g = e.graphics;
  for (const Set &set : kSets) {
    // A game without a set has no entries of that kind.
    if (!LoadScript(e, set.script, kDefinitionContext)) continue;
    g.*set.list = ExpandDefinitionLines(e, e.script.contexts[kDefinitionContext].pool);
    g.*set.names = DefinitionEntryNames(g.*set.list, set.marker);
  }
}

}  // namespace hotaru
