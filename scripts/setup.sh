#!/usr/bin/env bash
# Installs the Debian packages the project needs. A second run finds them all
# present and returns at once. "setup.sh fuzz" adds clang with libFuzzer for
# the fuzz targets (./build.sh fuzz and campaign).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libboost-all-dev libarmadillo-dev libdlib-dev libjpeg-dev libmuparser-dev
  libcairo2-dev libpng-dev libgif-dev libtiff-dev libpango1.0-dev libfontconfig-dev fonts-liberation2 libcurl4-openssl-dev libssl-dev
  libopenblas-serial-dev liblapack-dev libgfortran-12-dev
  libpugixml-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libzip-dev libxml2-dev
  libwxgtk3.2-dev libgtk-3-dev xvfb xauth openbox poppler-utils desktop-file-utils
  clang-format locales
)
if [[ ${1:-} == fuzz || ${1:-} == campaign ]]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal point is a comma, for the tests of number output under
# such a locale (they are skipped where it is absent).
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "setup.sh: could not generate de_DE.UTF-8" >&2
fi
