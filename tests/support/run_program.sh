#!/usr/bin/env bash
# Starts the real program under Xvfb, waits for its main window, closes it
# through its close box and expects exit code 0.
set -euo pipefail
program=$1
xwin=$2
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

cat > "$workdir/inside-x.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
"$program" &
pid=\$!
if ! waited=\$("$xwin" wait "Sortelia." 20000); then
  echo "main window did not appear"; kill \$pid; exit 1
fi
echo "main window shown after \${waited} ms (from launch)"
sleep 0.5
"$xwin" close "Sortelia." || { echo "main window not found for closing"; kill \$pid; exit 1; }
for _ in \$(seq 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "program did not end"; kill \$pid; exit 1; fi
wait \$pid; rc=\$?
echo "exit code \$rc"
exit \$rc
SCRIPT
chmod +x "$workdir/inside-x.sh"
cd "$workdir"
xvfb-run -a -s "-screen 0 1280x1024x24" "$workdir/inside-x.sh"
