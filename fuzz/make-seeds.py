#!/usr/bin/env python3
"""Writes the fuzzer's seed inputs into corpus/text/ (run once; the output is committed).

Layout of an input, as TextFuzz.cpp reads it: separator, a backslash and one more byte,
the text, then the count as 8 bytes (FuzzedDataProvider reads integers from the end, last
byte most significant, as an offset from the type's minimum).
"""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
out = here / "corpus" / "text"
out.mkdir(parents=True, exist_ok=True)


def gb(s):
    return s.encode("gb18030")


seeds = {
    "name": (b"", gb("张三男"), 2),
    "name-negative-cut": (b"", gb("张三男"), -3),
    "name-long-cut": (b"", gb("李四女"), 99),
    "full-width-digits": (b"", gb("１２３．５"), 4),
    "full-width-space-sign": (b"", gb("\u3000－４２"), 0),
    "number-exponent": (b"", b" -12.5e3x", 7),
    "number-plus": (b"", b"+7", -(2**63)),
    "integer-wraps": (b"", b"9999999999", 2**63 - 1),
    "number-tiny": (b"", b"1e-400", 1),
    "number-huge": (b"", b"-1e400", 1),
    "number-point-only": (b"", b"-.e5", 1),
    "cut-inside-character": (b"", b"a\xd5", 1),
    "unfinished-four-byte": (b"", b"\x81\x30", 1),
    "unfinished-four-byte-3": (b"", b"\x81\x30\x81", 2),
    "invalid-single-bytes": (b"", b"\x80\xff\x81\x7f", 2),
    "four-byte-edges": (b"", bytes.fromhex("81308130 8431a439 90308130 e3329a35"), 8),
    "four-byte-gaps": (b"", bytes.fromhex("8431a530 84318730 e3329b30 fe39fe39"), 4),
    "emoji": (b"", gb("名字a😀，"), 5),
    "lines": (b"\r\n", gb("及格\r\n良好\r\n\r\n优秀"), 3),
    "commas": (b"", b"a,b,,c,", 3),
    "full-width-comma": (b"\xa3\xac", gb("及格，继续使用"), 4),
    "separator-overlap": (b"aa", b"aaaaa", 2),
}

for name, (separator, text, n) in seeds.items():
    assert b"\\" not in separator
    data = separator + b"\\x" + text + struct.pack("<Q", (n + 2**63) % 2**64)
    (out / name).write_bytes(data)

# The whole input is also a text and a source of code points: one seed that is valid UTF-8.
(out / "utf8-input").write_bytes("名字a😀，\u0080\uffff\U0010ffff".encode("utf-8"))
