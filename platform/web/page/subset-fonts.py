#!/usr/bin/python3
"""Makes the page's two faces: the IPA fonts cut down to the characters the program can show,
renamed (a derived font may not keep the original's name under the IPA Font License), as WOFF2,
with the licence beside them.

Usage: subset-fonts.py OUTDIR LICENCE_SOURCE TEXT_FILE...
The characters are those of the text files (the program's resources and its own texts) and the
printable ASCII range.
"""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

FACES = [
    # (source, family, file)
    ('/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf', 'Tovik Mincho', 'tovik-mincho.woff2'),
    ('/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf', 'Tovik PGothic', 'tovik-pgothic.woff2'),
]


def characters(files):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for name in files:
        chars |= {c for c in Path(name).read_text(encoding='utf-8') if ord(c) > 0x7E}
    # The full-width and half-width forms the texts use come through as they are; no controls.
    return sorted(c for c in chars if c.isprintable() or c == '\u3000')


def rename(font, family):
    names = font['name']
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    postscript = family.replace(' ', '')
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        names.setName(family, 1, platform, encoding, language)
        names.setName(family, 4, platform, encoding, language)
        names.setName(postscript + ';subset', 3, platform, encoding, language)
        names.setName(postscript, 6, platform, encoding, language)
        names.setName('Regular', 2, platform, encoding, language)
    names.setName('A subset of the IPA fonts for Vorrin, renamed as the IPA Font License v1.0 requires '
                  'of a derived program', 10, 3, 1, 0x409)


def main():
    out = Path(sys.argv[1])
    licence_source = Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = ''.join(characters(sys.argv[3:]))
    for source, family, filename in FACES:
        options = subset.Options()
        options.flavor = 'woff2'
        options.layout_features = ['*']
        options.name_IDs = ['*']
        options.name_languages = ['*']
        options.notdef_outline = True
        options.hinting = False
        font = TTFont(source)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        rename(font, family)
        font.flavor = 'woff2'
        font.save(out / filename)
    # The licence text as Debian's copyright file carries it (its "License: IPA-1" paragraph).
    lines = licence_source.read_text(encoding='utf-8').splitlines()
    start = max(i for i, l in enumerate(lines) if l.strip() == 'License: IPA-1')
    body = []
    for line in lines[start + 1:]:
        if line and not line.startswith(' '):
            break
        body.append('' if line.strip() == '.' else line[1:])
    (out / 'LICENSE-IPA-Font.txt').write_text(
        'tovik-mincho.woff2 and tovik-pgothic.woff2 are derived programs of the IPA fonts\n'
        '(IPAMincho ipam.ttf and IPAPGothic ipagp.ttf, Debian packages fonts-ipafont-mincho and\n'
        'fonts-ipafont-gothic): subsets with only the characters this program shows, renamed\n'
        '"Tovik Mincho" and "Tovik PGothic" as the licence requires of a derived program.\n'
        'The original fonts are available from https://moji.or.jp/ipafont/.\n\n' + '\n'.join(body).strip() + '\n',
        encoding='utf-8-sig')  # the mark makes browsers read it as UTF-8 whatever charset the server gives


if __name__ == '__main__':
    main()
