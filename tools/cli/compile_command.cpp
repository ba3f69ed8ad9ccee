// hotaru-tool compile: the scripts NAME.S of a folder to NAME.CMP beside them.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/config_table.h"
#include "cli/command.h"
#include "cli/tool_files.h"
#include "platform/encoding.h"
#include "resources/text_utils.h"
#include "script/compiler/compiled_file.h"
#include "script/compiler/script_compiler.h"
#include "script/compiler/utf8_source.h"

namespace hotaru::tool {

namespace {

constexpr const char *kCompileHelp =
    "usage: hotaru-tool compile [--always] [--line-wait-mode N] [--name-bracket-mode N]\n"
    "                           [--config _CONFIG.KTD] [--utf8] DIR\n"
    "Compiles every script NAME.S in DIR (any letter case) to NAME.CMP beside it. \"_DEF.S\"\n"
    "holds the global definitions (\"#NAME value\" lines after the first line) and must\n"
    "exist; an empty one will do.\n"
    "\n"
    "  --always               compile every script; otherwise only those whose source is\n"
    "                         newer than their compiled file, or that have none\n"
    "  --line-wait-mode N     0 (default): a text line waits for a click; 1: text lines run\n"
    "                         on; 2: they run on and an empty line after text waits\n"
    "  --name-bracket-mode N  1: a line \"【name】words\" is the speaker line \"name\"; 2: a\n"
    "                         line beginning with \"【\" is a speaker line as a whole;\n"
    "                         0 (default): such a line is message text\n"
    "  --config FILE          read both modes from a 4096-byte configuration file (offsets\n"
    "                         524 and 526); --line-wait-mode and --name-bracket-mode given as\n"
    "                         well take precedence\n"
    "  --utf8                 the sources are UTF-8 and are converted to Shift-JIS first; a\n"
    "                         character Shift-JIS cannot hold makes that source unreadable\n"
    "\n"
    "Diagnostics go to stderr as \"FILE:LINE: message — meaning\", lines counted from 1; a\n"
    "script with errors is still written. Exit status 0 unless a file could not be read or\n"
    "written, 2 for unusable arguments.\n";

struct CompileOptions {
  bool always = false;
  bool utf8 = false;
  std::optional<int> lineWaitMode;
  std::optional<int> nameBracketMode;
  std::string config;
  std::string dir;
};

std::optional<int> ModeValue(std::string_view text) {
  if (text.empty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int n = std::atoi(std::string(text).c_str());
  return n <= 255 ? std::optional<int>(n) : std::nullopt;
}

// 0 and the options, or the exit status of a bad command line.
int ParseCompileArgs(Args args, CompileOptions &opt) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (a == "--always") {
      opt.always = true;
    } else if (a == "--utf8") {
      opt.utf8 = true;
    } else if (a == "--line-wait-mode" || a == "--name-bracket-mode" || a == "--config") {
      if (i + 1 == args.size()) {
        std::fprintf(stderr, "hotaru-tool compile: %s needs a value\n", args[i]);
        return 2;
      }
      std::string_view value = args[++i];
      if (a == "--config") {
        opt.config = value;
        continue;
      }
      std::optional<int> mode = ModeValue(value);
      if (!mode) {
        std::fprintf(stderr, "hotaru-tool compile: %s wants a number 0-255, not \"%s\"\n",
                     args[i - 1], args[i]);
        return 2;
      }
      (a == "--line-wait-mode" ? opt.lineWaitMode : opt.nameBracketMode) = mode;
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "hotaru-tool compile: unknown option %s\n", args[i]);
      return 2;
    } else {
      positional.emplace_back(a);
    }
  }
  if (positional.size() != 1) {
    std::fprintf(stderr, "%s", kCompileHelp);
    return 2;
  }
  opt.dir = positional[0];
  return 0;
}

// The modes: the configuration file's, then those given on the command line.
std::optional<CompileModes> ResolveModes(const CompileOptions &opt) {
  CompileModes modes;
  if (!opt.config.empty()) {
    std::optional<std::vector<uint8_t>> config = ReadWholeFile(opt.config);
    if (!config) return std::nullopt;
    if (config->size() != static_cast<size_t>(kConfigFileSize)) {
      std::fprintf(stderr, "%s: not a configuration file (%zu bytes, not %d)\n", opt.config.c_str(),
                   config->size(), kConfigFileSize);
      return std::nullopt;
    }
    modes.lineWaitMode = (*config)[ConfigOffset("text", "line_wait_mode")];
    modes.nameBracketMode = (*config)[ConfigOffset("text", "name_bracket_mode")];
  }
  if (opt.lineWaitMode) modes.lineWaitMode = *opt.lineWaitMode;
  if (opt.nameBracketMode) modes.nameBracketMode = *opt.nameBracketMode;
  return modes;
}

