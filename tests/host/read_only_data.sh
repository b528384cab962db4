#!/bin/sh
# The program on a data folder it cannot write: it starts, reads the stored settings, says once
# that this run saves nothing, plays, and leaves the folder as it was. A folder it can write that
# holds only a settings file gets its lock file and saves as usual.
#
# usage: read_only_data.sh PROGRAM WORK_DIR
# As root (which ignores permissions) the reader runs as the user nobody (uid and gid 65534, both
# on Debian); where that user cannot reach the program or the assets, the folder is bind-mounted
# read-only in a mount namespace of its own; where neither can be had the test is skipped (77).
set -eu
program=$1
work=$2
assets=$(dirname "$0")/../../assets
[ -d "$work" ] && chmod -R u+w "$work"
rm -rf "$work"
mkdir -p "$work"
chmod 755 "$work"

as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
mode=chmod
if [ "$(id -u)" -eq 0 ]; then
  if as_nobody test -x "$program" 2>/dev/null && as_nobody test -r "$assets/." 2>/dev/null; then
    mode=nobody
  elif unshare -m sh -c "mount --bind '$work' '$work' && mount -o remount,bind,ro '$work' '$work'" 2>/dev/null; then
    mode=mount
  else
    echo "neither another user nor a read-only mount can be had here: skipped"
    exit 77
  fi
fi
echo "readers: $mode"

# A settings file with the consent stored, left by a first start.
"$program" --headless --ads manual --seed 1 --data "$work/first" --script - >/dev/null 2>&1 <<'EOF'
tap di/agree
expect-setting yinsi_agree true
quit
EOF
test -s "$work/first/settings.sqlite"

cat >"$work/to_title.script" <<'EOF'
expect-setting yinsi_agree true
expect-scene 1
wait 1.1
java ADSplashActivity.onSplashClose
wait 0.3
expect-scene 2
wait 3
expect kaishi visible
expect-setting yinsi_agree true
quit
EOF

# Runs the program on DIR as a user who cannot write what CASE makes read-only.
run_reader() {
  dir=$1
  set -- "$program" --headless --ads manual --seed 1 --data "$dir" --script "$work/to_title.script"
  case $mode in
    nobody) as_nobody "$@" ;;
    chmod) "$@" ;;
    mount) unshare -m sh -c 'd=$1; shift; mount --bind "$d" "$d" && mount -o remount,bind,ro "$d" "$d" && exec "$@"' sh "$dir" "$@" ;;
  esac
}

snapshot() { (cd "$1" && ls -la --time-style=+ . | sed 1d && cat ./* | cksum); }

failures=0
check() {
  name=$1 dir=$2 notice=$3
  before=$(snapshot "$dir")
  if run_reader "$dir" >"$dir.out" 2>&1; then status=0; else status=$?; fi
  n=$(grep -c "this run saves nothing" "$dir.out" || true)
  if [ "$status" -ne 0 ] || [ "$n" -ne 1 ] || ! grep -q "$notice" "$dir.out"; then
    echo "FAIL $name: status $status, $n notices"; cat "$dir.out"; failures=$((failures + 1)); return
  fi
  if [ "$(snapshot "$dir")" != "$before" ]; then
    echo "FAIL $name: the folder changed"; echo "$before"; snapshot "$dir"; failures=$((failures + 1)); return
  fi
  echo "ok $name"
}

# The folder cannot be written: only the settings file (copied or restored), or with the lock
# file of an earlier run beside it.
for case in settings_only with_old_lock; do
  d=$work/$case
  mkdir -p "$d"
  cp "$work/first/settings.sqlite" "$d/"
  [ $case = with_old_lock ] && : >"$d/instance.lock"
  [ $mode = chmod ] && chmod a-w "$d"
  check "$case" "$d" "read-only (its folder cannot be written)"
done
[ $mode = chmod ] && chmod u+w "$work/settings_only" "$work/with_old_lock"

# The settings file cannot be written, in a folder that can: the lock is taken, nothing saved.
if [ $mode != mount ]; then
  d=$work/file_read_only
  mkdir -p "$d"
  cp "$work/first/settings.sqlite" "$d/"
  if [ $mode = nobody ]; then chmod 777 "$d"; else chmod a-w "$d/settings.sqlite"; fi
  # The lock file is new: take it out of the comparison.
  : >"$d/instance.lock"
  chmod 666 "$d/instance.lock"
  check file_read_only "$d" "read-only (the file cannot be written)"
fi

# A folder that can be written holding only a settings file: the lock is created, the run saves.
d=$work/writable
mkdir -p "$d"
cp "$work/first/settings.sqlite" "$d/"
"$program" --headless --ads manual --seed 1 --data "$d" --script "$work/to_title.script" >"$d.out" 2>&1 || failures=$((failures + 1))
if [ ! -e "$d/instance.lock" ] || grep -q "saves nothing" "$d.out"; then
  echo "FAIL writable: no lock file, or a read-only notice"; cat "$d.out"; failures=$((failures + 1))
else
  echo "ok writable"
fi
[ "$failures" -eq 0 ]
