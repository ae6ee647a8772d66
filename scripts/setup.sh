# Sourced by scripts/start, scripts/check and .ci/run: the Debian packages
# each of them needs, and the one way they are installed.
#
# zolv_install_missing PACKAGE... installs those of the packages that are not
# installed, after an apt-get update, as root directly or else through sudo;
# when all are there it does nothing and needs neither root nor the network.

# The program: the compiler, the build tools and the libraries it links
# (CLI11, nlohmann-json, pugixml, HDF5; the static link takes HDF5's libaec
# and zlib archives, which libhdf5-dev brings); OpenCASCADE for the zolv-step
# helper (its CMake files name TBB's library, which its packages do not
# bring); librsvg and cairo for the drawing's PDF; ccache, which lets a fresh
# clone reuse what was compiled before on the machine.
zolv_program_packages=(cmake ninja-build g++ ccache libcli11-dev nlohmann-json3-dev libpugixml-dev
  libhdf5-dev libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev libtbb-dev librsvg2-dev libcairo2-dev)
# Every test (and the benchmarks, built in the same build): GoogleTest, Google
# Benchmark, the SVG checks (xmllint, rsvg-convert), admesh for the STL's
# check, openEMS for the full-wave test, and Slurm with munge for the sweep's
# one-node cluster.
zolv_test_packages=("${zolv_program_packages[@]}" libgtest-dev libbenchmark-dev libxml2-utils
  librsvg2-bin admesh openems slurm-wlm munge)
# CI: Clang 14 with its sanitizer and libFuzzer runtimes, the format and tidy
# checks, and lintian for the Debian package.
zolv_ci_packages=("${zolv_test_packages[@]}" clang libclang-rt-14-dev clang-format clang-tidy
  lintian)

zolv_install_missing() {
  local p status missing=()
  for p in "$@"; do
    # One line per installed architecture; "installed" in any will do.
    status="$(dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null || true)"
    [[ $'\n'"$status"$'\n' == *$'\n'installed$'\n'* ]] || missing+=("$p")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "zolv: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      return 1
    fi
    as_root=(sudo)
  fi
  echo "zolv: installing ${missing[*]}" >&2
  # Recommends stay out: openems alone would bring a desktop's worth.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}

# Prints --fresh when the build folder $1 was configured with a generator
# other than the presets' Ninja (a build folder from before they moved to
# it), so that the configure step starts it anew rather than fail.
zolv_fresh_if_other_generator() {
  local cache="$1/CMakeCache.txt"
  if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo --fresh
  fi
}
