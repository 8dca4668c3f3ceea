#!/usr/bin/env bash
# Sets up a fresh Debian machine for Quillo and builds it:
#   ./setup.sh play [OPTIONS]   install what is missing, build, start the game (options go to the game)
#   ./setup.sh test             install what is missing, build, run every test; then the same
#                               suite in a second, sanitizer build with the monkey and a short
#                               run of every fuzz target
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake make pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsimpleini-dev libcli11-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-crosextra-carlito fonts-texgyre
  xvfb xauth
  desktop-file-utils appstream
  clang-14 libclang-rt-14-dev
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$(nproc)"
}

# AddressSanitizer and UndefinedBehaviorSanitizer, every report fatal, and the fuzz targets.
build_sanitized() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DQUILLO_SANITIZE=ON -DQUILLO_FUZZ=ON
  cmake --build build-sanitize -j "$(nproc)"
}

case "${1:-}" in
  play)
    shift
    install_missing
    build
    exec ./build/quillo "$@"
    ;;
  test)
    install_missing
    build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    build_sanitized
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE levels  # the level checks prove levels, not memory
    ;;
  *)
    echo "usage: $0 play [OPTIONS] | $0 test" >&2
    exit 2
    ;;
esac
