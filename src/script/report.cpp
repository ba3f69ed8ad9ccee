#include "script/report.h"

#include <iterator>
#include <string>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "script/script_messages.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

struct Gloss {
  std::string_view head;  // how the report begins (Shift-JIS)
  std::string_view meaning;
};

static_assert(kMaxBlockDepth == 99, "the gloss of kBlocksTooDeep names the bound");

// What each report means, for game makers who do not read the reports' Japanese. A head
// that begins another comes after it.
constexpr Gloss kGlosses[] = {
    {script_message::kNoTargetHead, "no script of that name to jump to or call"},
    {script_message::kNoScriptHead, "no script of that name in the script archives"},
    {script_message::kNoLabel, "no label of that name in the script"},
    {script_message::kBlockNesting, "blocks nested too deep or closed too often; the script stops"},
    {script_message::kBlocksTooDeep, "more than 99 blocks open across calls; the script stops"},
    {script_message::kReturnNesting, "RETURN without a call to return to; the script stops"},
    {script_message::kBadExpression, "a condition without a comparison counts as false"},
    {script_message::kOutOfRange, "variable number outside its bank: reads 0, writes nothing"},
    {script_message::kCallTooDeep, "calls nested more than 10 deep; the call is not made"},
    {script_message::kOutsideCode, "a record or a jump lies outside the code; the script stops"},
    {script_message::kNoChoiceBlock, "BREAK or an option outside a choice block; the script stops"},
    {script_message::kTooManyOptions, "more than 20 options; the others are left out"},
    {script_message::kNoPresetOption, "the preset names no option that is shown"},
    {script_message::kUnopenableAddress, "only http and https addresses are opened"},
    {script_message::kNoFreeSlot, "the part cache had no free slot"},
    {script_message::kTooManyItems, "a definition has too many items; this line is left out"},
    {script_message::kTooManyLines, "the definitions are too long; the rest is left out"},
    {script_message::kRetryReport, "a part's picture was lost and is drawn again"},
    {script_message::kMissingEntryHead, "no GRA entry of that name in the definitions"},
    {script_message::kMissingVoiceHead, "no voice clip of that name; nothing plays"},
    {script_message::kMissingEffectHead, "no sound-effect clip of that name; nothing plays"},
};

std::string_view MeaningOf(std::string_view sjis) {
  for (const Gloss &g : kGlosses)
    if (sjis.starts_with(g.head)) return g.meaning;
  return {};
}

}  // namespace

void ScriptReport(Engine &e, int kind, std::string_view sjisText) {
  std::string line;
  if (kind == kReportCompile) {
    line = "compile: ";
  } else if (const ScriptContext &running = e.script.contexts[0]; !running.name.empty()) {
    line = SjisToUtf8(running.name) + ":" + std::to_string(running.line + 1) + ": ";
  }
  line += SjisToUtf8(sjisText);
  if (std::string_view meaning = MeaningOf(sjisText); !meaning.empty()) {
    line += " \xE2\x80\x94 ";  // an em dash, as the compiler's diagnostics have
    line.append(meaning);
  }
  Trace(e, line);
}

}  // namespace hotaru
