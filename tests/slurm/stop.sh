#!/bin/bash
# Stops what tests/slurm/start.sh DIR started, by the process ids it wrote:
# slurmd, slurmctld, munged; each is waited for (SIGKILL after 10 s).
set -u
dir="${1:?usage: stop.sh DIR}"
for pidfile in "$dir/slurmd.pid" "$dir/slurmctld.pid" "$dir/munge/munged.pid"; do
  [ -f "$pidfile" ] || continue
  pid="$(cat "$pidfile")"
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null || continue
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  rm -f "$pidfile"
done
exit 0
