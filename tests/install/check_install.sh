#!/bin/sh
# check_install.sh BUILD install|package HELPER
# install: `cmake --install` into a scratch prefix; package: build the Debian
# package and unpack it into a scratch root. Either way every program and its
# manual page must be there, and each page must render; the print helper too
# when HELPER is 1 (a build with the CUPS headers).
set -eu
build=$1
mode=$2
helper=${3:-1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The registered programs and the launcher.
registry="$(dirname "$0")/../../programs/programs.def"
programs="$(sed -n 's/^RFCALC_PROGRAM(\([a-z0-9_]*\),.*/\1/p' "$registry") rfcalc"
if [ "$mode" = install ]; then
  cmake --install "$build" --prefix "$scratch/usr" >/dev/null
else
  (cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null)
  deb=$(ls "$scratch"/pkg/rfcalc_*.deb)
  dpkg-deb --info "$deb" | grep -q 'Package: rfcalc'
  dpkg-deb -x "$deb" "$scratch"
fi
status=0
for p in $programs; do
  if [ ! -x "$scratch/usr/bin/$p" ]; then
    echo "missing program: $p"
    status=1
  fi
  page="$scratch/usr/share/man/man1/$p.1"
  if [ ! -f "$page" ]; then
    echo "missing manual page: $p.1"
    status=1
  elif command -v man >/dev/null 2>&1; then
    if ! MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "$p"; then
      echo "manual page does not render: $p.1"
      status=1
    fi
  fi
done
# The print helper of qelvo and tormelix, found beside them or in libexec.
if [ "$helper" = 1 ] && [ ! -x "$scratch/usr/libexec/rfcalc/rfcalc-print" ]; then
  echo "missing the print helper"
  status=1
fi
exit $status
