// hotaru-tool: the authoring tools of a game maker.

#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/command.h"
#include "resources/nearest_name.h"

namespace hotaru::tool {

bool WantsHelp(Args args) {
  for (const char *a : args)
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) return true;
  return false;
}

void ReportUnknownOption(std::string_view command, std::string_view option,
                         std::span<const std::string_view> known) {
  std::fprintf(stderr, "hotaru-tool %.*s: unknown option %.*s", static_cast<int>(command.size()),
               command.data(), static_cast<int>(option.size()), option.data());
  // An option with its value ("--kind=picture") is compared by its name.
  if (std::optional<std::string_view> meant = CloseName(option.substr(0, option.find('=')), known))
    std::fprintf(stderr, " (did you mean %.*s?)", static_cast<int>(meant->size()), meant->data());
  std::fputc('\n', stderr);
}

std::optional<SourceArgs> ParseSourceArgs(Args args, std::string_view command, size_t paths,
                                          const char *help) {
  SourceArgs parsed;
  for (const char *a : args) {
    std::string_view arg = a;
    if (arg == "--utf8") {
      parsed.utf8 = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      constexpr std::string_view kKnown[] = {"--utf8"};
      ReportUnknownOption(command, arg, kKnown);
      return std::nullopt;
    } else {
      parsed.paths.emplace_back(arg);
    }
  }
  if (parsed.paths.size() != paths) {
    std::fputs(help, stderr);
    return std::nullopt;
  }
  return parsed;
}

static void PrintOverview(std::FILE *out) {
  std::fprintf(out,
               "usage: hotaru-tool COMMAND [ARGS...]\n"
               "Authoring tools for hotaru games. \"hotaru-tool COMMAND --help\" explains a "
               "command.\n\ncommands:\n");
  for (const Command &c : Commands())
    std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                 static_cast<int>(c.usage.size()), c.usage.data());
}

}  // namespace hotaru::tool

int main(int argc, char **argv) {
  using namespace hotaru::tool;
  if (argc < 2) {
    PrintOverview(stderr);
    return 2;
  }
  std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintOverview(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("hotaru-tool %s\n", HOTARU_VERSION);
    return 0;
  }
  for (const Command &c : Commands())
    if (c.name == name) return c.run(Args(argv + 2, static_cast<size_t>(argc - 2)));
  std::fprintf(stderr, "hotaru-tool: unknown command \"%s\"; \"hotaru-tool --help\" lists them\n",
               argv[1]);
  return 2;
}
