#!/usr/bin/env bash
# Installs the Debian packages Tidewater needs to build, test and play. Safe to run twice:
# it installs only what is missing. Sourced by run.sh and test.sh.
set -euo pipefail

TW_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  nlohmann-json3-dev libfmt-dev libbullet-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core
  xvfb xauth xdotool
)
# The sanitizer pass (tools/sanitize.sh): clang 14 with its sanitizer and libFuzzer runtimes.
TW_SANITIZER_PACKAGES=(clang libclang-rt-14-dev)

# `tw_missing_packages [sanitizer]`: the packages not installed yet.
tw_missing_packages() {
  local missing=() wanted=("${TW_PACKAGES[@]}")
  [ "${1:-}" = sanitizer ] && wanted+=("${TW_SANITIZER_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

# `tw_install_deps [sanitizer]`: installs what is missing (as root) or says how.
tw_install_deps() {
  local missing
  missing=$(tw_missing_packages "${1:-}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    echo "Missing packages: $missing" >&2
    echo "Install them with: sudo apt-get install -y $missing" >&2
    return 1
  fi
}
