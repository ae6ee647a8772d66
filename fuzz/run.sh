#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time from its seed
# corpus. New inputs go to a scratch directory, never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
cmake --preset fuzz
cmake --build --preset fuzz
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in number_reader fixed_format whole_run; do
  echo "-- ${target}_fuzz for ${seconds}s"
  mkdir -p "$scratch/$target"
  (cd "$scratch" && "$OLDPWD/build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" \
    -max_len=4096 -print_final_stats=1 "$scratch/$target" "$OLDPWD/fuzz/corpus/$target")
done
