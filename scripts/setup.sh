#!/usr/bin/env bash
# Installs the Debian packages the project needs. A second run finds them all
# present and returns at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libboost-all-dev libarmadillo-dev libdlib-dev libmuparser-dev
  libcairo2-dev libcurl4-openssl-dev
  libopenblas-serial-dev liblapack-dev
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
