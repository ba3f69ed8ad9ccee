// The table of hotaru-tool's commands. Grep "TOOL COMMANDS" when adding one.

#include <array>

#include "cli/command.h"

namespace hotaru::tool {

// TOOL COMMANDS
static constexpr std::array<Command, 12> kCommands = {{
    {"pack", "--kind KIND OUT.ktd FILE...       pack files into an archive", &RunPack},
    {"list", "ARCHIVE                           print the records of an archive", &RunList},
    {"unpack", "ARCHIVE DIR                       write an archive's entries to files", &RunUnpack},
    {"picture", "encode IN.png OUT | decode IN OUT.png  PNG to and from the picture format",
     &RunPicture},
    {"wady", "encode IN.wav OUT [OPTIONS] | decode IN OUT.wav  WAV to and from WADY", &RunWady},
    {"compile", "[--always] [--utf8] [--config F] ... DIR  compile the scripts NAME.S of DIR",
     &RunCompile},
    {"disasm", "FILE.CMP                          print a compiled script", &RunDisasm},
    {"config", "build IN.ini OUT_CONFIG.KTD | dump _CONFIG.KTD  the configuration file as INI",
     &RunConfig},
    {"new", "DIR                               a new game's sources to start from", &RunNew},
    {"build", "[--utf8] SRC_DIR OUT_DIR          a whole game folder from its sources", &RunBuild},
    {"lint", "[--utf8] DIR                      check a game's sources or a built game", &RunLint},
    {"translate", "extract | update | check ...      gettext catalogues of a game's texts",
     &RunTranslate},
}};

std::span<const Command> Commands() {
  return kCommands;
}

}  // namespace hotaru::tool
