#!/usr/bin/env python3
"""Makes src/app/game_texts.h from tools/game_texts.txt.

The game compares and stores its texts as code page 932 (Shift-JIS) bytes,
the encoding of its data files. Its own Japanese literals are kept here as
UTF-8 and written into the header as octal byte escapes, so that every
compiler builds them the same way, with no execution-charset option.

    python3 tools/make_game_texts.py          # write the header
    python3 tools/make_game_texts.py --check  # is the header up to date?
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "tools" / "game_texts.txt"
HEADER = ROOT / "src" / "app" / "game_texts.h"


def c_literal(text):
    out = []
    for b in text.encode("cp932"):
        if b >= 0x80 or b < 0x20 or b in (0x22, 0x5C, 0x3F):
            out.append("\\%03o" % b)
        else:
            out.append(chr(b))
    return '"' + "".join(out) + '"'


def render():
    lines = [
        "// Made by tools/make_game_texts.py from tools/game_texts.txt: edit the",
        "// table, not this file. The game's own texts as code page 932 bytes, each",
        "// with its text in the comment.",
        "#pragma once",
        "",
        "namespace texts {",
        "",
    ]
    names = set()
    for number, raw in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        # Only ASCII blanks separate: a text may begin with a full-width space.
        if not raw.strip(" \t") or raw.lstrip(" \t").startswith("#"):
            continue
        match = re.fullmatch(r"([A-Za-z][A-Za-z0-9_]*)[ \t]+(.*?)[ \t]*", raw)
        if not match:
            sys.exit("%s:%d: a name and a text are needed" % (TABLE, number))
        name, text = match.groups()
        if name in names:
            sys.exit("%s:%d: %s given twice" % (TABLE, number, name))
        names.add(name)
        lines.append("inline constexpr char k%s[] = %s;  // %s" % (name, c_literal(text), text))
    lines += ["", "}  // namespace texts", ""]
    return "\n".join(lines)


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        if not HEADER.exists() or HEADER.read_text(encoding="utf-8") != text:
            sys.exit("%s is out of date: run tools/make_game_texts.py" % HEADER)
        return
    HEADER.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
