#!/usr/bin/env bash
# Sets up a Debian 12 machine for Brixelo, builds it, then plays or tests.
#   scripts/bootstrap.sh play [game options]   build and start the game
#   scripts/bootstrap.sh test                  build and run the whole test suite, then again built as a
#                                              Release with clang (plus clang-tidy) and with the sanitizers;
#                                              a Release with GCC is built too
#   scripts/bootstrap.sh build                 only build
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-build}
shift || true

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev zlib1g-dev libsodium-dev libfmt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core fonts-unifont
  libpng-dev
  libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libsecret-1-dev
  clang-format clang-14 clang-tidy-14
  appstream desktop-file-utils
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Warnings are errors here (developers and CI); a plain cmake build leaves them warnings.
configure_build() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXELO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
}

install_missing

case "$mode" in
  build)
    configure_build "$root/build"
    ;;
  play)
    configure_build "$root/build"
    exec "$root/build/src/app/brixelo" "$@"
    ;;
  test)
    "$root/scripts/check-format.sh"
    configure_build "$root/build"
    ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"
    # A second compiler at full optimisation: its warnings and optimiser differ from GCC's.
    configure_build "$root/build-clang-release" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14
    ctest --test-dir "$root/build-clang-release" --output-on-failure --parallel "$jobs"
    "$root/scripts/check-tidy.sh" "$root/build-clang-release" "$jobs"
    # GCC's own optimiser at -O3 warns where neither of the builds above does (-Wrestrict, -Warray-bounds).
    configure_build "$root/build-gcc-release" -DCMAKE_BUILD_TYPE=Release
    configure_build "$root/build-sanitize" -DBRIXELO_SANITIZE=ON -DBRIXELO_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$jobs"
    ;;
  *)
    echo "usage: $0 play|test|build" >&2
    exit 2
    ;;
esac
