"""The save file format, written a second time with nothing but the openssl command and zlib."""
import argparse
import struct
import subprocess
import sys
import zlib
from pathlib import Path

HEADER = b"\xde\xad\xb0\x75" + struct.pack("<4i", 0, 0, 3, 0)


def openssl(data, *arguments):
    return subprocess.run(["openssl", *arguments], input=data, stdout=subprocess.PIPE, check=True).stdout


def digest(head, content):
    return openssl(head + bytes(64) + content, "dgst", "-sha512", "-binary")


def cipher(direction, key, head, data):
    return openssl(data, "enc", direction, "-aes-256-cfb", "-K", key, "-iv", head[20:].hex())


def encode(key, text):
    head = HEADER + openssl(b"", "rand", "16")
    body = zlib.compress(text)
    content = struct.pack("<2i", len(text), len(body)) + body
    return head + cipher("-e", key, head, digest(head, content) + content)


def decode(key, file):
    head = file[:36]
    plain = cipher("-d", key, head, file[36:])
    text = zlib.decompress(plain[72:])
    assert head[:20] == HEADER
    assert plain[:64] == digest(head, plain[64:])
    assert struct.unpack("<2i", plain[64:72]) == (len(text), len(plain) - 72)
    return text


parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("action", choices=["encode", "decode"], help="encode a record's JSON, or decode a save to it")
parser.add_argument("key", metavar="KEY_HEX", help="the setting saveKey of the player's settings.json")
parser.add_argument("source", metavar="FROM", type=Path)
parser.add_argument("target", metavar="TO", type=Path)
arguments = parser.parse_args()
try:
    result = {"encode": encode, "decode": decode}[arguments.action](arguments.key, arguments.source.read_bytes())
except (OSError, subprocess.CalledProcessError, zlib.error, AssertionError) as error:
    sys.exit(f"save_file_peer.py: {arguments.source} could not be {arguments.action}d: {error or 'its check fails'}")
arguments.target.write_bytes(result)
