// hotaru-tool compile: the scripts NAME.S of a folder to NAME.CMP beside them.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "authoring/script_sources.h"
#include "base/config_table.h"
#include "cli/command.h"
#include "cli/tool_files.h"
#include "script/compiler/compiled_file.h"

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
    "                         character Shift-JIS cannot hold makes that source unreadable.\n"
    "                         Without it each source's encoding is told from its bytes: a\n"
    "                         byte-order mark, or UTF-8 that is not also Shift-JIS text, is\n"
    "                         UTF-8, anything else Shift-JIS\n"
    "\n"
    "Diagnostics go to stderr as \"FILE:LINE: what is wrong (the report)\", lines counted\n"
    "from 1; a script with errors is still written. Exit status 0 unless a file could not be\n"
    "read or written, 2 for unusable arguments (\"hotaru-tool build\" fails on any error).\n";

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

constexpr std::string_view kCompileOptions[] = {"--always", "--utf8", "--line-wait-mode",
                                                "--name-bracket-mode", "--config"};

// 0 and the options, or the exit status of a bad command line.
int ParseCompileArgs(Args args, CompileOptions &opt) {
  size_t positional = 0;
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
      ReportUnknownOption("compile", a, kCompileOptions);
      return 2;
    } else if (positional++ == 0) {
      opt.dir = a;
    }
  }
  if (positional != 1) {
    std::fprintf(stderr, "%s", kCompileHelp);
    return 2;
  }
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

bool HasUnframedRecord(const CompileOutput &out) {
  return std::any_of(
      out.diagnostics.begin(), out.diagnostics.end(),
      [](const CompileDiagnostic &d) { return d.error == CompileError::kRecordTooLong; });
}

void Print(const SourceFinding &f) {
  if (f.line > 0)
    std::fprintf(stderr, "%s:%d: %s\n", f.file.c_str(), f.line, f.message.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", f.file.c_str(), f.message.c_str());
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
  std::optional<std::map<std::string, std::string>> paths = FindScriptSources(opt.dir, &Print);
  if (!paths) return 1;
  if (!paths->contains("_DEF")) {
    std::fprintf(stderr,
                 "%s: no _DEF.S: the global definitions are read from it (an empty one will "
                 "do); nothing compiled\n",
                 opt.dir.c_str());
    return 1;
  }

  ScriptSources sources(*paths, opt.utf8 ? std::optional(SourceEncoding::kUtf8) : std::nullopt,
                        *modes, &Print);
  bool failed = false;
  int compiled = 0, upToDate = 0;
  for (const auto &[name, source] : sources.paths()) {
    std::string target = CompiledPath(source);
    if (!opt.always && UpToDate(source, target)) {
      ++upToDate;
      continue;
    }
    std::optional<CompileOutput> out = sources.Compile(name);
    if (!out) {
      failed = true;
      continue;
    }
    for (const CompileDiagnostic &d : out->diagnostics) Print(FindingOf(source, d));
    if (HasUnframedRecord(*out)) {
      // The length byte of a record over 255 bytes frames every later record wrongly, so such
      // a file would only run into garbage; an older compiled file is taken away with it.
      std::fprintf(stderr, "%s: not written: a command line makes a record over 255 bytes\n",
                   source.c_str());
      std::error_code ec;
      std::filesystem::remove(target, ec);
      failed = true;
      continue;
    }
    if (!WriteWholeFile(target, WriteCompiledFile(out->script))) {
      failed = true;
      continue;
    }
    ++compiled;
  }
  std::printf("%s: %d compiled, %d up to date\n", opt.dir.c_str(), compiled, upToDate);
  return failed || sources.failed() ? 1 : 0;
}

}  // namespace hotaru::tool
