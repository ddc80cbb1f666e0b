#!/bin/bash
# install_deps_test.sh SCRIPT: the decisions of the package set-up script, with
# dpkg-query, apt-get, sudo and id replaced by stubs that record their calls.
# PATH holds the stubs alone, so a command the script would need from the
# machine fails the test instead of touching the machine.
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The stubs read their behaviour from the environment:
#   MISSING   packages dpkg-query reports as not installed ("deinstall" for one
#             that is known but removed, absent for one it has never heard of)
#   UID_IS    what id -u prints
#   APT_FAILS apt-get sub-commands that fail (update, install)
#   SUDO_FAILS  sudo refuses
#   CALLS     the file each stub appends its command line to
mkstub() {
  mkdir -p "$work/$1"
  for stub in "${@:2}"; do
    case $stub in
      dpkg-query)
        cat >"$work/$1/dpkg-query" <<'EOF'
#!/bin/bash
echo "dpkg-query $*" >>"$CALLS"
rc=0
for p in "${@:3}"; do
  if [[ " $MISSING " == *" $p "* ]]; then
    echo "dpkg-query: no packages found matching $p" >&2; rc=1
  elif [[ " $MISSING " == *" $p:removed "* ]]; then
    printf 'deinstall ok config-files %s\n' "$p"
  else
    printf 'install ok installed %s:amd64\n' "$p"
  fi
done
exit $rc
EOF
        ;;
      apt-get)
        cat >"$work/$1/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $*" >>"$CALLS"
[[ " ${APT_FAILS:-} " == *" $1 "* ]] && exit 100
exit 0
EOF
        ;;
      sudo)
        cat >"$work/$1/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$CALLS"
[[ -n ${SUDO_FAILS:-} ]] && exit 1
exit 0
EOF
        ;;
      id)
        cat >"$work/$1/id" <<'EOF'
#!/bin/bash
[[ $1 == -u ]] && echo "$UID_IS"
EOF
        ;;
    esac
    chmod +x "$work/$1/$stub"
  done
}
mkstub full dpkg-query apt-get sudo id
mkstub nosudo dpkg-query apt-get id
mkstub noapt dpkg-query sudo id
mkdir -p "$work/nodpkg"

# check NAME STUBS SET "expected calls" "text the message must hold" expected-status
# Runs the script with env settings already exported by the caller.
check() {
  local name=$1 stubs=$2 set=$3 want_calls=$4 want_text=$5 want_rc=$6
  : >"$work/calls"
  CALLS="$work/calls" PATH="$work/$stubs" /bin/bash "$script" "$set" >"$work/out" 2>"$work/err"
  local rc=$?
  local calls
  calls=$(grep -v '^dpkg-query' "$work/calls")
  local bad=""
  [[ $rc == "$want_rc" ]] || bad+=" status $rc, want $want_rc;"
  [[ "$calls" == "$want_calls" ]] || bad+=" calls [$calls], want [$want_calls];"
  [[ ! -s "$work/out" ]] || bad+=" wrote to standard output;"
  if [[ -z $want_text ]]; then
    [[ ! -s "$work/err" ]] || bad+=" not silent;"
  elif [[ $(<"$work/err") != *"$want_text"* ]]; then
    bad+=" message lacks [$want_text];"
  fi
  if [[ -n $bad ]]; then
    echo "FAIL $name:$bad"
    sed 's/^/    /' "$work/err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

export UID_IS=1000 MISSING="" APT_FAILS="" SUDO_FAILS=""

check "nothing missing, test set" full test "" "" 0
check "nothing missing, run set" full run "" "" 0
# One query for the whole set, and the run set asks nothing of the test set.
: >"$work/calls"; CALLS="$work/calls" PATH="$work/full" /bin/bash "$script" run
if [[ $(grep -c '^dpkg-query' "$work/calls") != 1 ]] || grep -q libgtest "$work/calls"; then
  echo "FAIL the run set is one query without the test packages: $(cat "$work/calls")"
  failures=$((failures + 1))
fi

install="install -y -q --no-install-recommends"
MISSING="libcups2-dev libgtest-dev libgmock-dev libgmp-dev:removed" UID_IS=0 \
  check "missing as root" full test \
  "apt-get update -q
apt-get $install libcups2-dev libgtest-dev libgmock-dev libgmp-dev" \
  "installing libcups2-dev libgtest-dev libgmock-dev libgmp-dev" 0
MISSING="libcups2-dev libgtest-dev" UID_IS=0 \
  check "run set installs only what running needs" full run \
  "apt-get update -q
apt-get $install libcups2-dev" "installing libcups2-dev" 0
MISSING="libgmp-dev tmux" \
  check "missing, not root, with sudo" full test \
  "sudo apt-get update -q
sudo apt-get $install libgmp-dev tmux" "installing libgmp-dev tmux" 0
MISSING="libgmp-dev tmux" \
  check "missing, not root, no sudo" nosudo test "" \
  "install them as root, then run make again:
    apt-get install -y --no-install-recommends libgmp-dev tmux" 1
MISSING="libgmp-dev" SUDO_FAILS=1 \
  check "missing, sudo refuses" full test \
  "sudo apt-get update -q
sudo apt-get $install libgmp-dev" "sudo apt-get install -y --no-install-recommends libgmp-dev" 1
MISSING="libgmp-dev" UID_IS=0 APT_FAILS="update install" \
  check "missing as root, no network" full test \
  "apt-get update -q
apt-get $install libgmp-dev" "could not install libgmp-dev" 1
MISSING="libgmp-dev" UID_IS=0 APT_FAILS="update" \
  check "update fails, the cached lists still serve" full test \
  "apt-get update -q
apt-get $install libgmp-dev" "apt-get update failed" 0
MISSING="libgmp-dev" \
  check "missing, no apt-get" noapt test "" "sudo apt-get install -y --no-install-recommends libgmp-dev" 1
check "not a Debian system: nothing to check" nodpkg test "" "" 0
check "unknown set" full nosuch "" "usage:" 2

[[ $failures == 0 ]] || { echo "$failures failed"; exit 1; }
