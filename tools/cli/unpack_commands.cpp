// hotaru-tool list and unpack: the records of an archive, and its entries as files.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "authoring/entry_names.h"
#include "cli/command.h"
#include "cli/tool_files.h"

namespace hotaru::tool {

namespace {

constexpr const char *kListHelp =
    "usage: hotaru-tool list [--kind KIND] ARCHIVE\n"
    "Prints each record of ARCHIVE: name, entry type, read-mark base, size and offset\n"
    "(\"-\" where the kind has no such field). The kind is read from the header (script,\n"
    "picture, append, jpeg); other headers are listed as music, Ogg, movie or folder\n"
    "archives, which share one record layout. --kind names it instead.\n";

constexpr const char *kUnpackHelp =
    "usage: hotaru-tool unpack [--kind KIND] ARCHIVE DIR\n"
    "Writes each entry of ARCHIVE to a file in DIR (made when missing), named after the\n"
    "entry with an extension for its content: .cmp compiled script, .pic encoded picture,\n"
    ".jpg, .wady, .ogg, .mpg, .bin unknown append type; folder archives keep their names.\n"
    "Names are reduced to plain file names: folder parts, \"..\" and control bytes are\n"
    "dropped, and a name taken twice gets \"~2\", \"~3\"... \"pack\" takes the files back.\n";

struct OpenedArchive {
  std::string path;
  ArchiveTable table;
  bool kindKnown = true;  // false: a header of the music, Ogg, movie or folder kinds
};

// Parses [--kind KIND] and the positional arguments; 0 or an exit status.
int ParseArchiveArgs(const char *command, const char *help, Args args, size_t positionalCount,
                     std::optional<ArchiveKind> &kind, std::vector<std::string> &positional) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (a == "--kind") {
      if (i + 1 == args.size() || !(kind = KindFromName(args[i + 1]))) {
        std::fprintf(stderr,
                     "hotaru-tool %s: --kind wants one of script, picture, append, jpeg, "
                     "music, ogg, movie, folder\n",
                     command);
        return 2;
      }
      ++i;
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "hotaru-tool %s: unknown option %s\n", command, args[i]);
      return 2;
    } else {
      positional.emplace_back(a);
    }
  }
  if (positional.size() != positionalCount) {
    std::fprintf(stderr, "%s", help);
    return 2;
  }
  return 0;
}

std::optional<OpenedArchive> OpenArchive(const std::string &path, std::optional<ArchiveKind> kind) {
  OpenedArchive opened{path, {}, true};
  if (!kind) {
    std::optional<std::vector<uint8_t>> header = ReadArchiveEntry(path, 0, kArchiveHeaderSize);
    if (!header) {
      std::fprintf(stderr, "%s: cannot read an archive header\n", path.c_str());
      return std::nullopt;
    }
    kind = ArchiveKindFromHeader(*header);
    opened.kindKnown = kind.has_value();
    if (!kind) kind = ArchiveKind::kFolder;
  }
  std::optional<ArchiveTable> table = ReadArchiveTable(path, *kind);
  if (!table) {
    std::fprintf(stderr, "%s: not a readable %s archive (wrong header, record size or table)\n",
                 path.c_str(), std::string(KindName(*kind)).c_str());
    return std::nullopt;
  }
  opened.table = std::move(*table);
  size_t missing = opened.table.recordCount - opened.table.records.size();
  if (missing > 0)
    std::fprintf(stderr, "%s: %zu records point outside the file and were left out\n", path.c_str(),
                 missing);
  return opened;
}

std::string KindLabel(const OpenedArchive &a) {
  return a.kindKnown ? std::string(KindName(a.table.kind)) : "music, ogg, movie or folder";
}

const char *ExtensionFor(const OpenedArchive &a, const ArchiveRecord &r) {
  if (!a.kindKnown) return "";
  switch (a.table.kind) {
    case ArchiveKind::kScript:
      return ".cmp";
    case ArchiveKind::kPicture:
      return ".pic";
    case ArchiveKind::kJpeg:
      return ".jpg";
    case ArchiveKind::kMusic:
      return ".wady";
    case ArchiveKind::kOgg:
      return ".ogg";
    case ArchiveKind::kMovie:
      return ".mpg";
    case ArchiveKind::kFolder:
      return "";
    case ArchiveKind::kAppend:
      switch (r.entryType) {
        case kAppendScript:
          return ".cmp";
        case kAppendPicture:
          return ".pic";
        case kAppendOgg:
          return ".ogg";
        case kAppendMovie:
          return ".mpg";
        default:
          return ".bin";
      }
  }
  return "";
}

}  // namespace

int RunList(Args args) {
  if (WantsHelp(args)) {
    std::printf("%s", kListHelp);
    return 0;
  }
  std::optional<ArchiveKind> kind;
  std::vector<std::string> positional;
  if (int status = ParseArchiveArgs("list", kListHelp, args, 1, kind, positional)) return status;
  std::optional<OpenedArchive> a = OpenArchive(positional[0], kind);
  if (!a) return 1;
  const ArchiveTable &t = a->table;
  bool hasType = t.kind == ArchiveKind::kAppend;
  bool hasBase = hasType || t.kind == ArchiveKind::kScript;
  std::printf("# %s: %s archive, %zu records of %u bytes\n", a->path.c_str(), KindLabel(*a).c_str(),
              t.records.size(), static_cast<unsigned>(t.recordSize));
  std::printf("%-24s %4s %10s %10s %10s\n", "name", "type", "base", "size", "offset");
  for (const ArchiveRecord &r : t.records) {
    std::string type = hasType ? std::to_string(r.entryType) : "-";
    std::string base = hasBase ? std::to_string(r.readMarkBase) : "-";
    std::printf("%-24s %4s %10s %10u %10u\n", PlainFileName(r.rawName).c_str(), type.c_str(),
                base.c_str(), r.size, r.offset);
  }
  return 0;
}

int RunUnpack(Args args) {
  if (WantsHelp(args)) {
    std::printf("%s", kUnpackHelp);
    return 0;
  }
  std::optional<ArchiveKind> kind;
  std::vector<std::string> positional;
  if (int status = ParseArchiveArgs("unpack", kUnpackHelp, args, 2, kind, positional))
    return status;
  std::optional<OpenedArchive> a = OpenArchive(positional[0], kind);
  if (!a) return 1;
  const std::filesystem::path dir = positional[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot make the folder: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::set<std::string> written;
  for (size_t i = 0; i < a->table.records.size(); ++i) {
    const ArchiveRecord &r = a->table.records[i];
    std::string stem = FileNameForEntry(r.rawName);
    if (stem.empty()) stem = "entry" + std::to_string(i);
    const std::string ext = ExtensionFor(*a, r);
    std::string file = stem + ext;
    for (int n = 2; written.count(file); ++n) file = stem + "~" + std::to_string(n) + ext;
    written.insert(file);
    std::optional<std::vector<uint8_t>> bytes = ReadArchiveEntry(a->path, r.offset, r.size);
    if (!bytes) {
      std::fprintf(stderr, "%s: cannot read entry \"%s\"\n", a->path.c_str(), stem.c_str());
      return 1;
    }
    if (!WriteWholeFile((dir / file).string(), *bytes)) return 1;
  }
  std::printf("%s: %zu files from %s\n", dir.c_str(), written.size(), a->path.c_str());
  return 0;
}

}  // namespace hotaru::tool
