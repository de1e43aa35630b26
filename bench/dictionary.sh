#!/usr/bin/env bash
# Times look-ups in the offline dictionary of the data set against a linear scan of the same
# file in the same run; the last line gives the slowest look-up and the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps >&2
scripts/dataset out/data >&2
VELMORA_BUILD_TARGET=bench_dictionary scripts/build build/bench -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_DATA_DIR="$PWD/out/data" >&2
exec build/bench/bench/bench_dictionary "$PWD/out/data/dict/cedict.bin"
