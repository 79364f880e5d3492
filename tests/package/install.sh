#!/usr/bin/env bash
# Installs the game's Debian package for real, as a player's machine would get
# it, and takes it away again:
#   tests/package/install.sh DEB
# lintian --pedantic has nothing to say but what the package's overrides answer;
# apt-get installs the .deb; the game is started from /usr/games as root and as
# a plain user (nobody) under Xvfb and closed with Ctrl+Q, each writing its
# settings to its own ~/.config/quillane/ and nothing under /usr; purging leaves
# nothing of the game under /usr. Whatever happens, the machine is left as it
# was found: the package and any package it brought along are purged, the
# scratch folder and the X server go. Needs root (the test machines are
# disposable); without root, or with quillane installed already, it skips (77).
set -euo pipefail
deb=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "install test: not root, skipped"; exit 77; }
# One install test at a time on a machine: two builds testing at once would
# each see the other's files under /usr.
lock_dir=/run/lock
[ -d "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/quillane-install-test.lock"
flock --timeout 300 9 || { echo "install test: another install test held the machine for 5 minutes" >&2; exit 1; }
if dpkg-query -W -f='${Status}' quillane 2>/dev/null | grep -q "install ok installed"; then
  echo "install test: quillane is installed on this machine already; left alone, skipped"
  exit 77
fi

scratch=$(mktemp -d)
chmod 755 "$scratch"
packages_before="$scratch/packages-before"
dpkg-query -W -f='${Package}\n' | sort > "$packages_before"
xvfb_pid=
cleanup() {
  local status=$?
  set +e
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  # The package and whatever it brought along go again, whatever came before.
  local brought
  brought=$(comm -13 "$packages_before" <(dpkg-query -W -f='${Package}\n' | sort) | tr '\n' ' ')
  if [ -n "$brought" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 $brought >/dev/null 2>&1 ||
      echo "install test: could not purge $brought" >&2
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

# lintian first: nothing the package says may be an error or a warning, and
# every informational tag is fixed or overridden with its reason.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" > "$scratch/lintian.txt" 2>&1 ||
  { cat "$scratch/lintian.txt"; fail "lintian has something to say"; }
echo "lintian --pedantic: clean"

stamp="$scratch/stamp"
touch "$stamp"
sleep 1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 --no-install-recommends "$deb" \
  > "$scratch/apt.txt" 2>&1 || { cat "$scratch/apt.txt"; fail "apt-get install failed"; }
[ -x /usr/games/quillane ] || fail "no /usr/games/quillane after install"
echo "installed with apt-get"

# An X server of our own, for the real window.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" > /dev/null 2>&1 && break; sleep 0.1; done

# Starts the installed game as one user with a fresh home, waits for its window,
# closes it with Ctrl+Q and checks where the settings went.
play_as() {
  local who=$1 home="$scratch/home-$1"
  mkdir -p "$home"
  chown "$who" "$home"
  local run=(env -i HOME="$home" DISPLAY="$display" PATH=/usr/bin:/bin:/usr/games LANG=C.UTF-8
             QT_QPA_PLATFORM=xcb)
  [ "$who" != root ] && run=(setpriv --reuid="$who" --regid="$(id -g "$who")" --clear-groups "${run[@]}")
  touch "$scratch/before-$who"
  sleep 1
  "${run[@]}" quillane > "$scratch/game-$who.txt" 2>&1 &
  local game=$!
  local wid=
  for _ in $(seq 100); do
    wid=$(DISPLAY=$display xdotool search --onlyvisible --name '^Quillane$' 2>/dev/null | head -n 1) &&
      [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { kill "$game"; cat "$scratch/game-$who.txt"; fail "no window as $who"; }
  sleep 1
  # No window manager: the focus is given, then Ctrl+Q goes to the focused window.
  DISPLAY=$display xdotool windowfocus --sync "$wid"
  sleep 0.5
  DISPLAY=$display xdotool key ctrl+q
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && { kill "$game"; fail "Ctrl+Q did not close the game as $who"; }
  wait "$game" || { cat "$scratch/game-$who.txt"; fail "the game as $who ended with an error"; }
  [ -f "$home/.config/quillane/quillane.ini" ] || fail "no settings in ~/.config/quillane/ as $who"
  [ "$(stat -c %U "$home/.config/quillane/quillane.ini")" = "$who" ] || fail "settings not owned by $who"
  local written
  written=$(find /usr -xdev -newer "$scratch/before-$who" -print 2>/dev/null | head -n 5)
  [ -z "$written" ] || fail "the game as $who wrote under /usr: $written"
  echo "played as $who: settings in ~/.config/quillane/quillane.ini, nothing under /usr"
}
play_as root
play_as nobody

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 quillane > "$scratch/apt.txt" 2>&1 ||
  { cat "$scratch/apt.txt"; fail "apt-get purge failed"; }
left=$(find /usr /etc /var/lib/dpkg/info -xdev -name '*quillane*' -print 2>/dev/null | head -n 5)
[ -z "$left" ] || fail "left after purge: $left"
echo "purged: nothing of the game left under /usr"
echo "install test: ok"
