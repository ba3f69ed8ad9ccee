#include "script/definition_lists.h"

#include "resources/text_utils.h"

namespace hotaru {
namespace {

constexpr size_t kMaxEntryLines = 5;  // the name, body, face, part and second part

struct Item {
  std::string name;
  std::string file;
  int x = 0;
  int y = 0;
  size_t line = 0;
};

struct Expansion {
  std::string namePrefix;
  std::string filePrefix;
  std::vector<Item> bodies, faces, parts, secondParts;
  ExpandedDefinitions result;
  size_t line = 0;
  bool inBlock = false;
  bool full = false;

  // Whether one more entry fits the list; reported once when it does not.
  bool EntryFits() {
    if (result.lines.size() + kMaxEntryLines <= kMaxDefinitionLines) return true;
    if (!full) result.problems.push_back({DefinitionProblem::kTooManyLines, line, {}});
    full = true;
    return false;
  }

  // A body, face or part picture line: the file with its offsets when they are not 0.
  std::string ItemLine(const Item &item) const {
    std::string out = filePrefix + item.file;
    if (item.x != 0 || item.y != 0)
      out += "," + std::to_string(item.x) + "," + std::to_string(item.y);
    return out;
  }

  void Add(std::vector<Item> &list, size_t capacity, const std::string &text) {
    if (list.size() >= capacity) {
      result.problems.push_back({DefinitionProblem::kTooManyItems, line, text});
      return;
    }
    list.push_back(
        {TextField(text, 1), TextField(text, 2), IntField(text, 3), IntField(text, 4), line});
  }

  // "}": an entry for every body with every face, part and second part (faces outermost);
  // without faces an entry for every body with every part.
  void Emit(std::string text, size_t origin) {
    result.lines.push_back(std::move(text));
    result.origins.push_back(origin);
  }

  void Generate() {
    for (const Item &body : bodies) {
      const std::string stem = "#" + namePrefix + body.name;
      const std::string bodyLine = ItemLine(body);
      if (faces.empty()) {
        for (const Item &part : parts) {
          if (!EntryFits()) return;
          Emit(stem + part.name, line);
          Emit(bodyLine, body.line);
          Emit(ItemLine(part), part.line);
        }
        continue;
      }
      for (const Item &face : faces)
        for (const Item *part : OrNone(parts))
          for (const Item *second : OrNone(secondParts)) {
            if (!EntryFits()) return;
            Emit(stem + face.name + (part ? part->name : "") + (second ? second->name : ""), line);
            Emit(bodyLine, body.line);
            Emit(ItemLine(face), face.line);
            if (part && !part->file.empty()) Emit(ItemLine(*part), part->line);
            if (second && !second->file.empty()) Emit(ItemLine(*second), second->line);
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

  void Line(const std::string &text) {
    if (text.empty() || text.starts_with(';') || text.find("//") != std::string::npos) return;
    if (text.starts_with('{')) {
      bodies.clear();
      faces.clear();
      parts.clear();
      secondParts.clear();
      inBlock = true;
    } else if (text.starts_with('}')) {
      Generate();
      inBlock = false;
    } else if (text.find("PREFIX:") != std::string::npos) {
      namePrefix = TextField(text, 1);
      filePrefix = TextField(text, 2);
    } else if (text.find("BODY:") != std::string::npos) {
      Add(bodies, kMaxBlockBodies, text);
    } else if (text.find("FACE:") != std::string::npos) {
      Add(faces, kMaxBlockFaces, text);
    } else if (text.find("PARTS:") != std::string::npos) {
      Add(parts, kMaxBlockParts, text);
    } else if (text.find("PARTS2:") != std::string::npos) {
      Add(secondParts, kMaxBlockSecondParts, text);
    } else if (!inBlock && EntryFits()) {
      Emit(text, line);
    }
  }
};

}  // namespace

ExpandedDefinitions ExpandDefinitions(std::span<const std::string> lines) {
  Expansion x;
  for (size_t i = 1; i < lines.size(); ++i) {
    x.line = i;
    x.Line(UpperAscii(lines[i]));
  }
  return std::move(x.result);
}

}  // namespace hotaru
