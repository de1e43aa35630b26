#!/usr/bin/env bash
# Installs the benchmarks' pinned pinyin-pro (bench/conversion) when its lock file changed.
set -euo pipefail
dir="$(cd "$(dirname "$0")" && pwd)"
if [ ! -e "$dir/node_modules/.installed-lock" ] || ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock"; then
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) >&2
  cp "$dir/package-lock.json" "$dir/node_modules/.installed-lock"
fi
