"""An X display that takes connections and never answers: listens on the first free port of
6100 to 6999 on the loopback, prints the display number (port - 6000), then a line
"connection N" as it takes each, and holds every connection open, silent, until it is killed or
STOP_AFTER_S seconds have passed."""
import socket
import sys
import threading
import time

STOP_AFTER_S = 120


def main():
    server = socket.socket()
    for port in range(6100, 7000):
        try:
            server.bind(("127.0.0.1", port))
            break
        except OSError:
            continue
    else:
        sys.exit("no free port")
    server.listen()
    print(port - 6000, flush=True)
    held = []

    def accept():
        while True:
            connection, _ = server.accept()
            held.append(connection)
            print(f"connection {len(held)}", flush=True)

    threading.Thread(target=accept, daemon=True).start()
    time.sleep(STOP_AFTER_S)


main()
