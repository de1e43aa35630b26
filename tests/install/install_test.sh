#!/usr/bin/env bash
# scripts/install and --uninstall against a small program folder in a temporary home.
set -euo pipefail
repo="$1"
work="$(mktemp -d)"
trap 'rm -rf -- "$work"' EXIT
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$work/program/data"
printf '#!/bin/sh\necho started "$@"\n' > "$work/program/velmora"
chmod 755 "$work/program/velmora"
echo table > "$work/program/data/table.txt"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$repo/scripts/install" "$work/program" >/dev/null
share="$HOME/.local/share"
[ -f "$share/velmora/data/table.txt" ] || fail "program folder not copied"
[ "$("$HOME/.local/bin/velmora" a b)" = "started a b" ] || fail "launcher does not start the program"
entry="$share/applications/velmora.desktop"
grep -q "^Exec=$HOME/.local/bin/velmora$" "$entry" || fail "menu entry does not name the launcher"
grep -q '^Categories=Education;Languages;$' "$entry" || fail "categories"
grep -q '^Name\[zh_CN\]=' "$entry" || fail "no Chinese name"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "entry invalid"; fi
[ -f "$share/icons/hicolor/scalable/apps/velmora.svg" ] || fail "no icon"

# A reinstall keeps the learner's settings and drops files the new folder no longer has.
echo "[language]" > "$share/velmora/option.ini"
touch "$share/velmora/stale.txt"
"$repo/scripts/install" "$work/program" >/dev/null
[ "$(cat "$share/velmora/option.ini")" = "[language]" ] || fail "option.ini not kept"
[ ! -e "$share/velmora/stale.txt" ] || fail "old files left"

"$repo/scripts/install" --uninstall >/dev/null
for path in "$share/velmora" "$HOME/.local/bin/velmora" "$entry" "$share/icons/hicolor/scalable/apps/velmora.svg"; do
  [ ! -e "$path" ] || fail "$path left after --uninstall"
done
# A folder without the program is refused.
if "$repo/scripts/install" "$work/nothing" 2>/dev/null; then fail "installed from an empty folder"; fi
echo "install test passed"
