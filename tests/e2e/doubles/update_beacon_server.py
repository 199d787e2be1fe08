#!/usr/bin/python3
"""The maker's web host on the loopback interface: serves the files of the folder given as the
first argument over plain HTTP on a port the system picks, writes that port to the file "port"
in the folder once it listens, and prints every request, one a line ("GET /path"), to standard
output."""

import http.server
import os
import sys

folder = sys.argv[1]


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def log_message(self, format, *args):
        print(f"{self.command} {self.path}", flush=True)


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(os.path.join(folder, "port.part"), "w") as port:
    port.write(str(server.server_port))
os.rename(os.path.join(folder, "port.part"), os.path.join(folder, "port"))
server.serve_forever()
