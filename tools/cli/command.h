#pragma once
// A sub-command of hotaru-tool: its name, a one-line summary for the overview, and the
// function that runs it with the arguments after the name. Exit status: 0 done, 1 failed,
// 2 unusable arguments.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru::tool {

using Args = std::span<char *const>;

struct Command {
  std::string_view name;
  std::string_view usage;  // shown by "hotaru-tool --help"
  int (*run)(Args args);
};

// Whether args ask for help ("--help" or "-h" anywhere).
bool WantsHelp(Args args);

// Says that an option is not one of the command's, and which of them was meant when one
// is close ("unknown option --utf (did you mean --utf8?)").
void ReportUnknownOption(std::string_view command, std::string_view option,
                         std::span<const std::string_view> known);

// The arguments of a command that takes "[--utf8]" and a fixed number of paths.
struct SourceArgs {
  bool utf8 = false;
  std::vector<std::string> paths;
};
// Nothing, after saying why (an unknown option, or the help for a wrong count of paths).
std::optional<SourceArgs> ParseSourceArgs(Args args, std::string_view command, size_t paths,
                                          const char *help);

// Every command, in the order the overview lists them. Grep "TOOL COMMANDS" when adding one.
std::span<const Command> Commands();

// TOOL COMMANDS: the run functions of the table.
int RunPack(Args args);
int RunList(Args args);
int RunUnpack(Args args);
int RunPicture(Args args);
int RunWady(Args args);
int RunCompile(Args args);
int RunDisasm(Args args);
int RunConfig(Args args);
int RunBuild(Args args);
int RunLint(Args args);
int RunNew(Args args);
int RunTranslate(Args args);

}  // namespace hotaru::tool
