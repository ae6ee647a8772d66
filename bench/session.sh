#!/usr/bin/env bash
# Times the long run as a whole process: wall time and peak memory of the
# release zolv on the answer file of the benchmarks' long run, beside `cat`
# of the same output bytes (the floor) and a C++ hello-world (the memory
# floor). Each figure is the median of RUNS runs (default 11), the three
# programs taking turns, and the time ratio is also the median of the ratios
# of each pair.
#
#   bash bench/session.sh [path/to/zolv]
#
# Without a path it builds build/release/zolv with the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${RUNS:-11}

if [ ! -x /usr/bin/time ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends time
fi

if [ $# -ge 1 ]; then
  exe=$(realpath "$1")
else
  [ -f build/release/CMakeCache.txt ] || cmake --preset release
  cmake --build --preset release --target zolv
  exe=$root/build/release/zolv
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The same bytes as long_run_answers() in bench/long_run.cc: S in
# ten-thousandths, so that integer arithmetic gives the same text.
s_text() { printf '%d.%04d\n' $(($1 / 10000)) $(($1 % 10000)); }
further_s() { echo $((500 + $1 * 11500 / 999)); }
{
  printf '10\n30\n20\n10\n3\n'
  for ((i = 0; i < 1000; i++)); do
    printf 'Y\n'
    s_text "$(further_s "$i")"
  done
  for ((k = 0; k < 100; k++)); do
    printf 'A\n'
    s_text "$(further_s $((10 * (k + 1) - 1)))"
    for ((j = 0; j < 10; j++)); do
      printf '%d\n%d\n' $((10 + 2 * j)) $((5 + 2 * j))
      if ((j < 9)); then printf 'Y\n'; else printf 'N\n'; fi
    done
  done
  printf 'N\n'
} > answers.txt

cat > hello.cc <<'EOF'
#include <iostream>
int main() { std::cout << "Hello, world!\n"; }
EOF
g++ -O2 -o hello hello.cc

# Checks that the answers stayed in step with the questions.
"$exe" < answers.txt > console.txt
for bad in "NOT BEEN DESIGNED" "CANNOT FIND A SOLUTION"; do
  if grep -q "$bad" console.txt; then
    echo "session.sh: the run printed \"$bad\"; the answers are out of step" >&2
    exit 1
  fi
done
cp console.txt console.ref
cp SYNTZLV.TXT syntzlv.ref
cp ANALZLV.TXT analzlv.ref

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Runs "$@" twice with stdin $2 and stdout $3: timed by the shell to the
# microsecond, then under /usr/bin/time -v. Adds the figures to those of $1.
declare -A walls elapsed rss
run_once() {
  local name=$1 in=$2 out=$3
  shift 3
  local t0=$EPOCHREALTIME
  "$@" < "$in" > "$out"
  local t1=$EPOCHREALTIME
  walls[$name]+="$((${t1/./} - ${t0/./})) "
  /usr/bin/time -v -o time.txt "$@" < "$in" > "$out"
  elapsed[$name]+="$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s}' time.txt) "
  rss[$name]+="$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt) "
}

# Interleaved, so that a change in the machine's load hits all three alike.
for ((r = 0; r < runs; r++)); do
  run_once zolv answers.txt console.txt "$exe"
  run_once cat /dev/null floor.txt cat console.ref syntzlv.ref analzlv.ref
  run_once hello /dev/null hello.txt ./hello
done
if ! cmp -s console.txt console.ref || ! cmp -s SYNTZLV.TXT syntzlv.ref || ! cmp -s ANALZLV.TXT analzlv.ref; then
  echo "session.sh: the output changed between runs" >&2
  exit 1
fi
for name in zolv cat hello; do
  read -r "${name}_us" < <(tr ' ' '\n' <<< "${walls[$name]}" | grep . | median)
  read -r "${name}_el" < <(tr ' ' '\n' <<< "${elapsed[$name]}" | grep . | median)
  read -r "${name}_kb" < <(tr ' ' '\n' <<< "${rss[$name]}" | grep . | median)
done

bytes=$(($(wc -c < console.ref) + $(wc -c < syntzlv.ref) + $(wc -c < analzlv.ref)))
echo "long run: $(wc -l < answers.txt) answer lines, $bytes output bytes (console and both reports); medians of $runs runs"
printf '%-12s %12s %16s %14s\n' "" "wall (ms)" "time -v elapsed" "peak RSS (KiB)"
for name in zolv cat hello; do
  us=${name}_us el=${name}_el kb=${name}_kb
  printf '%-12s %12.2f %16s %14s\n' "$name" "$(echo "${!us}" | awk '{print $1 / 1000}')" "${!el}" "${!kb}"
done
read -r -a zw <<< "${walls[zolv]}"
read -r -a cw <<< "${walls[cat]}"
paired=$(for ((r = 0; r < runs; r++)); do awk -v z="${zw[r]}" -v c="${cw[r]}" 'BEGIN {print z / c}'; done | median)
awk -v z="$zolv_us" -v c="$cat_us" -v p="$paired" -v zk="$zolv_kb" -v hk="$hello_kb" 'BEGIN {
  printf "zolv / cat wall time: %.2f (medians), %.2f (median of the paired ratios); target: within 2.5\n", z / c, p
  printf "zolv peak RSS above hello-world: %.2f MiB (target: within 1)\n", (zk - hk) / 1024
}'
