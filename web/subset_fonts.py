#!/usr/bin/env python3
"""Cuts the game's CJK fonts down to the characters its texts use, for the web page.

    subset_fonts.py OUT_DIR FONT_DIR TEXT_DIR...

The page downloads its files, and Noto Sans CJK is 20 MB a weight; the game's texts (the
content's JSON and the strings of its code) use a few hundred characters. Each collection
(NotoSansCJK-Regular.ttc, -Bold.ttc) is written again with the same number of faces, every one
the simplified Chinese face cut down to those characters and to printable ASCII, so the engine
opens it by the same path and face index as on the desktop.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SIMPLIFIED_CHINESE_FACE = 2  # Font::kSimplifiedChineseFace
TEXT_SUFFIXES = (".json", ".cpp", ".h")


def characters(dirs):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("\u00a0\u2026\u00d7\u2013\u2014\u00b7")  # no-break space, ellipsis, ×, dashes
    for top in dirs:
        for folder, _, files in os.walk(top):
            for name in files:
                if name.endswith(TEXT_SUFFIXES):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        chars.update(c for c in f.read() if ord(c) >= 0x80 and c.isprintable())
    return chars


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    out_dir, font_dir, text_dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    chars = characters(text_dirs)
    os.makedirs(out_dir, exist_ok=True)
    for name in ("NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"):
        source = os.path.join(font_dir, name)
        collection = TTCollection(source)
        face = collection.fonts[SIMPLIFIED_CHINESE_FACE]
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="".join(sorted(chars)))
        subsetter.subset(face)
        out = TTCollection()
        out.fonts = [face] * len(collection.fonts)
        target = os.path.join(out_dir, name)
        out.save(target + ".tmp", shareTables=True)
        os.replace(target + ".tmp", target)
        print(f"{name}: {len(chars)} characters, {os.path.getsize(source)} -> "
              f"{os.path.getsize(target)} bytes")


if __name__ == "__main__":
    main()
