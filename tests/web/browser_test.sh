#!/usr/bin/env bash
# The page in Debian's headless Chromium (browser_test.py, or the test named); skips (77) where emscripten,
# Chromium, Debian's python3 with its websocket module (python3-websocket) or the web build is
# missing:
# scripts/setup.sh web installs the tools, scripts/web_test.sh builds the page and runs this.
set -euo pipefail
python=/usr/bin/python3
if ! command -v em++ >/dev/null; then
  echo "SKIP: no emscripten (scripts/setup.sh web)"
  exit 77
fi
if ! command -v chromium >/dev/null; then
  echo "SKIP: no chromium (scripts/setup.sh web)"
  exit 77
fi
if ! "$python" -c 'import websocket' 2>/dev/null; then
  echo "SKIP: no python3-websocket (scripts/setup.sh web)"
  exit 77
fi
# The page test to run: browser_test.py (qvmouse) unless named.
exec "$python" "$(dirname "$0")/${1:-browser_test.py}"
