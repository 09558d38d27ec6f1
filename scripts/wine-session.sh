# Sourced by the scripts that run the Windows build under wine (with $build the Windows build
# folder): an X display at 96 dpi for its windows (the number in KEZ_WINDOWS_DISPLAY, or the first
# free one), the wine prefix of that folder's own (or the one KEZ_WINEPREFIX names), and one wine
# server for the whole run. Both are ended when the script ends (or by stop_all).
export WINEPREFIX=${KEZ_WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all
wine=/usr/lib/wine/wine64
# The size of wine's virtual desktop (KEZ_WINE_DESKTOP) and the scaling of its screen
# (KEZ_WINE_DPI, 96 is 100 %), set when the prefix is made; a prefix of another size or scaling
# is another prefix (KEZ_WINEPREFIX).
desktop_size=${KEZ_WINE_DESKTOP:-1024x768}
desktop_dpi=${KEZ_WINE_DPI:-96}
# The X display the windows are shown on, at 96 dpi, large enough for the desktop.
xvfb_screen=1280x1024x24
[ "${desktop_size%x*}" -le 1280 ] && [ "${desktop_size#*x}" -le 1024 ] || xvfb_screen=${desktop_size}x24
xvfb_log=$WINEPREFIX.xvfb.log
if [ -n "${KEZ_WINDOWS_DISPLAY:-}" ]; then
  Xvfb ":$KEZ_WINDOWS_DISPLAY" -screen 0 "$xvfb_screen" -dpi 96 -nolisten tcp >"$xvfb_log" 2>&1 &
  xvfb=$!
  export DISPLAY=":$KEZ_WINDOWS_DISPLAY"
  sleep 1
else
  display_pipe=$(mktemp -u)
  mkfifo "$display_pipe"
  Xvfb -displayfd 4 -screen 0 "$xvfb_screen" -dpi 96 -nolisten tcp 4>"$display_pipe" \
    >"$xvfb_log" 2>&1 &
  xvfb=$!
  read -r display_number <"$display_pipe"
  rm -f "$display_pipe"
  export DISPLAY=":$display_number"
fi
kill -0 "$xvfb" || { cat "$xvfb_log"; exit 1; }
stop_all() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap stop_all EXIT

# The prefix: made once, without the Mono and Gecko installers (nothing here needs them), with
# wine's virtual desktop, so that windows shown by later tests behave as on a desktop even on a
# display without a window manager. The registry reaches the disk when the server ends; only
# then is the prefix ready.
if [ ! -f "$WINEPREFIX/kez-prefix-ready" ]; then
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i
  "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop_size" /f \
    >/dev/null
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$desktop_dpi" /f \
    >/dev/null
  /usr/lib/wine/wineserver -w
  touch "$WINEPREFIX/kez-prefix-ready"
fi
# Wine's own fonts (Tahoma for the message boxes, MS Sans Serif for the dialogs, Marlett for the
# caption buttons), in the Windows font folder as on Windows: Debian's wine 8 looks for them in
# /usr/share/fonts, not where fonts-wine puts them, and without them every face falls back to
# Liberation Sans. Copied on every run, so a prefix made before stays right too.
cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# One wine server for the whole run, started detached, and wine's own services started once by
# a program with nothing to say: a server or service that the first test program started would
# hold on to that program's output pipe, and ctest waits for the pipe to close (up to a minute).
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
# The virtual desktop too: the first program that shows a window would otherwise start it, and
# it would hold that program's output pipe for as long as it stays.
"$wine" explorer /desktop=Default,"$desktop_size" </dev/null >/dev/null 2>&1 &
sleep 2
