#pragma once
// A game's script sources as hotaru-tool's compile, build and lint read them: the NAME.S
// files of a folder by upper-cased script name, each read in the encoding in force (given,
// or told from its bytes) and compiled with the global definitions of _DEF.S. What cannot
// be read is said once, naming the file and line.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "script/compiler/script_compiler.h"
#include "script/compiler/source_encoding.h"

namespace hotaru {

// Something wrong with a source file: where (a 1-based line, 0 for the whole file) and
// what, in UTF-8.
struct SourceFinding {
  std::string file;
  int line = 0;
  std::string message;
};
using FindingSink = std::function<void(SourceFinding)>;

// The NAME.S files of dir (any letter case) by upper-cased script name. A second file for
// one name is reported and left out; nothing when the folder cannot be read.
std::optional<std::map<std::string, std::string>> FindScriptSources(const std::string &dir,
                                                                    const FindingSink &report);

class ScriptSources {
 public:
  ScriptSources(std::map<std::string, std::string> paths, std::optional<SourceEncoding> inForce,
                CompileModes modes, FindingSink report);
  ScriptSources(const ScriptSources &) = delete;  // its compiler reads through this one
  ScriptSources &operator=(const ScriptSources &) = delete;

  const std::map<std::string, std::string> &paths() const { return paths_; }

  // The Shift-JIS text of a script; nothing when it has no source or the source cannot be
  // read (reported the first time).
  std::optional<std::string> Text(std::string_view upperName);

  // The script compiled with _DEF's definitions; nothing when it or _DEF has no readable
  // source.
  std::optional<CompileOutput> Compile(std::string_view upperName);

  // Whether a source could not be read.
  bool failed() const { return failed_; }

 private:
  std::map<std::string, std::string> paths_;
  std::optional<SourceEncoding> inForce_;
  FindingSink report_;
  std::map<std::string, std::optional<std::string>, std::less<>> texts_;
  ScriptCompiler compiler_;
  bool failed_ = false;
};

// A compiler diagnostic as a finding in the source file.
SourceFinding FindingOf(const std::string &file, const CompileDiagnostic &d);

}  // namespace hotaru
