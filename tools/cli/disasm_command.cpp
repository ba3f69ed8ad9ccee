// hotaru-tool disasm: a compiled script as a readable listing.

#include <cstdio>

#include "authoring/script_disassembler.h"
#include "cli/command.h"
#include "cli/tool_files.h"

namespace hotaru::tool {

namespace {

// Prints one compiled script as text by passing the whole file to DisassembleCompiledFile. The
// listing goes to standard output even when decoding stopped early, and only the exit status tells
// the two cases apart.
constexpr const char *kDisasmHelp =
    "usage: hotaru-tool disasm FILE.CMP\n"
    "Prints a compiled script: its header, every record (code offset in hexadecimal, source\n"
    "line counted from 1, command name, decoded parameters), the labels with their code\n"
    "offsets, and the string pool. Exit status 1 when the file is not a compiled script or a\n"
    "record cannot be decoded (the listing shows how far it got).\n";

}  // namespace

int RunDisasm(Args args) {
  if (WantsHelp(args)) {
    std::printf("%s", kDisasmHelp);
    return 0;
  }
  // No option but help exists here, so an argument such as "-x" is taken as a file name.
  if (args.size() != 1) {
    std::fprintf(stderr, "%s", kDisasmHelp);
    return 2;
  }
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(args[0]);
  if (!bytes) return 1;
  Disassembly d = DisassembleCompiledFile(*bytes);
  std::printf("%s: %s", args[0], d.text.c_str());
  // complete is looked at after printing, so a damaged script still shows the part that was
  // decoded.
  return d.complete ? 0 : 1;
}

}  // namespace hotaru::tool
