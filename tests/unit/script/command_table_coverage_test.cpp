// Every row of the command table and every record kind the compiler writes, compiled from a
// sample line by the engine's compiler and stepped by the interpreter in a fresh engine: the
// operands decode from exactly the record's body, the handler reads the layout of the row
// the record came from, and the step goes on at the record's end (or where it jumps to).

#include <gtest/gtest.h>

#include <set>

#include "interpreter/interpreter.h"
#include "platform/encoding.h"
#include "script/command_table.h"
#include "script/command_table_signature.h"
#include "script/compiler/script_compiler.h"
#include "script/contexts.h"
#include "script/record_decoder.h"
#include "script/script_messages.h"
#include "support/headless_engine.h"

namespace hotaru::test {
namespace {

enum class After {
  kNextRecord,  // the step goes on at the record's end
  kJump,        // the step goes on at the start of another record
  kStop,        // the step stops the game mode and stays on the record
};

struct Sample {
  const char *row;     // the command's name as in the table, or the record kind's name
  const char *source;  // the record under test is the first one of `line`
  int line = 0;
  After after = After::kNextRecord;
};

// One for each row of the command table, in table order.
const Sample kCommandSamples[] = {
    {"BG ", "@BG bg01,1"},
    {"GRA ", "@GRA ev01"},
    {"BGKEEP ", "@BGKEEP bg02,300"},
    {"SPR", "@SPR a,,c,2"},
    {"CLRS", "@CLRS"},
    {"CLRB", "@CLRB 5"},
    {"CV ", "@CV v001"},
    {"SE ", "@SE ring"},
    {"SELOOP", "@SELOOP wind,2"},
    {"SEOFF", "@SEOFF 3"},
    {"XFADE ", "@XFADE 1"},
    {"MUSIC ", "@MUSIC -1"},
    {"JMP ", "@JMP missing"},  // a script that is not there: the next record runs
    {"CHAIN ", "@CHAIN missing:top"},
    {"CALL ", "@CALL missing"},
    {"GO ", "@GO nowhere"},
    {"IF ", "@IF V1=1 | F2<>0"},
    {"ELSE", "@ELSE"},
    {"END", "@END", 0, After::kStop},  // no call to return from
    {"RETURN", "@RETURN", 0, After::kStop},
    {"STOP", "@STOP"},
    {"SHAKE ", "@SHAKE 1,20,300"},
    {"WIN_OPEN", "@WIN_OPEN 500"},
    {"WIN_CLOSE", "@WIN_CLOSE 250"},
    {"SLEEP ", "@SLEEP 1000"},
    {"UNTIL", "@UNTIL CV"},
    {"GAMEINIT", "@GAMEINIT"},
    {"LOOP", "@LOOP D1<100000"},
    {"BRING ", "@BRING fast,1,2"},
    {"TITLE ", "@TITLE Chapter 1"},
    {"SAVECTRL ", "@SAVECTRL 2"},
    {"MASK", "@MASK rule1"},
    {"MAP", "@MAP title"},
    {"DBG_MODE", "@DBG_MODE 1"},
    {"GAMECLR", "@GAMECLR"},
    {"EXITGAME", "@EXITGAME"},
    {"LOAD", "@LOAD 3"},
    // Not directly after the prefix CJMP is no choice header, and as a command it is nothing.
    {"CJMP", "@\tCJMP V1"},
    {"SETNAME", "@SETNAME Your name?,1"},
    {"CONFIG", "@CONFIG"},
    {"VIEWER ", "@VIEWER 2"},
    {"OVR ", "@OVR ov1"},
    {"WATCH ", "@WATCH 3,V12"},
    {"OBJ_SET ", "@OBJ_SET 1,pic,100,-20,255"},
    {"OBJ_DEL ", "@OBJ_DEL 7"},
    {"OBJ_IN ", "@OBJ_IN 1,500,10,20,30"},
    {"OBJ_OUT ", "@OBJ_OUT 2,100"},
    {"OBJ_MOV ", "@OBJ_MOV 3,1,2,3,4"},
    {"ANIM ", "@ANIM op.mpg"},
    {"MAINTENANCE", "@MAINTENANCE 7"},
    {"BREAK", "@SWITCH\n{\n<A\n@BREAK\n!V1=1\n}", 3, After::kJump},
    {"MAKE_MASK ", "@MAKE_MASK 3"},
    {"TW_SET", "@TW_SET 1"},
    {"WEB ", "@WEB Example.com/Page"},
    {"FACE", "@FACE smile,2"},
    {"VSYNC", "@VSYNC"},
    {"OBJ ", "@OBJ 2,V10,30,S5"},
    {"SPECIAL", "@SPECIAL 4"},
    {"SCROLL ", "@SCROLL sky,1,$3"},
    {"ROLLMODE ", "@ROLLMODE 1,10,20"},
    {"GRA_ENTRY ", "@GRA_ENTRY cg01"},
    {"GAME", "@GAME"},
    {"UPDATE", "@UPDATE 200"},
    {"IN_SPR ", "@IN_SPR 0,300,100"},
    {"OUT_SPR ", "@OUT_SPR 1,300,-100,5"},
    {"MOV_SPR", "@MOV_SPR2,10,20,30"},
    {"CLICK", "@CLICK"},
    {"CLS", "@CLS"},
    {"POS_SPR ", "@POS_SPR 4,1,2,3"},
    {"MFADE", "@MFADE 800,rule"},
    {"CHAR", "@CHAR 5,girl,320,0"},
    {"DEL_CHAR", "@DEL_CHAR 3"},
    {"MEMCLR", "@MEMCLR"},
    {"MULTI ", "@MULTI se1"},
    {"CHG_TW ", "@CHG_TW win,1,2,3,4,5,6,7,8,9,10"},
    {"TW_MODE", "@TW_MODE 2"},
    {"TRANS_SPR", "@TRANS_SPR 1,128"},
    {"ZOOM_SPR", "@ZOOM_SPR 2,150,0"},
    {"DICT", "@DICT 12"},
    {"SAVE_THMB", "@SAVE_THMB thumb"},
    {"LPSEFO", "@LPSEFO 1000,2"},
    {"BGZOOM", "@BGZOOM 200,1000,320,240"},
    {"LPSEFI", "@LPSEFI rain,500,1"},
    {"LPSEXF", "@LPSEXF wind,300"},
};

// One for each record kind the line compiler and the driver write, in the order of
// RecordKinds().
const Sample kRecordKindSamples[] = {
    {"NOP", "}"},  // a closing brace with no block open
    {"TEXT", "Hello"},
    {"REMARK", "; a note"},
    {"BLANK", "\n!V1=1"},
    {"PAGE_WAIT", "\\"},
    {"CLICK_WAIT", "="},
    {"CALC", "!V100+V5=V1*$10"},
    {"LABEL", ":here"},
    {"BLOCK_OPEN", "{\n}"},
    {"BLOCK_CLOSE", "{\n}", 1},
    // reached by running on from option A
    {"OPTION", "@SWITCH\n{\n<A\n<(V1=0)B\n!V1=1\n}", 3, After::kJump},
    {"PLAYER_SPEAKER", ">$1"},
    {"SPEAKER", ">Hana"},
    {"BAD_COMMAND", "@nope"},
    {"SELECT", "@SELECT V3\n{\n<A\n<B\n}"},
    {"CLICKMAP", "@CLICKMAP map01\n{\n<A\n}"},
    {"SWITCH", "@SWITCH\n{\n<(F1=0)A\n}", 0, After::kJump},
    {"CJMP", "@CJMP V1\n{\n<A\n<B\n}", 0, After::kJump},
};

std::string Shown(const Sample &s) {
  std::string shown = s.source;
  for (char &c : shown)
    if (c == '\n') c = '|';
  return "\"" + shown + "\" line " + std::to_string(s.line);
}

// The offsets where the records of the code start.
std::set<uint32_t> RecordStarts(std::span<const uint8_t> code) {
  std::set<uint32_t> starts;
  uint32_t pos = 0;
  while (std::optional<RecordFrame> record = RecordAt(code, pos)) {
    starts.insert(pos);
    pos = record->end;
  }
  return starts;
}

// Compiles the sample, checks the record under test against `rowSignature` and steps it.
void CheckSample(const Sample &sample, uint8_t opcode, std::string_view rowSignature) {
  SCOPED_TRACE(Shown(sample));
  CompileOutput out = CompileSource(sample.source, {}, CompileModes{});
  const std::vector<uint8_t> &code = out.script.code;

  uint32_t start = 0;
  std::optional<RecordFrame> record;
  while ((record = RecordAt(code, start)) && record->line != sample.line) start = record->end;
  ASSERT_TRUE(record) << "no record on the sample's line";
  ASSERT_EQ(code[record->bodyStart], opcode) << "the sample compiles to another record";

  // The operands as the interpreter decodes them fill the body to its last byte.
  const int subKind = record->end - record->bodyStart > 1 ? code[record->bodyStart + 1] : -1;
  std::optional<RecordDecoder> row = DecoderFor(opcode, subKind);
  ASSERT_TRUE(row);
  std::optional<Operands> operands =
      DecodeOperands(LayoutOf(row->signature).view(), code, record->bodyStart + 1);
  ASSERT_TRUE(operands) << "the operands run past the code";
  EXPECT_EQ(operands->end(), record->end)
      << "the operands end " << int(operands->end()) - int(record->end)
      << " bytes from the end of the body";

  // The handler reads the layout of the row the record was written from.
  std::optional<std::string_view> reads = HandlerLayout(opcode);
  if (reads) {
    EXPECT_EQ(*reads, LayoutOf(rowSignature).view())
        << "the handler of " << row->name << " reads another layout than its row describes";
  }

  HeadlessEngine game;
  Engine &e = game.e();
  e.core.GameMode = GM_SCRIPT;
  e.vars.S[S_GAME_RUNNING] = 1;
  ASSERT_TRUE(LoadCompiledScript(e, WriteCompiledFile(out.script), 0, 0, "SAMPLE"));
  ScriptContext &c = e.script.contexts[0];
  for (int steps = 0; c.offset != start && steps < 20; ++steps) {
    e.core.WaitState = WS_RUN;
    ScriptStep(e, 0);
  }
  ASSERT_EQ(c.offset, start) << "the records before the sample do not lead to it";
  e.core.GameMode = GM_SCRIPT;
  e.core.WaitState = WS_RUN;
  const std::string trace = game.Traced([&] { ScriptStep(e, 0); });
  EXPECT_EQ(trace.find(SjisToUtf8(script_message::kRecordMismatch)), std::string::npos) << trace;
  switch (sample.after) {
    case After::kNextRecord:
      EXPECT_EQ(c.offset, record->end) << trace;
      EXPECT_NE(e.core.GameMode, GM_STOPPED) << trace;
      break;
    case After::kJump:
      EXPECT_NE(c.offset, record->end);
      EXPECT_TRUE(RecordStarts(code).count(c.offset)) << "a jump into the middle of a record";
      EXPECT_NE(e.core.GameMode, GM_STOPPED) << trace;
      break;
    case After::kStop:
      EXPECT_EQ(c.offset, start);
      EXPECT_EQ(e.core.GameMode, GM_STOPPED);
      break;
  }
}

TEST(CommandTableCoverage, EveryCommandRowIsReadWholeByTheInterpreter) {
  std::span<const CommandInfo> table = CommandTable();
  ASSERT_EQ(std::size(kCommandSamples), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const CommandInfo &row = table[i];
    ASSERT_EQ(kCommandSamples[i].row, row.name) << "samples follow the table's order";
    // A choice header used as a command compiles to nothing but the record every line has.
    if (row.choiceHeader) {
      CheckSample(kCommandSamples[i], OP_NOP, DecoderFor(OP_NOP, -1)->signature);
    } else {
      CheckSample(kCommandSamples[i], row.opcode, row.signature);
    }
  }
}

TEST(CommandTableCoverage, EveryRecordKindIsReadWholeByTheInterpreter) {
  std::span<const RecordKind> kinds = RecordKinds();
  ASSERT_EQ(std::size(kRecordKindSamples), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    ASSERT_EQ(kRecordKindSamples[i].row, kinds[i].name) << "samples follow RecordKinds()";
    CheckSample(kRecordKindSamples[i], kinds[i].opcode, kinds[i].signature);
  }
}

// The opcodes whose records the interpreter steps over without looking inside.
constexpr uint8_t kSteppedOver[] = {OP_NOP,   OP_LABEL,    OP_BAD_COMMAND, OP_XFADE,
                                    OP_WATCH, OP_DBG_MODE, OP_SPECIAL};

TEST(DispatchTable, HandlersReadTheLayoutsOfTheirRows) {
  std::set<uint8_t> written;
  auto check = [&](std::string_view name, uint8_t opcode, std::string_view signature) {
    written.insert(opcode);
    std::optional<std::string_view> reads = HandlerLayout(opcode);
    const bool steppedOver = std::ranges::find(kSteppedOver, opcode) != std::end(kSteppedOver);
    if (!reads) {
      EXPECT_TRUE(steppedOver) << name << " has no handler";
      return;
    }
    EXPECT_FALSE(steppedOver) << name << " has a handler";
    EXPECT_EQ(*reads, LayoutOf(signature).view()) << name;
  };
  for (const CommandInfo &row : CommandTable())
    if (!row.choiceHeader) check(row.name, row.opcode, row.signature);
  for (const RecordKind &kind : RecordKinds()) check(kind.name, kind.opcode, kind.signature);
  for (int opcode = 0; opcode < 256; ++opcode)
    if (!written.count(static_cast<uint8_t>(opcode))) {
      EXPECT_FALSE(HandlerLayout(static_cast<uint8_t>(opcode))) << "opcode " << opcode;
    }
}

}  // namespace
}  // namespace hotaru::test
