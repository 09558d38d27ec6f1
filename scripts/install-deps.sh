#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, skipping those that
# are already there. Runs as root (or through sudo when it is available).
# With "windows", the Windows cross build and wine to test it instead: MinGW-w64 with posix threads
# and the 64-bit wine (the whole Windows build is 64-bit) with its preloader, which sets the
# program's memory out before the system's loader can take any of it, with GoogleTest's sources
# to build for it, and what makes and tries the setup program.
set -euo pipefail

if [ "${1:-}" = windows ]; then
  packages=(cmake g++-mingw-w64-x86-64-posix wine wine64 wine64-preloader googletest)
  # The setup program: wixl makes it, msitools reads and mends its tables; the programs started
  # from their installed copies show their windows on Xvfb, looked at with imagemagick.
  packages+=(wixl msitools binutils-mingw-w64-x86-64 xvfb imagemagick)
  # Wine's own fonts: Marlett draws the caption buttons of every window.
  packages+=(fonts-wine)
  # The tests run as a plain user, who is given the right to pass through the folders above the
  # source tree (setfacl) when the tree lies in a private one, such as root's home.
  packages+=(acl)
else
  packages=(build-essential cmake pkg-config qt6-base-dev qt6-multimedia-dev libfontconfig-dev
            gstreamer1.0-plugins-good fonts-dejavu-core fonts-liberation
            fonts-urw-base35 libgtest-dev libgmock-dev libbenchmark-dev)
  # The Debian package's dependencies are found by looking at its programs with "file".
  packages+=(file)
  # The sharing tests mount the office folder over sshfs from an SSH server on the loopback
  # address, and run desktops with clocks minutes apart.
  packages+=(openssh-server sshfs faketime)
  # The test suite counts the instructions of the to-do tick and sort under callgrind.
  packages+=(valgrind)
  # Property tests drive random sequences of a person's actions through the windows.
  packages+=(librapidcheck-dev)
  # The three-desktop acceptance run types into real windows on virtual displays.
  packages+=(xvfb xdotool)
  # The fuzz targets build with clang, with its fuzzer and sanitizer runtimes.
  packages+=(clang-14 libclang-rt-14-dev)
  # The VAT records' export is opened by a spreadsheet program, headless, as an office would.
  packages+=(libreoffice-calc-nogui)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
# The SSH server is for the tests, which start their own on the loopback address: the package
# must not start the machine's own service. Only its install needs the policy that says so.
if [[ " ${missing[*]} " == *" openssh-server "* && ! -e /usr/sbin/policy-rc.d ]]; then
  trap '"${as_root[@]}" rm -f /usr/sbin/policy-rc.d' EXIT
  printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee /usr/sbin/policy-rc.d >/dev/null
  "${as_root[@]}" chmod +x /usr/sbin/policy-rc.d
fi
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
