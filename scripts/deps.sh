#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only the ones missing.
# Sourced by ./play, ./check and ./bench; safe to run again and again.
# `deps.sh fuzz` also installs what scripts/fuzz.sh needs: clang and its libFuzzer runtime.
set -euo pipefail

PAWSTORM_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum xvfb xauth jq clang-format
)
if [[ ${1:-} == fuzz ]]; then
  # libclang-rt-14-dev holds libclang_rt.fuzzer and the sanitizer runtimes for clang 14.
  PAWSTORM_PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for pkg in "${PAWSTORM_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}" >&2
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
