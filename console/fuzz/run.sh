#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (all at
# once), then prints one line per target and "fuzz: N passed, N failed".
# They are targets of a clang build of the whole project (RFCALC_FUZZ=ON),
# linked with its own libraries. A finding is kept as
# <build>/findings/<target>-crash-...; replay it with
#   <build>/bin/fuzz_<target> <file>
set -u
cd "$(dirname "$0")/../.."
BUILD=${FUZZ_BUILD:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-4}
TARGETS="convert_real convert_integer prompt_parse key_decoder line_editor edit_field viewport"

cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRFCALC_FUZZ=ON -DRFCALC_TESTS=OFF >/dev/null || exit 1
cmake --build "$BUILD" -j "$JOBS" --target fuzzers >/dev/null || { cmake --build "$BUILD" -j 1 --target fuzzers; exit 1; }

mkdir -p "$BUILD/findings" "$BUILD/logs"
# A fuzzed key stream holds Ctrl-P: its saves go to a directory that does not
# exist, so they fail at once (the failure's message is fuzzed too) and write nothing.
export RFCALC_SAVE_DIR="$BUILD/no-saved-screens"
rm -rf "$RFCALC_SAVE_DIR"
declare -A pid
for t in $TARGETS; do
  mkdir -p "$BUILD/corpus/$t"
  "$BUILD/bin/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$BUILD/findings/$t-" "$BUILD/corpus/$t" "console/fuzz/corpus/$t" \
    >"$BUILD/logs/$t.log" 2>&1 &
  pid[$t]=$!
done
passed=0 failed=0
for t in $TARGETS; do
  if wait "${pid[$t]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/logs/$t.log")
    echo "fuzz_$t: ok, ${runs:-?} inputs in ${SECONDS_EACH} s"
    passed=$((passed + 1))
  else
    echo "fuzz_$t: FINDING (log: $BUILD/logs/$t.log)"
    grep -E -A2 "property broken|ERROR: |runtime error" "$BUILD/logs/$t.log" | head -20
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
