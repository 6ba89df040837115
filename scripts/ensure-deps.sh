#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing.
# As root it runs apt-get itself (update once, then install); otherwise it
# prints the line to run and fails.
set -u
pkgs=(cmake ninja-build g++ make pkg-config
      qt6-base-dev libzip-dev libpugixml-dev zlib1g-dev libjpeg62-turbo-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      clang clang-format clang-tidy
      fonts-croscore xvfb x11-utils
      # pngcheck: an independent reader in the PNG tests; libpng-dev: the PNG benchmark's reference
      pngcheck libpng-dev
      # unzip and xmllint check the written packages; Liberation is the system face the font tests draw
      unzip libxml2-utils fonts-liberation2
      # chromium: draws an exported e-book page headless for the screenshots
      chromium)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
    echo "apt-get failed for: ${missing[*]}" >&2; exit 1; }
else
  echo "Missing Debian packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
