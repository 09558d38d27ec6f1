# shellcheck shell=bash disable=SC2154
# What scripts/test-windows-package.sh checks after each step, read from the wine prefix's disk
# and registry. Sourced; expects $work (the test's folder), $setup (the build's setup.txt),
# $stage (the staged programs), $programs and the prefix started by start_prefix.

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
install_dir_name='C:\Program Files\Kez Office'
office_template=$PWD/office
icons=$PWD/packaging/windows

fail() {
  echo "setup program test: $*" >&2
  exit 1
}

# The version just below VERSION, for the older setup program an upgrade starts from.
older_version() {
  local major minor patch
  IFS=. read -r major minor patch <<<"$1"
  if [ "$patch" -gt 0 ]; then echo "$major.$minor.$((patch - 1))"
  elif [ "$minor" -gt 0 ]; then echo "$major.$((minor - 1)).0"
  elif [ "$major" -gt 0 ]; then echo "$((major - 1)).9.0"
  else fail "no version is older than $1"
  fi
}

program_title() {
  case $1 in
    jobs) echo "Kez Job Manager" ;;
    todo) echo "Kez To-do" ;;
    *) fail "no Start menu entry is known for $1" ;;
  esac
}

# A wine path (C:\...) as a path of this machine inside the prefix.
unix_path() {
  local path=${1//\\//}
  echo "$WINEPREFIX/drive_c/${path#C:/}"
}

# A fresh prefix for every run, copied from one made once: nothing a failed run left installed
# can hide or fake the next run's results. The user's folders are made real folders inside the
# prefix (wine links Documents and the rest to the home folder of this machine's user).
start_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
  local clean=$1-clean
  if [ ! -f "$clean/kez-prefix-ready" ]; then
    WINEPREFIX=$clean "$wineserver" -k 2>/dev/null || true
    rm -rf "$clean"
    WINEPREFIX=$clean "$wine" wineboot -i >/dev/null 2>&1
    WINEPREFIX=$clean "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
      >/dev/null
    WINEPREFIX=$clean "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default \
      /d 1024x768 /f >/dev/null
    WINEPREFIX=$clean "$wineserver" -w
    local link
    for link in "$clean"/drive_c/users/*/*; do
      if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
    done
    touch "$clean/kez-prefix-ready"
  fi
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  cp -a "$clean" "$WINEPREFIX"
  "$wineserver" -p </dev/null >/dev/null 2>&1
  mkdir -p "$work/logs"
}

stop_prefix() {
  [ -z "${display_pid:-}" ] || kill "$display_pid" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
}

user_dir() {
  echo "$WINEPREFIX/drive_c/users/${USER:-$(id -un)}"
}

# msiexec with a verbose log, timed; prints its exit code and returns it.
step=0
msiexec_timed() {
  local label=$1 started code
  shift
  step=$((step + 1))
  last_log=$work/logs/$step.log
  started=$(date +%s.%N)
  code=0
  (cd "$work" && "$wine" msiexec "$@" /l*v "logs\\$step.log" </dev/null >/dev/null 2>&1) || code=$?
  # The label through the environment: awk would read the backslashes of "\\server" as escapes.
  label=$label awk -v started="$started" -v ended="$(date +%s.%N)" -v code="$code" \
    'BEGIN { printf "setup program: %-45s %5.2f s (msiexec exit code %d)\n", ENVIRON["label"],
             ended - started, code }'
  return "$code"
}

# The value NAME of the registry key KEY, or nothing when it is not there.
registry_value() {
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { sub(/^[ ]*[^ ]+[ ]+REG_[A-Z_]+[ ]+/, ""); print }' || true
}

registry_key_exists() {
  "$wine" reg query "$1" >/dev/null 2>&1
}

# Apps & Features' entries named Kez Office, one line each: key, version, publisher, uninstaller.
uninstall_entries() {
  "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | awk '
      function value(line) { sub(/^[ ]*[^ ]+[ ]+REG_[A-Z_]+[ ]*/, "", line); return line }
      function flush() { if (name == "Kez Office") print key "|" version "|" publisher "|" remove }
      /^HKEY_/ { flush(); key = $0; name = version = publisher = remove = "" }
      $1 == "DisplayName" { name = value($0) }
      $1 == "DisplayVersion" { version = value($0) }
      $1 == "Publisher" { publisher = value($0) }
      $1 == "UninstallString" { remove = value($0) }
      END { flush() }' || true
}

