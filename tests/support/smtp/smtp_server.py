#!/usr/bin/python3
"""A local SMTP server for the feedback mail tests, on aiosmtpd.

Listens on a free loopback port and prints "PORT <n>" once it does. With a
certificate it requires STARTTLS and then AUTH; without one it offers neither
STARTTLS nor a protected login, only a login in the clear, which no client of
ours may use. It records into --out: events.log, one line per connection and
login attempt, and mail-<n>.json for each mail it accepts (envelope, decoded
headers and the decoded bytes of every part). It ends when its standard input
closes, so it never outlives the test that started it.

--stall after-dot keeps the reply to a mail it has just recorded; --stall quit
keeps the reply to QUIT. With --trickle the reply held back becomes one byte a
second of a reply that never ends.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import itertools
import json
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


async def hold_reply(server, trickle):
    if not trickle:
        await asyncio.Event().wait()  # until the connection goes
    for byte in itertools.cycle(b"250-still working\r\n"):
        server._writer.write(bytes([byte]))
        await asyncio.sleep(1)


class Recorder:
    def __init__(self, folder, stall=None, trickle=False):
        self.folder = folder
        self.stall = stall
        self.trickle = trickle
        self.mails = 0
        self.events = open(os.path.join(folder, "events.log"), "a", buffering=1)

    def event(self, line):
        self.events.write(line + "\n")

    async def handle_DATA(self, server, session, envelope):
        self.mails += 1
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                continue
            parts.append({
                "type": part.get_content_type(),
                "charset": part.get_content_charset() or "",
                "encoding": part.get("Content-Transfer-Encoding", ""),
                "data": base64.b64encode(part.get_payload(decode=True) or b"").decode(),
            })
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "login": (session.auth_data or b"").decode("utf-8", "replace"),
            "headers": [[name, str(value)] for name, value in message.items()],
            "raw_headers": envelope.content.split(b"\r\n\r\n", 1)[0].decode("latin-1"),
            "parts": parts,
        }
        path = os.path.join(self.folder, "mail-%d.json" % self.mails)
        with open(path + ".part", "w") as out:
            json.dump(record, out)
        os.replace(path + ".part", path)
        self.event("mail %d" % self.mails)
        if self.stall == "after-dot":
            await hold_reply(server, self.trickle)
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        self.event("quit")
        if self.stall == "quit":
            await hold_reply(server, self.trickle)
        return "221 Bye"


class Authenticator:
    def __init__(self, recorder, login, password):
        self.recorder = recorder
        self.login = login.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == self.login and auth_data.password == self.password
        self.recorder.event("auth %s %s" % ("ok" if ok else "fail",
                                            auth_data.login.decode("utf-8", "replace")))
        # handled=False: the server itself answers a refused login with 535.
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login if ok else None)


def make_server_class(recorder):
    class RecordingSMTP(SMTP):
        def connection_made(self, transport):
            # Called again on the same connection once STARTTLS is done.
            if self.transport is None:
                recorder.event("connect")
            super().connection_made(transport)

    return RecordingSMTP


async def serve(args):
    loop = asyncio.get_running_loop()
    recorder = Recorder(args.out, args.stall, args.trickle)
    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)
    server_class = make_server_class(recorder)
    server = await loop.create_server(
        lambda: server_class(
            recorder,
            hostname="localhost",
            tls_context=tls,
            require_starttls=tls is not None,
            auth_required=True,
            auth_require_tls=tls is not None,
            authenticator=Authenticator(recorder, args.login, args.password),
            loop=loop),
        host="127.0.0.1", port=0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)

    stop = loop.create_future()
    loop.add_reader(sys.stdin.fileno(),
                    lambda: stop.done() or (os.read(sys.stdin.fileno(), 4096) or stop.set_result(None)))
    await stop
    server.close()


def main():
    # The clear-text login without TLS and the handshakes that fail are meant.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--login", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--stall", choices=["after-dot", "quit"])
    parser.add_argument("--trickle", action="store_true")
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
