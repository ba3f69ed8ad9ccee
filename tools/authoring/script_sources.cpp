#include "authoring/script_sources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "resources/text_utils.h"

namespace hotaru {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace

std::optional<std::map<std::string, std::string>> FindScriptSources(const std::string &dir,
                                                                    const FindingSink &report) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto &entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  if (ec) {
    report({dir, 0, "cannot read the folder: " + ec.message()});
    return std::nullopt;
  }
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> sources;
  for (const fs::path &path : files) {
    std::string upper = UpperAscii(path.filename().string());
    if (upper.size() < 3 || !upper.ends_with(".S")) continue;
    std::string name = upper.substr(0, upper.size() - 2);
    auto [it, added] = sources.emplace(name, path.string());
    if (!added)
      report({path.string(), 0,
              "left out: " + it->second + " is the source of the script " + name + " already"});
  }
  return sources;
}

ScriptSources::ScriptSources(std::map<std::string, std::string> paths,
                             std::optional<SourceEncoding> inForce, CompileModes modes,
                             FindingSink report)
    : paths_(std::move(paths)),
      inForce_(inForce),
      report_(std::move(report)),
      compiler_([this](std::string_view name) { return Text(name); }, modes) {}

std::optional<std::string> ScriptSources::Text(std::string_view upperName) {
  if (auto known = texts_.find(upperName); known != texts_.end()) return known->second;
  auto path = paths_.find(std::string(upperName));
  if (path == paths_.end()) return std::nullopt;
  std::optional<std::string> &text = texts_[std::string(upperName)];
  std::optional<std::string> bytes = ReadText(path->second);
  if (!bytes) {
    report_({path->second, 0, "cannot be read"});
    failed_ = true;
    return text;
  }
  DecodedSource decoded = DecodeSource(*bytes, inForce_);
  if (!decoded.sjis) {
    report_({path->second, decoded.problemLine, decoded.problem});
    failed_ = true;
  }
  text = std::move(decoded.sjis);
  return text;
}

std::optional<CompileOutput> ScriptSources::Compile(std::string_view upperName) {
  if (compiler_.CompileScript(upperName) != 0) return std::nullopt;
  return compiler_.output();
}

SourceFinding FindingOf(const std::string &file, const CompileDiagnostic &d) {
  return {file, d.line + 1, d.Describe()};
}

}  // namespace hotaru
