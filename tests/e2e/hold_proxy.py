#!/usr/bin/env python3
"""A TCP proxy on the loopback network that can hold a connection, as a
network does that keeps a segment back and delivers it after the sender has
given up and connected again.

    hold_proxy.py PORT_FILE TARGET_PORT

It listens on a free port of 127.0.0.1, writes that port to PORT_FILE and
passes every connection through to TARGET_PORT. SIGUSR1 arms it: the next
bytes of a client that hold an XADD, and everything that client sends after
them, are kept back from the server, and the connection to the server stays
open when the client gives up on it. SIGUSR2 delivers what was kept back, on
that same connection to the server, and disarms it. Connections made while
one is held pass as usual.
"""
import os
import selectors
import signal
import socket
import sys

port_file, target_port = sys.argv[1], int(sys.argv[2])

armed = False
release = False


def on_arm(*_):
    global armed
    armed = True


def on_release(*_):
    global release
    release = True


signal.signal(signal.SIGUSR1, on_arm)
signal.signal(signal.SIGUSR2, on_release)

listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(16)
with open(port_file + ".new", "w") as out:
    out.write(str(listener.getsockname()[1]))
os.rename(port_file + ".new", port_file)

selector = selectors.DefaultSelector()
selector.register(listener, selectors.EVENT_READ, None)


class Pair:
    def __init__(self, client, server):
        self.client, self.server = client, server
        self.held = None  # bytes kept back from the server, once held
        self.client_gone = False


pairs = []


def close_pair(pair):
    for s in (pair.client, pair.server):
        try:
            selector.unregister(s)
        except (KeyError, ValueError):
            pass
        s.close()
    pairs.remove(pair)


while True:
    if release:
        release = False
        armed = False
        for pair in list(pairs):
            if pair.held is not None:
                pair.server.sendall(pair.held)
                pair.held = None
                if pair.client_gone:
                    # The server's answer goes nowhere; its connection ends
                    # once it has had time to take the bytes.
                    pair.server.shutdown(socket.SHUT_WR)
    for key, _ in selector.select(timeout=0.05):
        if key.data is None:
            client, _ = listener.accept()
            server = socket.create_connection(("127.0.0.1", target_port))
            pair = Pair(client, server)
            pairs.append(pair)
            selector.register(client, selectors.EVENT_READ, (pair, True))
            selector.register(server, selectors.EVENT_READ, (pair, False))
            continue
        pair, from_client = key.data
        if pair not in pairs:
            continue
        source = pair.client if from_client else pair.server
        try:
            data = source.recv(65536)
        except OSError:
            data = b""
        if from_client:
            if not data:
                if pair.held is not None:
                    pair.client_gone = True
                    selector.unregister(pair.client)
                else:
                    close_pair(pair)
                continue
            if pair.held is None and armed and b"XADD" in data:
                armed = False
                pair.held = b""
            if pair.held is not None:
                pair.held += data
            else:
                pair.server.sendall(data)
        else:
            if not data:
                close_pair(pair)
                continue
            if not pair.client_gone:
                try:
                    pair.client.sendall(data)
                except OSError:
                    pass
