#!/usr/bin/env bash
# Builds qvmouse for a web browser (the web preset, build/web: WebAssembly by Debian's
# emscripten) and serves its page on http://127.0.0.1:8000 until Ctrl-C. Drive C: is a folder
# of the browser's own storage: it keeps what is saved there from one visit to the next.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh web
cmake --preset web >/dev/null
cmake --build --preset web
echo "qvmouse: open http://127.0.0.1:8000 in a browser (Ctrl-C ends the server)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web/page
