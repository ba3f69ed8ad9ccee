#pragma once
// The compiler driver: a whole script source to its compiled form, with the global
// definitions of "_DEF", local "#" definitions, page waits after text lines, option offsets
// and rule sections. Compiling is an authoring step; the engine only loads the result.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/compiler/compile_diagnostics.h"
#include "script/compiler/compiled_file.h"
#include "script/compiler/compiler_state.h"

namespace hotaru {

// The known sources: the Shift-JIS text of the script with this upper-cased name, or
// nothing when there is no such source.
using SourceReader = std::function<std::optional<std::string>(std::string_view upperName)>;

// The definitions of a "_DEF" source: every "#" line after the first.
std::vector<Definition> ReadGlobalDefinitions(std::string_view defSource);

struct CompileOutput {
  CompiledScript script;
  std::vector<CompileDiagnostic> diagnostics;
  // The 0-based source line at which each pool text was entered, in pool order: where
  // hotaru-tool lint points for the lines of a rule file, which have no records.
  std::vector<int> poolLines;
  // How each command and expression line was read, in line order.
  std::vector<LineReading> readings;
};

// One source text with the given global definitions.
CompileOutput CompileSource(std::string_view source, std::span<const Definition> globals,
                            CompileModes modes);

class ScriptCompiler {
 public:
  ScriptCompiler(SourceReader reader, CompileModes modes)
      : reader_(std::move(reader)), modes_(modes) {}

  // 0 when the script compiled (its errors are diagnostics, not failures); 1 when it has no
  // source, or, until the global definitions have been read once, "_DEF" has none.
  int CompileScript(std::string_view name);

  // The result of the last successful CompileScript.
  const CompileOutput &output() const { return output_; }

 private:
  SourceReader reader_;
  CompileModes modes_;
  std::optional<std::vector<Definition>> globals_;
  CompileOutput output_;
};

}  // namespace hotaru
