#!/bin/bash
# Fuzzes every target (or the ones named) for SECONDS each, starting from a
# copy of its corpus; findings go to fuzz-findings/<target>/ in the current
# folder. Needs a build configured with CAPECREW_FUZZ (see README.md).
#   fuzz/run.sh BUILD_DIR SECONDS [target...]
set -eu
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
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
for name in "${targets[@]}"; do
  work=fuzz-findings/$name
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -n "$here/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  dict=$(dictionary_of "$name")
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$here/lsan.supp \
    "$build/fuzz/fuzz_$name" "$work/corpus" ${dict:+-dict=$dict} \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
      > "$work/log.txt" 2>&1 || echo "$name: stopped with a finding (see $work/log.txt)"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt")
  echo "$name: $runs runs"
done
