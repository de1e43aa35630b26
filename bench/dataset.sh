#!/usr/bin/env bash
# Builds the data set twice into a temporary folder: cold (empty cache) and warm (nothing
# changed). Prints both times; the last line is the result.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELMORA_DATASET_CACHE="$work/cache"
time_build() {
  local start end
  start=$(date +%s.%N)
  tools/dataset/build "$work/data" >&2
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
cold=$(time_build)
warm=$(time_build)
printf 'cold %.1f s, warm %.1f s\n' "$cold" "$warm"
