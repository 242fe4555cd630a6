#!/usr/bin/env bash
# The phone's side of the renderer, under Xvfb with Mesa's software GL: the same shaders on an
# OpenGL ES 3.0 context (asked for, and as the fallback when no GL 3.3 core context can be
# had), and every GPU resource dropped with its context and rebuilt mid-run, drawing the same
# frame pixel for pixel before and after.
set -euo pipefail
game="$1"
probe="$2"
work="$3"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start
xvfb_setup "window GL test" dummy

run() {
  local name="$1"
  shift
  xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$game" --scene Sandbox --frames 30 --data-dir "$work/data" "$@" >"$work/$name.log" 2>&1 || {
    cat "$work/$name.log" >&2
    echo "window GL test: the $name run failed" >&2
    exit 1
  }
}

# The Sandbox as the window test knows it: the floor at the centre, the white title over the
# dark HUD.
looks_right() {
  "$probe" "$1" \
    --size 540 960 \
    --pixel 270 480 140 205 184 24 \
    --count 140 105 400 160 250 250 250 30 400 \
    --count 140 105 400 160 43 52 80 20 400
}

says() {
  if ! grep -q "$2" "$work/$1.log"; then
    cat "$work/$1.log" >&2
    echo "window GL test: the $1 run should have said '$2'" >&2
    exit 1
  fi
}

run gles --gles --screenshot "$work/gles.png"
says gles "Drawing with OpenGL ES 3"
looks_right "$work/gles.png"

# Mesa offering only GL 3.0 stands for a driver without a 3.3 core profile.
MESA_GL_VERSION_OVERRIDE=3.0 run fallback --screenshot "$work/fallback.png"
says fallback "trying OpenGL ES 3.0"
says fallback "Drawing with OpenGL ES 3"
looks_right "$work/fallback.png"

for kind in core gles; do
  flags=()
  if [ "$kind" = gles ]; then flags=(--gles); fi
  run "rebuild-$kind" "${flags[@]}" --gpu-rebuild 12 --screenshot "$work/rebuild-$kind.png"
  says "rebuild-$kind" "GPU resources rebuilt in a new GL context"
  if ! cmp -s "$work/rebuild-$kind.before-rebuild.png" "$work/rebuild-$kind.after-rebuild.png"; then
    echo "window GL test ($kind): frame 12 looks different after the GPU rebuild" >&2
    exit 1
  fi
  looks_right "$work/rebuild-$kind.after-rebuild.png"
  # Frames go on being drawn in the new context.
  looks_right "$work/rebuild-$kind.png"
done
echo "window GL test: ES 3.0, fallback and rebuilds all draw the Sandbox"
