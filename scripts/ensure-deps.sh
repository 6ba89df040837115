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
      chromium
      # epubcheck (with its Java runtime): the EPUB validator the export tests run, offline
      epubcheck
      # xdotool drives the real window under Xvfb; locales gives the decimal-comma locale the number tests run under
      xdotool imagemagick locales
      # xclip puts text and pictures on the X clipboard and reads it back, as another program would
      xclip)
# The tests read and print numbers under a locale whose decimal point is a
# comma; it must exist, or those tests would pass for the wrong reason.
ensure_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  if [ "$(id -u)" -eq 0 ] && command -v locale-gen >/dev/null; then
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null || { echo "locale-gen failed for de_DE.UTF-8" >&2; return 1; }
  else
    echo "Missing locale de_DE.UTF-8. Run as root: echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen && locale-gen" >&2
    return 1
  fi
}
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { ensure_locale; exit $?; }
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
ensure_locale
