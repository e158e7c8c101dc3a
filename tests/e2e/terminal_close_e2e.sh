#!/usr/bin/env bash
# The most common end of all: the terminal window closed with a shape unsaved. A user's
# interactive bash on a pseudo terminal runs qvmouse; F10, Space, then the terminal's master
# side is closed, so the kernel and the shell each send a hang-up close together. Every one
# of twenty runs keeps the shape in a recovery file of its own, as a save would write it.
# Then two ending signals in quick succession (HUP+HUP, TERM+HUP, INT+INT, 0 to 20 ms apart),
# without a terminal and on one: the first one's status, the shape kept, standard error
# naming the file, every time.
set -euo pipefail
source "$(dirname "$0")/ending_signals_lib.sh"

es_reference
python3 "$(dirname "$0")/ending_signals.py" close-terminal "$ES_WORK/close" 20
python3 "$(dirname "$0")/ending_signals.py" signal-pairs "$ES_WORK/pairs"
