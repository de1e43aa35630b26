#!/usr/bin/env bash
# scripts/bench pinyin-accuracy [TEXT REFERENCE]: the share of syllables equal to a reviewed
# reference reading, for the word-aware conversion, the per-character one and pinyin-pro, in
# one run. TEXT is UTF-8; REFERENCE's format is in bench/conversion/pinyin-accuracy.mjs. The
# default is the reviewed test text of bench/pinyin-accuracy (text.txt, over 20 000 characters of
# news, dialogue, instructions and stories); sample.txt there is a quick fixture. The last line
# gives the three shares.
set -euo pipefail
cd "$(dirname "$0")/.."
text="${1:-bench/pinyin-accuracy/text.txt}"
reference="${2:-bench/pinyin-accuracy/text-reference.txt}"
scripts/install-deps >&2
scripts/dataset out/data >&2
bench/conversion/npm-install.sh
VELMORA_BUILD_TARGET=bench_pinyin_accuracy scripts/build build/bench -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_DATA_DIR="$PWD/out/data" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench/bench/bench_pinyin_accuracy "$PWD/out/data" "$text" "$work/words.txt" "$work/chars.txt"
node bench/conversion/pinyin-accuracy.mjs "$text" "$reference" "$work/words.txt" "$work/chars.txt"
