#!/bin/bash
# quiet_build_test.sh SCRIPT: the quiet build wrapper against a stub cmake
# that prints what a real build prints, from inside make (MAKELEVEL set).
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

cat >"$work/cmake" <<'STUB'
#!/bin/bash
echo "args: $*"
[[ -n ${MAKELEVEL:-} ]] && echo "gmake[1]: Entering directory '/somewhere'"
if [[ $STUB_BUILD == none ]]; then
  echo "[ 13%] Built target docs"
  echo "Consolidate compiler generated dependencies of target console"
  echo "[100%] Built target rfcalc"
  exit 0
fi
echo "[ 17%] Building CXX object console/CMakeFiles/console.dir/screen.cpp.o"
echo "screen.cpp:3:1: warning: unused variable 'x'" >&2
echo "[ 50%] Linking CXX executable ../bin/rfcalc"
if [[ $STUB_BUILD == error ]]; then
  echo "screen.cpp:9:2: error: expected ';'" >&2
  echo "gmake[2]: *** [console/build.make:76: screen.cpp.o] Error 1"
  exit 2
fi
echo "-- Configuring done"
echo "[100%] Built target rfcalc"
STUB
chmod +x "$work/cmake"

build() {  # build KIND: runs the wrapper with standard output a pipe
  STUB_BUILD=$1 MAKELEVEL=1 PATH="$work:$PATH" bash "$script" build -j 4 --target programs >"$work/out" 2>&1
}

build none
rc=$?
[[ $rc == 0 ]] || fail "up to date: status $rc"
[[ $(<"$work/out") == "args: --build build -j 4 --target programs" ]] ||
  fail "up to date: printed more than nothing: $(<"$work/out")"

build ok
rc=$?
want="args: --build build -j 4 --target programs
screen.cpp:3:1: warning: unused variable 'x'"
[[ $rc == 0 && $(<"$work/out") == "$want" ]] || fail "a build: status $rc, printed: $(<"$work/out")"

build error
rc=$?
[[ $rc == 2 ]] || fail "a failed build: status $rc, want 2"
for line in "error: expected ';'" "gmake[2]: *** [console/build.make:76: screen.cpp.o] Error 1"; do
  grep -qF "$line" "$work/out" || fail "a failed build: lacks [$line]"
done

# On a terminal the progress is one line, rewritten, and wiped at the end.
if command -v script >/dev/null 2>&1; then
  STUB_BUILD=ok MAKELEVEL=1 PATH="$work:$PATH" script -qec "bash '$script' build" /dev/null </dev/null >"$work/tty"
  grep -qF $'\r[ 50%] Linking CXX executable ../bin/rfcalc\e[K' "$work/tty" || fail "terminal: no progress line"
  grep -q 'Built target\|Entering directory' "$work/tty" && fail "terminal: shows what is up to date"
fi

[[ $failures == 0 ]] || exit 1
echo "ok"