// The sources of DIR by upper-cased script name; false after saying why.
bool FindSources(const std::string &dir, std::map<std::string, std::string> &sources) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto &entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (ec) {
    std::fprintf(stderr, "%s: cannot read the folder: %s\n", dir.c_str(), ec.message().c_str());
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path &path : files) {
    std::string upper = UpperAscii(path.filename().string());
    if (upper.size() < 3 || !upper.ends_with(".S")) continue;
    std::string name = upper.substr(0, upper.size() - 2);
    auto [it, added] = sources.emplace(name, path.string());
    if (!added)
      std::fprintf(stderr, "%s: ignored: %s is the source of the script %s already\n",
                   path.string().c_str(), it->second.c_str(), name.c_str());
  }
  return true;
}

// The compiled file's path: the source path with its last character replaced by "CMP".
std::string CompiledPath(const std::string &source) {
  return source.substr(0, source.size() - 1) + "CMP";
}

// Whether the compiled file exists and was written after the source was last changed.
bool UpToDate(const std::string &source, const std::string &compiled) {
  struct stat s, c;
  if (stat(source.c_str(), &s) != 0 || stat(compiled.c_str(), &c) != 0) return false;
  if (c.st_mtim.tv_sec != s.st_mtim.tv_sec) return c.st_mtim.tv_sec > s.st_mtim.tv_sec;
  return c.st_mtim.tv_nsec > s.st_mtim.tv_nsec;
}

class SourceFiles {
 public:
  SourceFiles(const std::map<std::string, std::string> &paths, bool utf8)
      : paths_(paths), utf8_(utf8) {}

  // The Shift-JIS text of a script, or nothing after saying why it cannot be read.
  std::optional<std::string> Read(std::string_view upperName) {
    auto it = paths_.find(std::string(upperName));
    // A source that could not be read is said once, however often it is asked for.
    if (it == paths_.end() || unreadable_.contains(it->first)) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(it->second);
    if (!bytes) {
      unreadable_.insert(it->first);
      return std::nullopt;
    }
    std::string text(bytes->begin(), bytes->end());
    if (!utf8_) return text;
    Utf8Source converted = Utf8SourceToSjis(text);
    if (!converted.sjis) {
      std::fprintf(stderr, "%s:%d: %s\n", it->second.c_str(), converted.problem.line,
                   converted.problem.message.c_str());
      unreadable_.insert(it->first);
    }
    return converted.sjis;
  }

  bool failed() const { return !unreadable_.empty(); }

 private:
  const std::map<std::string, std::string> &paths_;
  bool utf8_;
  std::set<std::string> unreadable_;
};

bool HasUnframedRecord(const CompileOutput &out) {
  return std::any_of(
      out.diagnostics.begin(), out.diagnostics.end(),
      [](const CompileDiagnostic &d) { return d.error == CompileError::kRecordTooLong; });
}

void PrintDiagnostics(const std::string &source, const CompileOutput &out) {
  for (const CompileDiagnostic &d : out.diagnostics)
    std::fprintf(stderr, "%s:%d: %s \xE2\x80\x94 %.*s\n", source.c_str(), d.line + 1,
                 SjisToUtf8(d.Message()).c_str(), static_cast<int>(d.Gloss().size()),
                 d.Gloss().data());
}

}  // namespace

int RunCompile(Args args) {
  if (WantsHelp(args)) {
    std::printf("%s", kCompileHelp);
    return 0;
  }
  CompileOptions opt;
  if (int status = ParseCompileArgs(args, opt)) return status;
  std::optional<CompileModes> modes = ResolveModes(opt);
  if (!modes) return 1;
  std::map<std::string, std::string> paths;
  if (!FindSources(opt.dir, paths)) return 1;
  if (!paths.contains("_DEF")) {
    std::fprintf(stderr,
                 "%s: no _DEF.S: the global definitions are read from it (an empty one will "
                 "do); nothing compiled\n",
                 opt.dir.c_str());
    return 1;
  }

  SourceFiles files(paths, opt.utf8);
  ScriptCompiler compiler([&files](std::string_view name) { return files.Read(name); }, *modes);
  bool failed = false;
  int compiled = 0, upToDate = 0;
  for (const auto &[name, source] : paths) {
    std::string target = CompiledPath(source);
    if (!opt.always && UpToDate(source, target)) {
      ++upToDate;
      continue;
    }
    if (compiler.CompileScript(name) != 0) {
      failed = true;
      continue;
    }
    PrintDiagnostics(source, compiler.output());
    if (HasUnframedRecord(compiler.output())) {
      // The length byte of a record over 255 bytes frames every later record wrongly, so such
      // a file would only run into garbage; an older compiled file is taken away with it.
      std::fprintf(stderr, "%s: not written: a command line makes a record over 255 bytes\n",
                   source.c_str());
      std::error_code ec;
      std::filesystem::remove(target, ec);
      failed = true;
      continue;
    }
    if (!WriteWholeFile(target, WriteCompiledFile(compiler.output().script))) {
      failed = true;
      continue;
    }
    ++compiled;
  }
  std::printf("%s: %d compiled, %d up to date\n", opt.dir.c_str(), compiled, upToDate);
  return failed || files.failed() ? 1 : 0;
}

}  // namespace hotaru::tool
