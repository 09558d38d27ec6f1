#!/usr/bin/env bash
# Makes the office's Windows setup program, kez-office-<version>-x64.msi, from a Windows build:
#   bash scripts/package-windows.sh [BUILD_DIR] [OUTPUT_DIR] [VERSION]
# BUILD_DIR is the Windows build (default build-windows/, made by scripts/test-windows.sh),
# OUTPUT_DIR where the MSI goes (default BUILD_DIR), VERSION the setup program's version
# (default the build's own; a lower one makes an older setup program to test upgrades with).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=$(realpath -m "${1:-build-windows}")
output=$(realpath -m "${2:-$build}")

setup=$build/packaging/windows/setup.txt
if [ ! -f "$setup" ]; then
  echo "package-windows: $build is not a configured Windows build (no $setup)" >&2
  exit 1
fi
setting() { sed -n "s/^$1=//p" "$setup"; }
version=${3:-$(setting version)}
programs=$(setting programs)
bin=$(setting bin)
if ! [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
  echo "package-windows: \"$version\" is no version of the form 1.2.3" >&2
  exit 1
fi

# The programs the build makes, without their debugging information as in the Debian package; the template is the office's sample data from the source, as the Linux install takes it.
stage=$build/packaging/windows/stage
rm -rf "$stage"
mkdir -p "$stage/programs" "$output"
have_jobs=no
have_todo=no
for program in $programs; do
  if [ ! -f "$bin/$program.exe" ]; then
    echo "package-windows: the Windows build makes $program.exe, but $bin/$program.exe is" \
      "missing: build it first (cmake --build $build)" >&2
    exit 1
  fi
  # Stripping stamps the program with the time given here: the time it was built, so that the
  # same build packaged twice holds the same bytes.
  SOURCE_DATE_EPOCH=$(stat -c %Y "$bin/$program.exe") \
    x86_64-w64-mingw32-strip --strip-debug -o "$stage/programs/$program.exe" "$bin/$program.exe"
  declare "have_$program=yes"
done
[ -n "$programs" ] || echo "package-windows: this Windows build makes no programs yet;" \
  "the setup program holds the template only" >&2

(cd "$source/office" && find . -type f ! -name CMakeLists.txt | sed 's|^\./||' | LC_ALL=C sort) |
  wixl-heat --prefix '' --directory-ref OfficeTemplate --component-group Template \
    --var var.TemplateDir >"$stage/template.wxs"

# wixl finds the files by names relative to the folder it runs in.
ln -s "$source/office" "$stage/template"
ln -s "$source/packaging/windows" "$stage/icons"
msi=$output/kez-office-$version-x64.msi
(cd "$stage" && wixl -a x64 -D Version="$version" -D SourceDir=programs -D TemplateDir=template \
  -D IconDir=icons -D Jobs=$have_jobs -D Todo=$have_todo \
  -o "$msi" "$source/packaging/windows/kez-office.wxs" template.wxs)

# What WiX says and wixl does not carry into the tables: a rebuilt setup program of the same
# version replaces the installed one as a newer one does, rather than standing beside it in Apps
# & Features; the programs are files with a version, as Windows Installer compares them; the
# registry value of the shared office folder is written only when one is named
# (without it each user works in their own); OFFICEFOLDER is passed on from the setup's dialogs
# to the part that installs; and the Start menu shortcuts point at the programs themselves, not
# at the installer's feature (an "advertised" shortcut, which wixl makes whatever it is told).
# (The upgrade's attributes are part of its table's key, so that table is changed whole: 513 is
# "the features move over" and "up to and including this version".)
msiinfo export "$msi" Upgrade | awk 'BEGIN { FS = OFS = "\t" }
  $7 ~ /^WIX_UPGRADE_DETECTED\r?$/ { $5 = 513 } { print }' >"$stage/Upgrade.idt"
tables=(
  -i "$stage/Upgrade.idt"
  -q "UPDATE Component SET Condition = 'OFFICEFOLDER' WHERE Component = 'SharedOfficeFolder'"
  -q "UPDATE Property SET Value = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;OFFICEFOLDER'
      WHERE Property = 'SecureCustomProperties'")
for program in $programs; do
  tables+=(-q "UPDATE Shortcut SET Target = '[#$program.exe]' WHERE Component_ = '${program}'")
  # The programs' own version, as their version resource has it (WiX reads it from the file).
  tables+=(-q "UPDATE File SET Version = '$(setting version).0' WHERE File = '$program.exe'")
done
msibuild "$msi" "${tables[@]}"
echo "$msi"
