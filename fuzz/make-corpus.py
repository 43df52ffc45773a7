#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the state fuzzer into fuzz/corpus.

A state block is JUCE's binary XML wrapper: "VC2!", the text length as 32-bit little-endian,
the UTF-8 text and a terminating zero byte."""
import pathlib
import struct

HEADER = '<?xml version="1.0" encoding="UTF-8"?> '


def state_block(text: str) -> bytes:
    body = text.encode("utf-8")
    return b"VC2!" + struct.pack("<I", len(body)) + body + b"\0"


def document(main_tree: str = "<maintree/>", version: str = "1.561") -> str:
    return (HEADER + f'<TRELVO pluginVersion="{version}" pname="x"><mainparams/>'
            + main_tree + "</TRELVO>")


gates = " ".join(f'B_c{i}="1"' for i in range(16))
steps = " ".join(f'B_stp{i}="1"' for i in range(1, 17))
with_steps = f'<maintree {gates} Y_a="0"><snapmain><snap1 {steps}/></snapmain></maintree>'
params = '<mainparams><PARAM id="A_b" value="0.5"/></mainparams>'

seeds = {
    "state-minimal.bin": state_block(document()),
    "state-gate-steps.bin": state_block(document(with_steps)),
    "state-old-version.bin": state_block(document(version="1.2")),
    "state-with-param.bin": state_block(document().replace("<mainparams/>", params)),
    "state-wrong-root.bin": state_block(HEADER + "<OTHER/>"),
    "state-truncated-text.bin": state_block(document())[:40],
    "state-header-only.bin": state_block(document())[:8],
    "state-length-too-long.bin": b"VC2!" + struct.pack("<I", 1 << 30) + b"<TRELVO/>\0",
    "preset-minimal.xml": document().encode("utf-8"),
    "preset-gate-steps.xml": document(with_steps).encode("utf-8"),
    "preset-unclosed.xml": document().encode("utf-8")[:-9],
}

corpus = pathlib.Path(__file__).resolve().parent / "corpus"
corpus.mkdir(exist_ok=True)
for name, data in seeds.items():
    (corpus / name).write_bytes(data)
