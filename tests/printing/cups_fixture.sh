#!/bin/sh
# A print service of the tests' own: cupsd on a private socket, one default
# queue whose jobs land in a file, with a filter that passes text through.
#   cups_fixture.sh start DIR   prints the CUPS_SERVER value to use
#   cups_fixture.sh stop DIR
set -eu
cmd=$1
dir=$2
case "$cmd" in
start)
  rm -rf "$dir"
  mkdir -p "$dir/conf/ppd" "$dir/spool" "$dir/cache" "$dir/state" "$dir/logs" "$dir/tmp" "$dir/bin/filter" \
    "$dir/bin/backend" "$dir/out"
  chmod 755 "$dir" "$dir/bin" "$dir/bin/filter"
  chmod 777 "$dir/out" "$dir/tmp"
  cat > "$dir/bin/filter/passthru" <<'SH'
#!/bin/sh
# job-id user title copies options [file]
if [ -n "${6:-}" ]; then exec cat "$6"; else exec cat; fi
SH
  chmod 755 "$dir/bin/filter/passthru"
  # The scheduler starts every filter through its cups-exec helper.
  mkdir -p "$dir/bin/daemon"
  cp /usr/lib/cups/daemon/cups-exec "$dir/bin/daemon/"
  # A local TCP port too: there the service cannot tell the user from the
  # socket, so the password queue really asks for one.
  port=$((20000 + $$ % 20000))
  echo "$port" > "$dir/port"
  cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Listen 127.0.0.1:$port
LogLevel warn
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
<Policy secret>
  <Limit Create-Job Print-Job Send-Document>
    AuthType Basic
    Require valid-user
    Order allow,deny
    Allow all
  </Limit>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat > "$dir/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir/conf
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/logs/access_log
ErrorLog $dir/logs/error_log
PageLog $dir/logs/page_log
CONF
  cat > "$dir/text.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEXT.PPD"
*Manufacturer: "Test"
*Product: "(Text File)"
*ModelName: "Text File"
*ShortNickName: "Text File"
*NickName: "Text File"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsModelNumber: 0
*cupsFilter: "text/plain 0 passthru"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
PPD
  /usr/sbin/cupsd -c "$dir/cupsd.conf" -s "$dir/cups-files.conf"
  i=0
  while [ ! -S "$dir/cups.sock" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  export CUPS_SERVER="$dir/cups.sock"
  lpadmin -p textfile -E -v "file://$dir/out/printed.txt" -P "$dir/text.ppd" 2>/dev/null
  lpadmin -d textfile
  # A queue that asks for a password, and one whose device cannot be opened.
  lpadmin -p secret -E -v "file://$dir/out/secret.txt" -P "$dir/text.ppd" -o printer-op-policy=secret 2>/dev/null
  lpadmin -p broken -E -v "file:///nonexistent/rfcalc/printed.txt" -P "$dir/text.ppd" 2>/dev/null
  echo "$dir/cups.sock"
  ;;
stop)
  pid=$(cat "$dir/state/cupsd.pid" 2>/dev/null || true)
  [ -z "$pid" ] && pid=$(pgrep -f "cupsd -c $dir/cupsd.conf" || true)
  [ -n "$pid" ] && kill $pid 2>/dev/null || true
  i=0
  while [ -S "$dir/cups.sock" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  ;;
esac