# Where this install put the Start menu's programs, as its log says.
start_menu() {
  local folder
  folder=$(tr -d '\r' <"$last_log" | sed -n 's/^Property(S): ProgramMenuFolder = //p' | tail -1)
  [ -n "$folder" ] || fail "the log $last_log does not say where the Start menu is"
  unix_path "${folder%\\}"
}

expected_files() {
  local program
  for program in $programs; do echo "$program.exe"; done
  (cd "$office_template" && find . -type f ! -name CMakeLists.txt | sed 's|^\./|template/|')
}

check_files() {
  local root=$1 file source
  [ -d "$root" ] || fail "nothing was installed in $root"
  if ! diff <(expected_files | LC_ALL=C sort) <(cd "$root" && find . -type f | sed 's|^\./||' |
    LC_ALL=C sort) >"$work/files.diff"; then
    fail "the installed files are not the ones expected (< expected, > installed):
$(cat "$work/files.diff")"
  fi
  while IFS= read -r file; do
    source=$stage/programs/$file
    [[ $file == template/* ]] && source=$office_template/${file#template/}
    cmp -s "$source" "$root/$file" || fail "$root/$file is not the file packaged"
  done < <(expected_files)
}

# The bytes of a file as one line of hexadecimal digits.
hex() {
  od -An -v -tx1 "$@" | tr -d ' \n'
}

# The installed PROGRAM carries its version resource (maker, product, description, the build's
# version) and its icon: the smallest picture of its .ico is found among its resources.
check_program_resources() {
  local program=$1 exe version entry size offset
  exe=$(unix_path "$install_dir_name")/$program.exe
  version=$(sed -n 's/^version=//p' "$setup")
  entry=$(strings -a -el "$exe" | awk '
    previous == "CompanyName" { company = $0 } previous == "ProductName" { product = $0 }
    previous == "FileDescription" { title = $0 } previous == "FileVersion" { version = $0 }
    { previous = $0 } END { print company "|" product "|" title "|" version }')
  [ "$entry" = "Kez Systems LTD|Kez Office|$(program_title "$program")|$version" ] ||
    fail "$program.exe's version resource says \"$entry\""
  # The .ico's first directory entry: its picture's size and where it starts.
  size=$(od -An -tu4 -j 14 -N 4 "$icons/kez-$program.ico" | tr -d ' ')
  offset=$(od -An -tu4 -j 18 -N 4 "$icons/kez-$program.ico" | tr -d ' ')
  hex "$exe" | grep -qF "$(hex -j "$offset" -N "$size" "$icons/kez-$program.ico")" ||
    fail "$program.exe does not carry its icon"
}

check_shortcuts() {
  local menu program lnk icon
  menu=$(start_menu)
  for program in $programs; do
    lnk="$menu/$(program_title "$program").lnk"
    [ -f "$lnk" ] || fail "no Start menu entry $lnk"
    grep -aqF "$install_dir_name\\$program.exe" "$lnk" ||
      fail "$lnk does not start $install_dir_name\\$program.exe"
    # The shortcut keeps the icon's path in UTF-16.
    icon=$(strings -a -el "$lnk" | grep -o 'C:\\windows\\Installer\\{[^}]*}\\kez_'"$program"'\.ico' |
      head -1 || true)
    [ -n "$icon" ] || fail "$lnk names no icon of its own"
    cmp -s "$icons/kez-$program.ico" "$(unix_path "$icon")" ||
      fail "the icon of $lnk is not the program's icon"
  done
  local found
  found=$(find "$menu" -maxdepth 1 -name 'Kez *.lnk' | wc -l)
  [ "$found" -eq "$(wc -w <<<"$programs")" ] ||
    fail "$found Kez entries in the Start menu, not one for each of: ${programs:-no programs}"
}

check_uninstall_entry() {
  local version=$1 entries count key shown publisher remove
  entries=$(uninstall_entries)
  count=$(grep -c . <<<"$entries" || true)
  [ "$count" -eq 1 ] || fail "$count entries of Kez Office in Apps & Features, not one:
$entries"
  IFS='|' read -r key shown publisher remove <<<"$entries"
  [ "$shown" = "$version" ] || fail "Apps & Features shows version $shown, not $version"
  [ "$publisher" = "Kez Systems LTD" ] || fail "Apps & Features names \"$publisher\" as publisher"
  [ "$remove" = "MsiExec.exe /X${key##*\\}" ] ||
    fail "the uninstaller \"$remove\" is not this installation's ($key)"
}

# VERSION installed, and the shared office folder in the registry: OFFICE_FOLDER, or none when
# it is empty.
check_installed() {
  local version=$1 office_folder=$2 value program
  check_files "$(unix_path "$install_dir_name")"
  for program in $programs; do check_program_resources "$program"; done
  check_shortcuts
  check_uninstall_entry "$version"
  value=$(registry_value 'HKLM\Software\Kez Office' OfficeFolder)
  [ "$value" = "$office_folder" ] ||
    fail "the registry's OfficeFolder is \"$value\", not \"$office_folder\""
  echo "setup program: version $version installed as expected${office_folder:+, OfficeFolder $office_folder}"
}

check_removed() {
  local root menu
  root=$(unix_path "$install_dir_name")
  [ ! -e "$root" ] || fail "the uninstall left $root: $(cd "$root" && find . | head)"
  menu=$(start_menu)
  [ -z "$(find "$menu" -maxdepth 1 -name 'Kez *.lnk')" ] ||
    fail "the uninstall left Start menu entries in $menu"
  [ -z "$(uninstall_entries)" ] || fail "the uninstall left Apps & Features entries"
  ! registry_key_exists 'HKLM\Software\Kez Office' ||
    fail "the uninstall left the registry key HKLM\\Software\\Kez Office"
  echo "setup program: uninstalled, nothing of it left"
}

# What the installer must never touch: an office folder in use (here one on this PC) and a
# user's settings of the programs.
user_data_list() {
  (cd "$(user_dir)" && find "AppData/Roaming/kez-office" "$WINEPREFIX/drive_c/Kez office" \
    -type f -exec sha256sum {} + | LC_ALL=C sort)
}

make_user_data() {
  local office=$WINEPREFIX/drive_c/Kez\ office settings
  settings=$(user_dir)/AppData/Roaming/kez-office
  mkdir -p "$settings"
  cp -r "$office_template" "$office"
  rm -f "$office/CMakeLists.txt"
  printf 'Carrage: 20\r\n' >>"$office/data/inv0042.job"
  printf 'C:\\Kez office\r\n' >"$settings/office-folders.txt"
  user_data_list >"$work/user-data.sha256"
}

check_user_data() {
  diff "$work/user-data.sha256" <(user_data_list) >/dev/null ||
    fail "the office's data or a user's settings changed: $(diff "$work/user-data.sha256" \
      <(user_data_list))"
}

# ---- the installed programs, started as the Start menu starts them ------------------------------

# A display for the programs' windows: the one given in KEZ_TEST_DISPLAY, else a free one.
ensure_display() {
  [ -z "${display_ready:-}" ] || return 0
  if [ -n "${KEZ_TEST_DISPLAY:-}" ]; then
    export DISPLAY=$KEZ_TEST_DISPLAY
  else
    local number=$work/display
    rm -f "$number"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    display_pid=$!
    local tries=0
    until [ -s "$number" ] || [ $tries -ge 50 ]; do sleep 0.1; tries=$((tries + 1)); done
    [ -s "$number" ] || fail "Xvfb did not start"
    DISPLAY=:$(cat "$number")
    export DISPLAY
  fi
  display_ready=1
}

office_folder() {
  echo "$(user_dir)/Documents/Kez Office"
}

office_folder_is_whole() {
  local file
  while IFS= read -r file; do
    [ -f "$(office_folder)/$file" ] || return 1
  done < <(cd "$office_template" && find . -type f ! -name CMakeLists.txt)
}

# PROGRAM started in the background from its installed copy, as the Start menu starts it, its
# output into LOG.
start_installed() {
  (cd "$(unix_path "$install_dir_name")" &&
    exec env -u KEZ_OFFICE_FOLDER "$wine" "$install_dir_name\\$1.exe" </dev/null >"$2" 2>&1) &
}

# PROGRAM started from its installed copy, with nothing in the user's Documents: it makes the
# user's office folder from the installed template and shows its window (seen on the screen as
# more than the bare desktop's few colours). The screen is kept in screens/PROGRAM.png.
check_program_starts() {
  local program=$1 pid colours=0 tries=0 shot=$work/screens/$1.png
  ensure_display
  mkdir -p "$work/screens"
  start_installed "$program" "$work/logs/$program.txt"
  pid=$!
  while [ $tries -lt 60 ]; do
    sleep 1
    tries=$((tries + 1))
    kill -0 "$pid" 2>/dev/null || fail "the installed $program.exe ended at start:
$(tail -5 "$work/logs/$program.txt")"
    office_folder_is_whole || continue
    import -window root "$shot" 2>/dev/null || continue
    colours=$(identify -format %k "$shot")
    [ "$colours" -lt 32 ] || break
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  office_folder_is_whole ||
    fail "the installed $program.exe made no whole office folder in $(office_folder)"
  [ "$colours" -ge 32 ] || fail "the installed $program.exe showed no window (see $shot)"
  echo "setup program: the installed $program.exe made $(office_folder) and showed its window" \
    "($colours colours on the screen, $shot)"
}

remember_office_folder() {
  (cd "$(office_folder)" && find . -type f -exec sha256sum {} + | LC_ALL=C sort) \
    >"$work/office-folder.sha256"
}

check_office_folder_kept() {
  diff "$work/office-folder.sha256" <(cd "$(office_folder)" &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort) >/dev/null ||
    fail "the uninstall changed the user's office folder $(office_folder)"
  echo "setup program: the user's office folder is whole after the uninstall"
}

# ---- pictures of the installed programs, for docs/windows.md -------------------------------------

# What a person sees after the install, kept in FOLDER: the to-do program started from its
# installed copy (installed-todo.png), the Start menu's entries (installed-start-menu.png; wine's
# task bar, with its Start button, shows once a program has an icon in the notification area) and
# the job manager started by its entry there (installed-jobs.png). The programs are ended with the
# prefix's server, which is started again for the steps that follow.
take_installed_pictures() {
  local folder=$1 todo
  ensure_display
  mkdir -p "$folder"
  start_installed todo "$work/logs/todo-pictures.txt"
  todo=$!
  sleep 8
  import -window root "$folder/installed-todo.png"
  # The Start button, then "Programs" opens the entries; the first is the job manager.
  xdotool mousemove 25 757 sleep 0.3 click 1 sleep 1.5 mousemove 40 696 sleep 1.5
  import -window root "$folder/installed-start-menu.png"
  xdotool mousemove 155 696 sleep 0.3 click 1
  sleep 10
  import -window root "$folder/installed-jobs.png"
  "$wineserver" -k 2>/dev/null || true
  wait "$todo" 2>/dev/null || true
  "$wineserver" -p </dev/null >/dev/null 2>&1
  echo "setup program: pictures of the installed programs in $folder"
}
