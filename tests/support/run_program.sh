#!/usr/bin/env bash
# Starts the real program under Xvfb, with a window manager when the third
# argument is "openbox", waits for its main window, checks that the window,
# frame included, stands at the centre of the screen, closes it through its
# close box and expects exit code 0.
set -euo pipefail
program=$1
xwin=$2
wm=${3:-}
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

cat > "$workdir/inside-x.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
if [ "$wm" = openbox ]; then
  openbox >/dev/null 2>&1 &
  "$xwin" wm 10000 || { echo "the window manager did not start"; exit 1; }
fi
"$program" &
pid=\$!
if ! waited=\$("$xwin" wait "Sortelia." 20000); then
  echo "main window did not appear"; kill \$pid; exit 1
fi
echo "main window shown after \${waited} ms (from launch)"
# The frame's centre, doubled, against the screen's: at most one pixel apart.
centred=no
for _ in \$(seq 40); do
  read -r x y w h sw sh < <("$xwin" frame "Sortelia.")
  if [ \$(( 2 * x + w - sw )) -ge -1 ] && [ \$(( 2 * x + w - sw )) -le 1 ] &&
     [ \$(( 2 * y + h - sh )) -ge -1 ] && [ \$(( 2 * y + h - sh )) -le 1 ]; then
    centred=yes; break
  fi
  sleep 0.05
done
echo "frame \${w}x\${h} at \${x},\${y} on a \${sw}x\${sh} screen"
if [ \$centred != yes ]; then echo "main window not centred"; kill \$pid; exit 1; fi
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
