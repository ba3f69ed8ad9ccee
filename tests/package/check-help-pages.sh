#!/usr/bin/env bash
# The manual pages and the bash completions say what --help says: every option that
# `hotaru --help` and `hotaru-tool COMMAND --help` list is in the manual page and offered
# by the completion, and the manual pages list no option the programs do not have.
#   tests/package/check-help-pages.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
packaging=$source_dir/packaging
status=0

# The options a --help text offers: those of its usage lines and those that begin a line,
# not the ones its prose mentions ("hotaru-tool build --utf8" in another command's text).
options_of() {
  awk '/^usage:/ { usage = 1 } usage && !/^usage:/ && !/^ +(\[|hotaru)/ { usage = 0 }
    usage { print } /^ +--[a-z]/ { sub(/^ +/, ""); sub(/  .*/, ""); print }' |
    grep -oE -- '--[a-z0-9]+(-[a-z0-9]+)*' | sort -u
}
man_options_of() { grep -oE '\\-\\-[a-z0-9]+(\\-[a-z0-9]+)*' "$1" | sed 's/\\-/-/g' | sort -u; }
# What the completion offers for the words given, the last one being completed.
completions() {
  local program=$1
  shift
  bash -c 'source /usr/share/bash-completion/bash_completion
    source "$1/completion/$2"
    shift 2
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    "$(complete -p "${COMP_WORDS[0]}" | sed "s/.*-F \([^ ]*\) .*/\1/")"
    printf "%s\n" "${COMPREPLY[@]}"' sh "$packaging" "$program" "$@" | sort -u
}
# Reports what the first list has and the second lacks.
lacks() {
  local missing
  missing=$(comm -23 <(echo "$2") <(echo "$3"))
  if [ -n "$missing" ]; then
    echo "check-help-pages: $1 lacks" $missing >&2
    status=1
  fi
}

engine=$("$build/hotaru" --help | options_of)
engine_man=$(man_options_of "$packaging/man/hotaru.6")
lacks "hotaru.6" "$engine" "$engine_man"
lacks "hotaru --help" "$engine_man" "$engine"
lacks "the completion of hotaru" "$engine" "$(completions hotaru hotaru --)"

tool=$build/hotaru-tool
commands=$("$tool" --help | sed -n '/^commands:/,$p' | awk 'NR > 1 && NF { print $1 }' | sort -u)
[ -n "$commands" ] || { echo "check-help-pages: hotaru-tool --help lists no command" >&2; exit 1; }
tool_man=$(man_options_of "$packaging/man/hotaru-tool.1")
man_commands=$(sed -n '/^\.SH COMMANDS/,/^\.SH /p' "$packaging/man/hotaru-tool.1" |
  sed -n '/^\.TP/{n;p}' | sed 's/^\.B[IR]* "\{0,1\}//' | awk '{ print $1 }' | sort -u)
lacks "hotaru-tool.1" "$commands" "$man_commands"
lacks "the completion of hotaru-tool" "$commands" "$(completions hotaru-tool hotaru-tool '')"
all_tool_options=--help$'\n'
for command in $commands; do
  options=$("$tool" "$command" --help | options_of | grep -vx -- --help || true)
  all_tool_options+=$options$'\n'
  lacks "hotaru-tool.1 ($command)" "$options" "$tool_man"
  lacks "the completion of hotaru-tool $command" "$options" \
    "$(completions hotaru-tool hotaru-tool "$command" --)"
done
lacks "hotaru-tool COMMAND --help" "$tool_man" "$(echo "$all_tool_options" | sort -u)"
[ $status -eq 0 ] && echo "check-help-pages: the manual pages and completions match --help"
exit $status
