#!/bin/sh
# check_install.sh BUILD install|package HELPER [SANITIZED]
# install: `cmake --install` into a scratch prefix; package: build the Debian
# package and unpack it into a scratch root. Either way every program (a link
# to rfcalc) and its compressed manual page must be there, and each page must
# render; the print helper too when HELPER is 1 (a build with the CUPS
# headers). The package must also pass lintian, carry no debug information
# and no time stamps, and keep to its size limits (those of a release: a
# sanitizer build, SANITIZED 1, only prints its sizes).
set -eu
build=$1
mode=$2
helper=${3:-1}
sanitized=${4:-0}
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
  elif [ "$p" != rfcalc ] && [ "$(readlink "$scratch/usr/bin/$p")" != rfcalc ]; then
    # One executable is the whole suite; the programs are its names.
    echo "not a link to rfcalc: $p"
    status=1
  fi
  page="$scratch/usr/share/man/man1/$p.1.gz"
  if [ ! -f "$page" ]; then
    echo "missing manual page: $p.1.gz"
    status=1
  elif command -v man >/dev/null 2>&1; then
    if ! MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "$p"; then
      echo "manual page does not render: $p.1.gz"
      status=1
    fi
  fi
done
# The print helper of qelvo and tormelix, found beside them or in libexec.
if [ "$helper" = 1 ] && [ ! -x "$scratch/usr/libexec/rfcalc/rfcalc-print" ]; then
  echo "missing the print helper"
  status=1
fi
[ "$mode" = package ] || exit $status

fail() {
  echo "$1"
  status=1
}
# gzip -n: no file name (flag bit 3) and a zero time stamp in the header.
for gz in "$scratch"/usr/share/man/man1/*.gz "$scratch/usr/share/doc/rfcalc/changelog.gz"; do
  [ -f "$gz" ] || { fail "missing ${gz#"$scratch"}"; continue; }
  set -- $(od -An -tu1 -N8 "$gz")
  if [ "$1 $2" != "31 139" ] || [ $(($4 & 8)) -ne 0 ] || [ "$5$6$7$8" != 0000 ]; then
    fail "not compressed with gzip -n: ${gz#"$scratch"}"
  fi
done
head -1 "$scratch/usr/share/doc/rfcalc/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
for elf in "$scratch"/usr/bin/* "$scratch"/usr/libexec/rfcalc/*; do
  if readelf -S "$elf" | grep -qE '\.debug_|\.symtab'; then
    fail "not stripped: ${elf#"$scratch"}"
  fi
done
# The extended description: each line indented by exactly one space.
if dpkg-deb -f "$deb" Description | tail -n +2 | grep -q '^  '; then
  fail "a description line is indented twice"
fi

# Installed-Size as dpkg estimates it: each file in whole KiB, one for each
# directory; CPack's own rounding may differ by a KiB per entry.
claimed=$(dpkg-deb -f "$deb" Installed-Size)
files=$(find "$scratch/usr" -type f -printf '%s\n' | awk '{k += int(($1 + 1023) / 1024)} END {print k}')
entries=$(find "$scratch/usr" | wc -l)
estimate=$((files + $(find "$scratch/usr" ! -type f | wc -l)))
diff=$((claimed - estimate))
[ ${diff#-} -le "$entries" ] || fail "Installed-Size $claimed KiB, but the files take $estimate KiB"

size=$(stat -c %s "$deb")
installed=$((claimed * 1024))
if [ "$sanitized" = 1 ]; then
  echo "package: $size bytes; installed: $installed bytes (a sanitizer build: no limits)"
else
  echo "package: $size bytes (at most 2500000); installed: $installed bytes (at most 8000000)"
  [ "$size" -le 2500000 ] || fail "the package is larger than 2.5 MB"
  [ "$installed" -le 8000000 ] || fail "the installed size is larger than 8 MB"
fi

if command -v lintian >/dev/null 2>&1; then
  # Info tags (the originals' own spellings, kept on purpose) do not fail.
  lintian --fail-on error,warning "$deb" 2>/dev/null || fail "lintian finds errors or warnings"
else
  fail "lintian is not installed (scripts/install-deps test)"
fi
exit $status
