#!/usr/bin/env bash
# Builds the fuzz targets (in the sanitize build: Clang, ASan + UBSan), runs
# each once over its whole seed corpus, then fuzzes each for a bounded time
# from that corpus: FUZZ_SECONDS per target (default 60; 0 runs the seeds
# alone). New inputs and crash files go to a scratch directory, never into
# the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${FUZZ_SECONDS:-60}"
source scripts/setup.sh
cmake --preset sanitize $(zolv_fresh_if_other_generator build/sanitize) >/dev/null
cmake --build --preset fuzz
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
targets=(number_reader fixed_format whole_run cut_file input_files)
for target in "${targets[@]}"; do
  # Files as arguments: each runs once, and any failure fails the run.
  if ! out="$("$root/build/sanitize/fuzz/${target}_fuzz" "$root/fuzz/corpus/$target"/* 2>&1)"; then
    printf '%s\n' "$out"
    exit 1
  fi
  echo "-- ${target}_fuzz: $(grep -c '^Executed ' <<<"$out") seeds run"
done
[ "$seconds" -gt 0 ] || exit 0
for target in "${targets[@]}"; do
  echo "-- ${target}_fuzz for ${seconds}s"
  mkdir "$target"
  "$root/build/sanitize/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=1 "$target" "$root/fuzz/corpus/$target"
done
