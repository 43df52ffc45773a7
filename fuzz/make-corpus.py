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

# A preset file as the editor writes it: CR LF, indented, attribute lists wrapped; with a comment,
# escapes, lane powers, a scale under lock and arpeggiator settings of a pattern not on show.
editor_preset = "\r\n".join([
    '<?xml version="1.0" encoding="UTF-8"?>',
    '',
    '<TRELVO pluginVersion="1.561" pname="a &amp; b &#233;">',
    '  <mainparams>',
    '    <PARAM id="F_z" value="1.0"/>',
    '    <PARAM id="Z_d" value="2.0"/>',
    '  </mainparams>',
    '  <!-- note -->',
    '  <maintree roworder="13_4" Y_a="1" A_k="1" C_c0="0.5" B_c0="1"',
    '            P_a="1">',
    '    <snapmain>',
    '      <snap1/>',
    '      <snap2 C_stp1="0.5" B_stp1="1" P_dir="2" P_hld="1" P_ntodr="3" P_octrng="2"',
    '             P_adv="2"/>',
    '    </snapmain>',
    '    <scaletree Z_e1="1" Z_e3="0" Z_f2="0" Z_g="1"/>',
    '  </maintree>',
    '</TRELVO>',
    ''])
old_layout = '<maintree Y_a="2"><snapmain><snap3 B_size="7" B_stp1="1" C_stp1="0.6" P_dir="1"/></snapmain></maintree>'
nonfinite = '<maintree Y_a="0" C_c0="nan"><snapmain><snap1 C_stp1="nan" C_stp2="inf" B_stp1="-inf"/></snapmain></maintree>'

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
    "preset-editor-layout.xml": editor_preset.encode("utf-8"),
    "state-old-layout.bin": state_block(document(old_layout, version="0.84")),
    "state-nonfinite-steps.bin": state_block(document(nonfinite)),
}

corpus = pathlib.Path(__file__).resolve().parent / "corpus"
corpus.mkdir(exist_ok=True)
for name, data in seeds.items():
    (corpus / name).write_bytes(data)
