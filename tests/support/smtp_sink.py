#!/usr/bin/python3
"""A loopback SMTP server for the mail tests.

Listens on 127.0.0.1 at a free port and prints "PORT <n>" on its first line of output. Offers
AUTH LOGIN and PLAIN without TLS and accepts only the user and password given. Every message is
kept as <n>.eml in the output folder, with <n>.json beside it: the envelope, the login used, the
decoded headers and body, and each attachment decoded into <n>-<k>.bin.
"""
import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import sys

from aiosmtpd.smtp import SMTP, AuthResult


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = os.path.join(self.folder, str(self.count))
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        attachments = []
        body = None
        for part in message.walk():
            if part.is_multipart():
                continue
            if part.get_filename():
                name = "%s-%d.bin" % (stem, len(attachments) + 1)
                with open(name, "wb") as out:
                    out.write(part.get_payload(decode=True))
                attachments.append({"filename": part.get_filename(),
                                    "content_type": part.get_content_type(),
                                    "file": name})
            elif body is None and part.get_content_type() == "text/plain":
                body = part.get_content()
        login = None
        if session.authenticated and session.auth_data is not None:
            login = session.auth_data.login.decode()
        senders = message["From"].addresses if message["From"] else ()
        summary = {
            "mail_from": envelope.mail_from,
            "from_display_name": senders[0].display_name if senders else None,
            "rcpt_tos": envelope.rcpt_tos,
            "login": login,
            "header_names": list(message.keys()),
            "headers": {k: str(v) for k, v in message.items()},
            "body": body,
            "attachments": attachments,
        }
        # Written before the reply, so the client finds both files once it is told "250".
        with open(stem + ".eml", "wb") as out:
            out.write(raw)
        with open(stem + ".json", "w") as out:
            json.dump(summary, out)
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--user", default="agent")
    parser.add_argument("--password", default="secret")
    args = parser.parse_args()

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == args.user.encode() and auth_data.password == args.password.encode()
        # handled=False makes the server answer a refusal with 535 itself.
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)

    logging.getLogger("mail.log").setLevel(logging.ERROR)   # quiet about its own deprecations
    sink = Sink(args.out)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    factory = lambda: SMTP(sink, hostname="sink.test", authenticator=authenticator,
                           auth_require_tls=False, auth_required=False, loop=loop)
    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
