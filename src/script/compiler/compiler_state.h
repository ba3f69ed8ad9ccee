#pragma once
// The working state of one compilation: the code being written, the string pool, the
// labels, the definitions, the block levels and the option offsets still to fill in. Every
// operation of the compiler takes it; nothing is kept anywhere else.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/compiler/compile_diagnostics.h"
#include "script/compiler/string_pool.h"

#include "script/script_limits.h"

namespace hotaru {

// The two configuration values that change how lines compile (configuration offsets 524
// and 526).
struct CompileModes {
  // 0: a message text line waits for a click after it; otherwise it runs on, and with 2 an
  // empty line after a text line is where the page waits.
  int lineWaitMode = 0;
  // 1: a line "【name】words" is the speaker line "name" (the words are dropped); 2: a line
  // beginning with "【" is a speaker line as a whole; otherwise such a line is text.
  int nameBracketMode = 0;
};

// A text substitution: the first occurrence of name in a line becomes value.
struct Definition {
  std::string name;
  std::string value;
};

// The name and value of a definition line: its first blank counts as a tab, and the text
// before the first tab is the name. Nothing when the line has no tab then.
std::optional<Definition> SplitDefinition(std::string_view line);

inline constexpr size_t kMaxPendingFixups = 100;

enum BlockKind : uint8_t { kBlockPlain = 0, kBlockConditional = 1, kBlockLoop = 2 };

struct BlockLevel {
  uint8_t pendingKind = kBlockPlain;  // the kind the next "{" at this depth opens
  uint32_t openWordAt = 0;            // the end-offset word of the open brace
  uint32_t loopOffset = 0;            // the record of the last LOOP at this depth
  int openLine = 0;                   // the source line of the open brace
};

// What the compiler read a line as, kept for the checks of hotaru-tool lint that the
// compiled bytes cannot show (a parameter that is not a number reads as 0 there).
struct LineReading {
  enum Kind : uint8_t {
    kCommand,         // a row of the command table
    kUnknownCommand,  // no row's name matched
    kChoiceHeader,    // SELECT, CLICKMAP, SWITCH, CJMP
    kCondition,       // of IF, LOOP or an option
    kAssignment,      // a "!" line, or the "!" part of an IF
  };
  Kind kind;
  int line;          // 0-based
  int command = -1;  // kCommand: the row
  // Commands: the text after the prefix with its tabs and comments removed, case kept;
  // choice headers: the whole line; expressions: the text compiled.
  std::string text;
};

struct RecordStart {
  uint32_t offset;
  int line;
};

struct CompilerState {
  CompileModes modes;
  std::vector<uint8_t> code;
  StringPool pool;
  std::vector<std::string> labelNames;
  std::vector<uint32_t> labelOffsets;
  std::unordered_map<std::string, uint8_t> labelNumbers;  // exact name → number
  std::vector<Definition> localDefinitions;

  int depth = 0;
  std::array<BlockLevel, kBlockLevels> blocks{};
  std::multimap<size_t, uint32_t> fixups;  // line index → position of an offset word

  std::span<const std::string_view> lines;  // the whole file, for the option scan
  int line = 0;
  size_t recordStart = 0;
  bool previousWasText = false;
  bool pageWaitDue = false;
  std::optional<size_t> insertedWaitAt;  // the page wait put before the current line

  std::vector<RecordStart> records;
  std::vector<uint32_t> offsetWords;  // positions of words that hold code offsets
  std::vector<CompileDiagnostic> diagnostics;
  std::vector<LineReading> readings;
  bool poolFullReported = false;

  void Emit8(uint32_t v) { code.push_back(static_cast<uint8_t>(v)); }
  void Emit16(uint32_t v) {
    code.push_back(static_cast<uint8_t>(v));
    code.push_back(static_cast<uint8_t>(v >> 8));
  }
  uint32_t W() const { return static_cast<uint32_t>(code.size()); }

  void Report(CompileError error, std::string detail = {});
  void Read(LineReading::Kind kind, std::string_view text, int command = -1) {
    readings.push_back({kind, line, command, std::string(text)});
  }

  // A record header with the current line index and a length still to fill in.
  void OpenRecord();
  // Writes the body length of the open record; an empty body becomes OP_NOP, since every
  // record holds at least its opcode.
  void CloseRecord();

  // The index word of a text: 0xFFFF (and one report per file) when the pool is full.
  uint16_t PoolIndex(std::optional<uint16_t> index);
  // A string reference: 0xFFFF for the empty text, else the index of the upper-cased text,
  // looked up or appended.
  uint16_t TextReference(std::string_view text);

  // An offset word to fill in when the compiler reaches that line.
  void AddFixup(size_t lineIndex, uint32_t wordAt);
};

}  // namespace hotaru
