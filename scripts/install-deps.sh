#!/usr/bin/env bash
# Installs the Debian 12 packages Tarvelo needs to build, play and test. Safe to run again.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config git python3
  libsdl2-dev libasound2-dev libepoxy-dev libgl1-mesa-dri libstb-dev libimgui-dev fonts-dejavu-core
  libbullet-dev libsqlite3-dev libcpp-httplib-dev libssl-dev zlib1g-dev nlohmann-json3-dev
  libtheora-dev libogg-dev libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libassimp-dev
)
# Authoring the models in data/models/ (never needed to build): blender python3-numpy.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "All packages present."
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: missing ${missing[*]}; installing them needs root:" \
         "run this script as root, or install sudo first." >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
