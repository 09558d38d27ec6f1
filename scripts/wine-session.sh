# Sourced by the scripts that run the Windows build under wine (with $build the Windows build
# folder): an X display at 96 dpi for its windows (the number in KEZ_WINDOWS_DISPLAY, or the first
# free one), the wine prefix of that folder's own, and one wine server for the whole run. Each is
# ended when the script ends.
# With KEZ_WINE_DESKTOPS=N (default 1) there are N such desktops, so that N tests with windows
# can run at once without taking the keyboard from each other: desktop 1 is the prefix
# $build/wineprefix on the display above, desktop K is $build/wineprefix-K (a copy of the first)
# on a display of its own, named in that prefix's kez-display file (cmake/wine-run reads it).
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
wine=/usr/lib/wine/wine64
desktops=${KEZ_WINE_DESKTOPS:-1}
xvfbs=()

# Starts an X display at 96 dpi (number $1, or the first free one when empty) and prints the
# name it has.
start_display() {
  local log=$build/xvfb$2.log
  if [ -n "$1" ]; then
    Xvfb ":$1" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$log" 2>&1 &
    xvfbs+=($!)
    sleep 1
    kill -0 "${xvfbs[-1]}" || { cat "$log" >&2; return 1; }
    echo ":$1"
    return
  fi
  local pipe number
  pipe=$(mktemp -u)
  mkfifo "$pipe"
  Xvfb -displayfd 4 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 4>"$pipe" >"$log" 2>&1 &
  xvfbs+=($!)
  read -r number <"$pipe"
  rm -f "$pipe"
  kill -0 "${xvfbs[-1]}" || { cat "$log" >&2; return 1; }
  echo ":$number"
}
# The prefix of desktop $1.
desktop_prefix() {
  if [ "$1" -eq 1 ]; then echo "$build/wineprefix"; else echo "$build/wineprefix-$1"; fi
}
stop_all() {
  for ((d = 1; d <= desktops; d++)); do
    WINEPREFIX=$(desktop_prefix "$d") /usr/lib/wine/wineserver -k 2>/dev/null || true
  done
  for x in "${xvfbs[@]}"; do kill "$x" 2>/dev/null || true; done
}
trap stop_all EXIT

# The displays: started one after the other, since each takes the first free number. Xvfb is
# started in this shell (not a subshell), so that its process is kept for stop_all.
start_display "${KEZ_WINDOWS_DISPLAY:-}" "" >"$build/display-1"
export DISPLAY
DISPLAY=$(cat "$build/display-1")
for ((d = 2; d <= desktops; d++)); do
  start_display "" "-$d" >"$build/display-$d"
done

# The prefix: made once, without the Mono and Gecko installers (nothing here needs them), with
# wine's virtual desktop, so that windows shown by later tests behave as on a desktop even on a
# display without a window manager. The registry reaches the disk when the server ends; only
# then is the prefix ready. The further desktops' prefixes are copies of it.
if [ ! -f "$WINEPREFIX/kez-prefix-ready" ]; then
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i
  "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
  /usr/lib/wine/wineserver -w
  touch "$WINEPREFIX/kez-prefix-ready"
fi
for ((d = 2; d <= desktops; d++)); do
  copy=$(desktop_prefix "$d")
  if [ ! -f "$copy/kez-prefix-ready" ] || [ "$copy/kez-prefix-ready" -ot "$WINEPREFIX/kez-prefix-ready" ]; then
    rm -rf "$copy"
    cp -a "$WINEPREFIX" "$copy"
  fi
  cp "$build/display-$d" "$copy/kez-display"
done

# Each desktop: wine's own fonts (Tahoma for the message boxes, MS Sans Serif for the dialogs,
# Marlett for the caption buttons), in the Windows font folder as on Windows: Debian's wine 8
# looks for them in /usr/share/fonts, not where fonts-wine puts them, and without them every
# face falls back to Liberation Sans. Copied on every run, so a prefix made before stays right
# too. Then one wine server for the whole run, started detached, and wine's own services started
# once by a program with nothing to say: a server or service that the first test program started
# would hold on to that program's output pipe, and ctest waits for the pipe to close (up to a
# minute). The virtual desktop too: the first program that shows a window would otherwise start
# it, and it would hold that program's output pipe for as long as it stays.
for ((d = 1; d <= desktops; d++)); do
  (
    export WINEPREFIX DISPLAY
    WINEPREFIX=$(desktop_prefix "$d")
    DISPLAY=$(cat "$build/display-$d")
    cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1
    "$wine" explorer /desktop=Default,1024x768 </dev/null >/dev/null 2>&1 &
  )
done
sleep 2
