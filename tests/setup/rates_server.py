#!/usr/bin/env python3
"""A server of reference-rate answers on 127.0.0.1 for setup's tests.

rates_server.py STATE_DIR CERTIFICATE_DIR

Listens on ports the system picks: "http" (plain HTTP), "tls" (TLS with the certificate of
the test authority, CERTIFICATE_DIR/server.*), "untrusted" (TLS with a certificate of no
trusted authority, CERTIFICATE_DIR/untrusted.*), "refused" (bound but not listening:
connections to it are refused) and "control". Writes them to STATE_DIR/ports, one
"name port" line each, once all of them are ready.

For a request of /NAME it answers with the file STATE_DIR/answers/NAME (200; text/html for
a name ending in .html, else text/xml); /status/NNN answers NNN with a small HTML page;
/redirect/NAME answers 302 to /NAME; /held/NAME waits until released, then answers as /NAME.
A request in absolute form, as a client sends it to a proxy, is answered for its path. Each
request is logged to STATE_DIR/requests as one line of tab-separated fields: the method, the
target, then every header as "Name: value".

The test connects to "control" and keeps the connection: a line "release" lets held answers
go, and the end of the connection, also when the test dies, stops the server, which then
writes STATE_DIR/stopped. Nobody connecting within 60 seconds stops it too.
"""
import http.server
import os
import socket
import ssl
import sys
import threading
import urllib.parse

state_dir, certificate_dir = sys.argv[1], sys.argv[2]
answers_dir = os.path.join(state_dir, "answers")
released = threading.Event()
log_lock = threading.Lock()
HELD_AT_MOST = 60  # seconds; the tests wait less


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        fields = [self.command, self.path] + [f"{name}: {value}" for name, value in self.headers.items()]
        with log_lock, open(os.path.join(state_dir, "requests"), "a", encoding="utf-8") as log:
            log.write("\t".join(field.replace("\t", " ") for field in fields) + "\n")
        path = urllib.parse.urlsplit(self.path).path
        if path.startswith("/status/"):
            self.answer(int(path[len("/status/"):]), b"<html><body>No rates here</body></html>", "text/html")
        elif path.startswith("/redirect/"):
            self.send_response(302)
            self.send_header("Location", "/" + path[len("/redirect/"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path.startswith("/held/"):
            released.wait(HELD_AT_MOST)
            self.answer_file(path[len("/held/"):])
        else:
            self.answer_file(path.lstrip("/"))

    def answer_file(self, name):
        file = os.path.join(answers_dir, os.path.basename(name))
        if not os.path.isfile(file):
            self.answer(404, b"<html><body>Not found</body></html>", "text/html")
            return
        with open(file, "rb") as answer:
            body = answer.read()
        self.answer(200, body, "text/html" if name.endswith(".html") else "text/xml")

    def answer(self, status, body, kind):
        try:
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass  # the client gave up

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    context = None

    def finish_request(self, request, client_address):
        if self.context:
            try:
                request = self.context.wrap_socket(request, server_side=True)
            except OSError:
                return  # the client refused the certificate
        super().finish_request(request, client_address)


def serve(name, certificate=None):
    server = Server(("127.0.0.1", 0), Handler)
    if certificate:
        server.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        server.context.load_cert_chain(os.path.join(certificate_dir, certificate + ".crt"),
                                       os.path.join(certificate_dir, certificate + ".key"))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return name, server.server_address[1]


def stop():
    with open(os.path.join(state_dir, "stopped"), "w", encoding="utf-8") as marker:
        marker.write("stopped\n")
    os._exit(0)


def main():
    os.makedirs(answers_dir, exist_ok=True)
    ports = [serve("http"), serve("tls", "server"), serve("untrusted", "untrusted")]
    refused = socket.socket()
    refused.bind(("127.0.0.1", 0))
    ports.append(("refused", refused.getsockname()[1]))
    control = socket.socket()
    control.bind(("127.0.0.1", 0))
    control.listen(1)
    ports.append(("control", control.getsockname()[1]))
    with open(os.path.join(state_dir, "ports.part"), "w", encoding="utf-8") as listing:
        listing.write("".join(f"{name} {port}\n" for name, port in ports))
    os.replace(os.path.join(state_dir, "ports.part"), os.path.join(state_dir, "ports"))

    control.settimeout(60)
    try:
        connection, _ = control.accept()
    except OSError:
        stop()
    connection.settimeout(None)
    with connection, connection.makefile("r", encoding="utf-8") as lines:
        for line in lines:
            if line.strip() == "release":
                released.set()
    stop()


main()
