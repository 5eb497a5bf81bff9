#!/usr/bin/python3
"""Makes the page's fonts from Debian's Liberation 2 faces: only the characters the game can show
(Basic Latin, Latin-1 and Latin Extended-A, for the texts and the players' names), renamed as the
font licence asks of a modified face that keeps a reserved name, with the licence beside them.

    fonts.py FONT-FOLDER LICENCE OUT-FOLDER
"""
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The file the game opens (platform/web/WebFontFiles.cpp), the Liberation face it is made from,
# and its new family name.
FACES = [
    ('sans-regular.ttf', 'LiberationSans-Regular.ttf', 'Murkdelve Sans'),
    ('sans-bold.ttf', 'LiberationSans-Bold.ttf', 'Murkdelve Sans'),
    ('mono-regular.ttf', 'LiberationMono-Regular.ttf', 'Murkdelve Mono'),
]
UNICODES = list(range(0x20, 0x7F)) + list(range(0xA0, 0x180))


def main():
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    source, licence, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    for name, face, family in FACES:
        font = TTFont(os.path.join(source, face))
        options = subset.Options()
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=UNICODES)
        subsetter.subset(font)
        style = font['name'].getDebugName(2) or 'Regular'
        for record in font['name'].names:
            if record.nameID in (1, 16):
                record.string = family
            elif record.nameID == 4:
                record.string = f'{family} {style}'
            elif record.nameID == 6:
                record.string = f'{family.replace(" ", "")}-{style}'
            elif record.nameID == 3:
                record.string = f'{family}: {face}'
        font.save(os.path.join(out, name))
    with open(licence) as f:
        text = f.read()
    with open(os.path.join(out, 'LICENSE.txt'), 'w') as f:
        f.write('The fonts in this folder are made from the Liberation fonts (version 2) of\n'
                'Debian\'s fonts-liberation2 package, keeping only the characters the game shows,\n'
                'and renamed (Murkdelve Sans from Liberation Sans, Murkdelve Mono from Liberation\n'
                'Mono) as the licence asks of a modified font. Their copyright and licence:\n\n')
        f.write(text)


if __name__ == '__main__':
    main()
