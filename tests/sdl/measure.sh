#!/usr/bin/env bash
# Window backend numbers for docs/performance.md: first frame, peak memory over every screen,
# CPU while idle on the title. Usage: tests/sdl/measure.sh [BUILD_DIR]   (default build-sdl)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN="$ROOT/${1:-build-sdl}/campus-years"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Process start to the first frame on disk (the script's first shot), median of 7.
echo "shot $TMP/first.png" >"$TMP/first.play"
python3 - "$BIN" "$TMP" <<'PY'
import os, subprocess, sys, time
binary, tmp = sys.argv[1], sys.argv[2]
out, runs = os.path.join(tmp, "first.png"), []
for _ in range(7):
    if os.path.exists(out): os.remove(out)
    t0 = time.perf_counter()
    p = subprocess.Popen([binary, "--script", os.path.join(tmp, "first.play")],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not os.path.exists(out): time.sleep(0.0005)
    runs.append((time.perf_counter() - t0) * 1000)
    p.wait()
runs.sort()
print("first frame: median %.0f ms (min %.0f, max %.0f)" % (runs[3], runs[0], runs[-1]))
PY

# Every screen opened and shot once.
{
  echo "set power 5"; echo "set money 5000"
  for f in "$ROOT"/data/screens/*.json; do
    n=$(basename "$f" .json); n=$((10#${n%%_*}))
    echo "open $n"; echo "frame 2"; echo "shot $TMP/s$n.png"
  done
} >"$TMP/all.play"
/usr/bin/time -v "$BIN" --script "$TMP/all.play" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): /peak resident after every screen: /p' | awk '{printf "%s %.0f MB\n", substr($0,1,length($0)-length($NF)), $NF/1024}'

# Idle on the title with its music: CPU over 10 s, from 3 s after start (steady) and whole run.
"$BIN" --store "$TMP/save.db" >/dev/null 2>&1 &
pid=$!
sleep 3
a=$(awk '{print $14+$15}' /proc/$pid/stat)
sleep 10
b=$(awk '{print $14+$15}' /proc/$pid/stat)
kill -TERM $pid
wait $pid || true
echo "idle on the title: $(( (b - a) * 100 / $(getconf CLK_TCK) / 10 ))% of a core ($((b - a)) ticks in 10 s, music playing)"
