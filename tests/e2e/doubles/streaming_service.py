#!/usr/bin/env python3
"""Stand-in for the streaming service's accounts and Web API hosts, on 127.0.0.1 only.

The player endpoint accepts only the access token that the stand-in itself issued last and answers
401 to any other; the token endpoint answers a refresh of the refresh token it expects with fresh
tokens, and so does an authorization code grant of the code it expects. With --playing it answers
the player endpoint with that track playing, and the library check with "not saved", instead of
"nothing plays" (204), and takes saves to and removals from the library. Every request is appended to the log file as one JSON line (method, path,
authorization, body, and the time in seconds), so the test can read what the program sent and when. It listens
on --port, or on a port the system chooses, and writes the port to the port file once it listens.
"""
import argparse
import json
import os
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--port-file", required=True)
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--log", required=True)
parser.add_argument("--expected-refresh-token", required=True)
parser.add_argument("--expected-code")
parser.add_argument("--issued-access-token", required=True)
parser.add_argument("--issued-refresh-token", required=True)
parser.add_argument("--playing")
options = parser.parse_args()

state = {"accepted_access_token": options.issued_access_token,
         "expected_refresh_token": options.expected_refresh_token}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *arguments):
        pass

    def _record(self, body):
        with open(options.log, "a") as log:
            log.write(json.dumps({"method": self.command, "path": self.path,
                                  "authorization": self.headers.get("Authorization", ""),
                                  "body": body, "time": time.time()}) + "\n")

    def _answer(self, status, payload=None):
        data = json.dumps(payload).encode() if payload is not None else b""
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def _refuses_token(self):
        if self.headers.get("Authorization") == "Bearer " + state["accepted_access_token"]:
            return False
        self._answer(401, {"error": {"status": 401, "message": "The access token expired"}})
        return True

    def do_GET(self):
        self._record("")
        path = urllib.parse.urlsplit(self.path).path
        if path not in ("/v1/me/player", "/v1/me/tracks/contains") or (path != "/v1/me/player" and not options.playing):
            return self._answer(404)
        if self._refuses_token():
            return
        if not options.playing:
            return self._answer(204)
        if path == "/v1/me/player":
            return self._answer(200, {"item": {"id": options.playing, "artists": [{"id": "artist-e2e"}],
                                               "album": {"id": "album-e2e"}}})
        return self._answer(200, [False])

    def _change_library(self):
        self._record("")
        if urllib.parse.urlsplit(self.path).path != "/v1/me/tracks" or not options.playing:
            return self._answer(404)
        if not self._refuses_token():
            self._answer(200)

    do_PUT = _change_library
    do_DELETE = _change_library

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode()
        self._record(body)
        form = urllib.parse.parse_qs(body, keep_blank_values=True)
        refresh = (form.get("grant_type") == ["refresh_token"]
                   and form.get("refresh_token") == [state["expected_refresh_token"]])
        sign_in = (options.expected_code is not None and form.get("grant_type") == ["authorization_code"]
                   and form.get("code") == [options.expected_code])
        if self.path == "/api/token" and (refresh or sign_in):
            return self._answer(200, {"access_token": options.issued_access_token, "token_type": "Bearer",
                                      "expires_in": 3600, "refresh_token": options.issued_refresh_token})
        return self._answer(400, {"error": "invalid_grant"})


server = ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
with open(options.port_file + ".new", "w") as port_file:
    port_file.write(str(server.server_address[1]))
os.rename(options.port_file + ".new", options.port_file)
server.serve_forever()
