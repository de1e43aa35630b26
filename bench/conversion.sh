#!/usr/bin/env bash
# Converts the same 1M-character Chinese text with ConvertToPinyin (both forms), with the
# word-aware ConvertToPinyinByWords and with pinyin-pro under Node in the same run; the last
# line is how many times pinyin-pro's characters per second each of them reaches.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps >&2
scripts/dataset out/data >&2

# The anchor: pinyin-pro, pinned by the lock file.
dir=bench/conversion
"$dir/npm-install.sh"

VELMORA_BUILD_TARGET=bench_conversion scripts/build build/bench -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_DATA_DIR="$PWD/out/data" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node "$dir/make-table.mjs" "$work/table.txt"
build/bench/bench/bench_conversion "$PWD/out/data" "$work/table.txt" "$work/text.txt" | tee "$work/cpp.txt"
node "$dir/pinyin-pro.mjs" "$work/text.txt" | tee "$work/node.txt"

full=$(sed -n 's/.*FullPinyin=\([0-9.]*\).*/\1/p' "$work/cpp.txt")
chars=$(sed -n 's/.*CharsWithPinyin=\([0-9.]*\).*/\1/p' "$work/cpp.txt")
words=$(sed -n 's/^ConvertToPinyinByWords cps=\([0-9.]*\).*/\1/p' "$work/cpp.txt")
wordsCpu=$(sed -n 's/^ConvertToPinyinByWords cps=.* cpu-cps=\([0-9.]*\).*/\1/p' "$work/cpp.txt")
anchor=$(sed -n 's/^pinyin-pro cps=\([0-9.e+]*\).*/\1/p' "$work/node.txt")
anchorCpu=$(sed -n 's/^pinyin-pro cps=.* cpu-cps=\([0-9.e+]*\).*/\1/p' "$work/node.txt")
awk -v f="$full" -v c="$chars" -v w="$words" -v a="$anchor" -v wc="$wordsCpu" -v ac="$anchorCpu" 'BEGIN {
  rf = f / a; rc = c / a; rw = w / a; r = rf < rc ? rf : rc
  printf "conversion: %.0fx pinyin-pro chars/s (FullPinyin %.0fx, CharsWithPinyin %.0fx; goal 100x); word-aware %.0fx, by processor time %.0fx (goal 20x)\n", r, rf, rc, rw, wc / ac
}'
