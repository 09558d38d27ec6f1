#!/usr/bin/env bash
# The Windows setup program, tried under wine the way an administrator rolls it out:
#   bash scripts/test-windows-package.sh [BUILD_DIR]      (default build-windows/)
# Makes the setup program of the build's version and an older one from the same build, then in a
# wine prefix of its own: a silent install of the older one naming a shared office folder, a
# silent upgrade to the current one without naming it, an attempt to go back to the older one,
# a silent uninstall, and a plain install in which each program is started from its installed
# copy and then uninstalled again. Every step is judged by what it left on the disk and in the
# registry, never by msiexec's exit code alone. Each msiexec's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/windows-package-checks.sh
source scripts/windows-package-checks.sh

build=$(realpath -m "${1:-build-windows}")
work=$build/packaging/windows/test
setup=$build/packaging/windows/setup.txt
[ -f "$setup" ] || fail "$build is not a configured Windows build (no $setup)"
version=$(sed -n 's/^version=//p' "$setup")
programs=$(sed -n 's/^programs=//p' "$setup")
older=$(older_version "$version")
mkdir -p "$work"

bash scripts/package-windows.sh "$build" "$work" "$older" >/dev/null
bash scripts/package-windows.sh "$build" "$work" >/dev/null
# shellcheck disable=SC2034 # the checks compare the installed programs with these
stage=$build/packaging/windows/stage
start_prefix "$work/wineprefix"
trap stop_prefix EXIT

shared='\\server\kez office'
echo "setup program: $work/kez-office-$older-x64.msi, then kez-office-$version-x64.msi"

msiexec_timed "install $older, OFFICEFOLDER=$shared" \
  /i "kez-office-$older-x64.msi" /qn "OFFICEFOLDER=$shared" || fail "the install failed"
check_installed "$older" "$shared"
make_user_data

msiexec_timed "upgrade to $version" /i "kez-office-$version-x64.msi" /qn ||
  fail "the upgrade failed"
check_installed "$version" "$shared"
check_user_data

# Going back is refused: the newer one stays as it was.
if msiexec_timed "older over newer (refused)" /i "kez-office-$older-x64.msi" /qn; then
  fail "the older setup program said it installed over the newer one"
fi
check_installed "$version" "$shared"

msiexec_timed "uninstall $version" /x "kez-office-$version-x64.msi" /qn ||
  fail "the uninstall failed"
check_removed
check_user_data

msiexec_timed "install $version" /i "kez-office-$version-x64.msi" /qn ||
  fail "the install failed"
check_installed "$version" ""
for program in $programs; do
  check_program_starts "$program"
done
# With KEZ_SETUP_PICTURES naming a folder, what a person sees after the install is kept there.
[ -z "${KEZ_SETUP_PICTURES:-}" ] || [ -z "$programs" ] ||
  take_installed_pictures "$(realpath -m "$KEZ_SETUP_PICTURES")"
[ -z "$programs" ] || remember_office_folder
# The programs remember the office folder they made among the user's settings: that is theirs to
# change; the uninstall must leave it as they left it.
[ -z "$programs" ] || user_data_list >"$work/user-data.sha256"
msiexec_timed "uninstall $version" /x "kez-office-$version-x64.msi" /qn ||
  fail "the uninstall failed"
check_removed
check_user_data
[ -z "$programs" ] || check_office_folder_kept
echo "setup program: installed, upgraded, refused going back and uninstalled as expected" \
  "(programs: ${programs:-none yet})"
