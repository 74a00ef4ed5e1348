#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those
# that are missing. 'apt-get update' runs once, and only when something is missing.
set -eu
packages=(
  cmake ninja-build g++ pkg-config git
  qt6-base-dev qt6-base-private-dev libpugixml-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev lld
  fonts-wine fonts-dejavu-core ccache python3
  libssl-dev python3-cryptography libxml2-utils xvfb xclip qt6-qpa-plugins
  libxlsxwriter-dev libzip-dev mdbtools mdbtools-dev
  poppler-utils python3-openpyxl python3-docx python3-html5lib
  xvfb xdotool x11-utils openbox libxcb1-dev
  smitools snmp python3-pysmi
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
