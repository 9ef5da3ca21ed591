#!/bin/bash
# Fuzzes every target (or the ones named) for SECONDS each, starting from a
# copy of its corpus; findings go to fuzz-findings/<target>/ in the current
# folder. Needs a build configured with CAPECREW_FUZZ (see README.md).
#   fuzz/run.sh BUILD_DIR SECONDS [target...]
# FUZZ_JOBS (default 1) targets run at once. FUZZ_SEED fixes libFuzzer's
# seed (default: its own, printed in each log). The exit status is 1 when
# any target stopped with a finding; each finding is named with the command
# that replays it and, when small, its bytes in hex.
set -eu
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
jobs=${FUZZ_JOBS:-1}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/*_fuzzer.cpp; do
    name=$(basename "$source" _fuzzer.cpp)
    targets+=("$name")
  done
fi
dictionary_of() {
  case $1 in
    plist|sheet|animations|particles) echo "$here/dict/plist.dict" ;;
    catalogue|collection|settings|records|positions) echo "$here/dict/xml.dict" ;;
    skeleton) echo "$here/dict/json.dict" ;;
    rube) echo "$here/dict/rube.dict" ;;
    script|atlas|strings) echo "$here/dict/text.dict" ;;
  esac
}
# One target's run; its status says whether it stopped with a finding.
fuzz_target() {
  local name=$1 work=fuzz-findings/$1 dict status=0
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -n "$here/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  dict=$(dictionary_of "$name")
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$here/lsan.supp \
    "$build/fuzz/fuzz_$name" "$work/corpus" ${dict:+-dict=$dict} ${FUZZ_SEED:+-seed=$FUZZ_SEED} \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
      > "$work/log.txt" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt")
  if [ "$status" -eq 0 ]; then
    echo "$name: ${runs:-?} runs in ${seconds} s, no finding"
    return 0
  fi
  # The leak checker's own tracer has crashed now and then in its scan (not
  # in our code). Such a stop counts as a finding only if its input, run
  # again alone, still fails.
  if grep -q 'LeakSanitizer has encountered a fatal error' "$work/log.txt" &&
     ! grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error' -e 'detected memory leaks' \
          "$work/log.txt"; then
    local input replayed=0 failed=0
    for input in "$work/artifacts"/*; do
      [ -f "$input" ] || continue
      replayed=1
      SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$here/lsan.supp \
        "$build/fuzz/fuzz_$name" "$input" > "$work/replay.txt" 2>&1 || failed=1
    done
    if [ "$replayed" -eq 1 ] && [ "$failed" -eq 0 ]; then
      echo "$name: ${runs:-?} runs; WARNING: the leak checker's tracer crashed, its input replays clean"
      return 0
    fi
  fi
  echo "$name: stopped with a finding after ${runs:-?} runs ($work/log.txt):"
  grep -E '^(==[0-9]+==ERROR|SUMMARY|INFO: Seed)|runtime error|Tracer caught' "$work/log.txt" | head -8
  local artifact
  for artifact in "$work/artifacts"/*; do
    [ -f "$artifact" ] || continue
    echo "  replay: $build/fuzz/fuzz_$name $artifact"
    if [ "$(stat -c %s "$artifact")" -le 2048 ]; then
      echo "  bytes: $(od -An -v -tx1 "$artifact" | tr -d ' \n')"
    fi
  done
  return 1
}
# The report of one target, printed in one piece (targets run side by side).
fuzz_one() {
  local status=0
  mkdir -p "fuzz-findings/$1"
  fuzz_target "$1" > "fuzz-findings/$1/report.txt" || status=$?
  cat "fuzz-findings/$1/report.txt"
  return "$status"
}
found=0
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || found=1
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || found=1
  running=$((running - 1))
done
exit "$found"
