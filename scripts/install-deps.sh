#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# A no-op when everything is already there; needs root (or sudo) otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libepoxy-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libgbm1 xvfb xauth
  libpng-dev libstb-dev fonts-wqy-microhei fontconfig libfontconfig-dev
  libbullet-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
  else
    echo "install-deps: run as root or install sudo; missing: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
