#pragma once
// A sub-command of hotaru-tool: its name, a one-line summary for the overview, and the
// function that runs it with the arguments after the name. Exit status: 0 done, 1 failed,
// 2 unusable arguments.

#include <span>
#include <string_view>

namespace hotaru::tool {

using Args = std::span<char *const>;

struct Command {
  std::string_view name;
  std::string_view usage;  // shown by "hotaru-tool --help"
  int (*run)(Args args);
};

// Whether args ask for help ("--help" or "-h" anywhere).
bool WantsHelp(Args args);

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

}  // namespace hotaru::tool
