#!/bin/bash
# Starts a one-node Slurm cluster for the tests, everything of it in DIR:
# its own munged (key, socket), slurmctld and slurmd (node "localhost", two
# CPUs, partition "debug") on ports of their own, with DIR/slurm.conf.
# Prints the SLURM_CONF to export for sbatch and squeue. Exits 77 with the
# reason when the cluster cannot be had here (a missing program, not root,
# a daemon that will not start), 1 when the node does not take work; what it
# started is stopped again then.
#   tests/slurm/start.sh DIR        (tests/slurm/stop.sh DIR stops it)
set -u
dir="${1:?usage: start.sh DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
cant() { echo "slurm: $*" >&2; "$here/stop.sh" "$dir"; exit 77; }
fail() { echo "slurm: $*" >&2; for f in slurmctld.log slurmd.log munged.log; do
           [ -f "$dir/$f" ] && { echo "--- $f" >&2; tail -n 15 "$dir/$f" >&2; }; done
         "$here/stop.sh" "$dir"; exit 1; }

[ "$(id -u)" -eq 0 ] || cant "not root: slurmd must run as root"
for p in munged mungekey slurmctld slurmd sbatch sinfo; do
  command -v "$p" >/dev/null || PATH="$PATH:/usr/sbin" command -v "$p" >/dev/null ||
    cant "$p is not installed (apt-get install slurm-wlm munge)"
done
export PATH="$PATH:/usr/sbin"
mkdir -p "$dir/spool" "$dir/state" "$dir/munge"
chmod 700 "$dir" "$dir/munge"
# Ports of its own, so that a cluster of the machine's, if any, is left alone.
port=$((17000 + RANDOM % 2000))

mungekey --create --keyfile="$dir/munge/munge.key" --force 2>/dev/null ||
  cant "mungekey cannot make a key"
chmod 600 "$dir/munge/munge.key"
munged --key-file="$dir/munge/munge.key" --socket="$dir/munge/socket" \
  --pid-file="$dir/munge/munged.pid" --log-file="$dir/munged.log" \
  --seed-file="$dir/munge/seed" --force --num-threads=2 ||
  cant "munged does not start"

cat > "$dir/slurm.conf" <<CONF
ClusterName=zolvtest
SlurmctldHost=localhost
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge/socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
MailProg=/bin/true
NodeName=localhost CPUs=2 State=UNKNOWN
PartitionName=debug Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$dir/slurm.conf"

slurmctld -f "$SLURM_CONF" || cant "slurmctld does not start: $(tail -n 3 "$dir/slurmctld.log" 2>/dev/null)"
slurmd -f "$SLURM_CONF" -N localhost || cant "slurmd does not start: $(tail -n 3 "$dir/slurmd.log" 2>/dev/null)"
# Up when the node takes work.
for _ in $(seq 1 150); do
  state="$(sinfo -h -N -o %T 2>/dev/null | head -n 1)"
  [ "$state" = idle ] && { echo "$SLURM_CONF"; exit 0; }
  sleep 0.2
done
fail "the node is not idle after 30 s (state: ${state:-none})"
