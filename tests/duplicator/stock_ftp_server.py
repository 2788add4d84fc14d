#!/usr/bin/env python3
# A stock FTP server (pyftpdlib, as the distribution ships it) standing in for an instrument's
# FTP side in the duplicator's tests: it serves FOLDER as "/F0:/" on ADDRESS:PORT with the
# instruments' account, lists folders in the instruments' layout, and lets two such servers copy
# a file between themselves (PORT to and connections from the other instrument's address).
#
#   stock_ftp_server.py ADDRESS PORT FOLDER USER PASSWORD
#
# Prints "ready" once it listens; runs until it is terminated.
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


class InstrumentFS(AbstractedFS):
    """The instrument's "/F0:/" is the served folder; listings in the instrument's layout."""

    def ftp2fs(self, ftppath):
        path = self.ftpnorm(ftppath)
        if path == "/F0:" or path.startswith("/F0:/"):
            path = path[len("/F0:"):] or "/"
        return AbstractedFS.ftp2fs(self, path)

    def format_list(self, basedir, listing, ignore_err=True):
        def line(size, mtime, name, last):
            t = time.gmtime(mtime)
            stamp = "%02d-%02d-%04d  %02d:%02d" % (t.tm_mon, t.tm_mday, t.tm_year, t.tm_hour, t.tm_min)
            text = "%10d  %s  %s  %s\r\n" % (size, stamp, name, last)
            return text.encode('utf8', self.cmd_channel.unicode_errors)

        yield b" Directory of /F0:/\r\n"
        yield b"      Size  Date        Time   Name\r\n"
        now = time.time()
        yield line(0, now, ".", "<DIR>")
        yield line(0, now, "..", "<DIR>")
        for name in listing:
            try:
                st = self.lstat(os.path.join(basedir, name))
            except OSError:
                if ignore_err:
                    continue
                raise
            folder = os.path.isdir(os.path.join(basedir, name))
            yield line(0 if folder else st.st_size, st.st_mtime, name, "<DIR>" if folder else "A")


def main():
    address, port, folder, user, password = sys.argv[1:6]
    config_logging(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.abstracted_fs = InstrumentFS
    # Server-to-server copies: the source connects to the target's passive port.
    handler.permit_foreign_addresses = True
    handler.use_gmt_times = True
    server = FTPServer((address, int(port)), handler)
    print("ready", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
