# Sourced with the build folder as argument: sets up the build's Wine prefix and display.
# With QUIB_DPI set to another scale than 96, a prefix made at that scale (LogPixels) and
# a display of its own, so that its tests run beside those at 96.
quib_build=$1
quib_dpi=${QUIB_DPI:-96}
if [ "$quib_dpi" = 96 ]; then
  quib_scale=
else
  quib_scale="-$quib_dpi"
fi
export WINEPREFIX="$quib_build/wineprefix$quib_scale"
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompts: neither is needed. No menu builder either: it would
# copy shortcuts the tests make into the host's desktop menus and outlive the tests.
# A test adds its own in QUIB_DLL_OVERRIDES.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d${QUIB_DLL_OVERRIDES:+;$QUIB_DLL_OVERRIDES}"
export WINEARCH=win32

quib_start_xvfb() {
  local state="$quib_build/xvfb$quib_scale.state" pid disp n
  if [ -f "$state" ]; then
    read -r pid disp <"$state" || true
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
      export DISPLAY="$disp"
      return
    fi
  fi
  # A display is in use when its files are there or when its socket is in the abstract
  # namespace, which a chroot with a /tmp of its own shares with the host. Another server
  # that takes the number first makes this one end, and the search goes on.
  for n in $(seq 91 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
    setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "$pid :$n" >"$state"
      export DISPLAY=":$n"
      return
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}

quib_wine_ready() {
  exec 9>"$quib_build/wine.lock"
  flock 9
  if [ -z "${DISPLAY:-}" ] || [ -n "$quib_scale" ]; then
    quib_start_xvfb
  fi
  if [ ! -f "$WINEPREFIX/.quib-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # The examples of the calculator use the comma as decimal separator.
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1
    if [ -n "$quib_scale" ]; then
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$quib_dpi" /f >/dev/null 2>&1
    fi
    # Wine 10 keeps the scale that a session started with: the tests get a session of
    # their own, which starts with the settings just written.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.quib-ready"
  fi
  # The classic fonts of a Windows desk ("MS Sans Serif" among them) belong in the Fonts
  # folder, where Wine finds them; Debian's fonts-wine puts them where Wine does not look.
  if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/ms_sans_serif.ttf" ]; then
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  # One persistent server for the whole run saves its start-up in every test. When it is
  # new, start Wine's background services here, detached from the caller's output: started
  # by a test they would inherit and hold open the test runner's output pipe.
  if setsid wineserver -p </dev/null >/dev/null 2>&1; then
    setsid wineboot </dev/null >/dev/null 2>&1 || true
  fi
  flock -u 9
}

# Stops the servers and displays of every prefix of the build.
quib_wine_stop() {
  local prefix state pid disp
  for prefix in "$quib_build"/wineprefix*/; do
    WINEPREFIX=${prefix%/} wineserver -k >/dev/null 2>&1 || true
  done
  for state in "$quib_build"/xvfb*.state; do
    [ -f "$state" ] || continue
    read -r pid disp <"$state" || true
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    rm -f "$state"
  done
}
