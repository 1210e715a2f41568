#!/usr/bin/env python3
"""Builds the installer's page tables from resources/page_layouts.txt and resources/languages/*.txt.

    page-tables.py RESOURCES OUT_DIR

writes OUT_DIR/page_tables.inc (the layouts, each language's placements and its texts as one zlib
stream, for src/wizard/page_tables.cpp) and OUT_DIR/strings.rc (the string table of every
language). Every language must give every text its pages show; anything missing, unknown or
malformed stops the build with the file and line.
"""
import os
import re
import sys
import zlib

# The window styles the layouts name. Every control is a visible child; a style name alone
# (BS_PUSHBUTTON, SS_LEFT, ES_LEFT) may stand for the kind whose bits are zero.
STYLES = {
    'WS_POPUP': 0x80000000, 'WS_CHILD': 0x40000000, 'WS_VISIBLE': 0x10000000, 'WS_CAPTION': 0x00C00000,
    'WS_BORDER': 0x00800000, 'WS_VSCROLL': 0x00200000, 'WS_HSCROLL': 0x00100000, 'WS_SYSMENU': 0x00080000,
    'WS_GROUP': 0x00020000, 'WS_TABSTOP': 0x00010000, 'DS_SETFONT': 0x40, 'DS_MODALFRAME': 0x80,
    'BS_PUSHBUTTON': 0, 'BS_DEFPUSHBUTTON': 1, 'BS_AUTOCHECKBOX': 3, 'BS_GROUPBOX': 7,
    'SS_LEFT': 0, 'SS_RIGHT': 2, 'SS_ICON': 3, 'SS_BLACKRECT': 4, 'SS_BITMAP': 0xE, 'SS_NOPREFIX': 0x80,
    'SS_SUNKEN': 0x1000,
    'ES_LEFT': 0, 'ES_MULTILINE': 4, 'ES_AUTOHSCROLL': 0x80, 'ES_READONLY': 0x800,
    'LBS_NOTIFY': 1, 'LBS_OWNERDRAWFIXED': 0x10, 'LBS_NOINTEGRALHEIGHT': 0x100, 'LBS_MULTICOLUMN': 0x200,
    'LBS_NODATA': 0x2000, 'LBS_NOSEL': 0x4000,
}
# Not a style: the control holds a path or an address, read left to right in every language.
READS_LEFT_TO_RIGHT = 'READ_LTR'
PAGE_STYLE = STYLES['DS_SETFONT'] | STYLES['DS_MODALFRAME'] | STYLES['WS_POPUP'] | STYLES['WS_VISIBLE'] | \
    STYLES['WS_CAPTION'] | STYLES['WS_SYSMENU']
CONTROL_STYLE = STYLES['WS_CHILD'] | STYLES['WS_VISIBLE']
# Predefined classes by their ordinals, as the dialog manager reads them; other classes by name.
CLASS_ORDINALS = {'Button': 0x80, 'Edit': 0x81, 'Static': 0x82, 'ListBox': 0x83}
DEFAULT_FONT = (8, 'MS Shell Dlg')
ENGLISH_STRING_IDS = (501, 504, 505, 506, 507, 508, 513, 514)
NO_SLOT = 0xFFFF


class Failure(Exception):
    pass


def fail(path, number, message):
    raise Failure('%s:%d: %s' % (path, number, message))


def unquote(text, path, number):
    """A text in double quotes with \\n, \\", \\\\ and \\uXXXX (an invisible mark, written so that a reader
    sees it); the rest of the line must be empty."""
    match = re.fullmatch(r'"((?:[^"\\]|\\.)*)"\s*', text)
    if not match:
        fail(path, number, 'expected a text in double quotes: %s' % text)
    out, body, i = [], match.group(1), 0
    while i < len(body):
        c = body[i]
        if c == '\\' and body[i + 1] == 'u':
            code = body[i + 2:i + 6]
            if not re.fullmatch(r'[0-9A-Fa-f]{4}', code):
                fail(path, number, 'expected four hexadecimal digits after \\u')
            out.append(chr(int(code, 16)))
            i += 6
        elif c == '\\':
            escape = body[i + 1]
            if escape not in 'n"\\':
                fail(path, number, 'unknown escape \\%s' % escape)
            out.append('\n' if escape == 'n' else escape)
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def lines_of(path):
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if stripped and not stripped.startswith('#'):
                yield number, stripped


def control_ids(path):
    ids = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            match = re.match(r'#define\s+(IDC_\w+)\s+\(?(-?\d+)\)?', line)
            if match:
                ids[match.group(1)] = int(match.group(2))
    return ids


def read_layouts(path, ids):
    pages = []
    for number, line in lines_of(path):
        header = re.fullmatch(r'\[(\w+)\]\s+(\d+)\s+(\d+)', line)
        if header:
            pages.append({'name': header.group(1), 'cx': int(header.group(2)), 'cy': int(header.group(3)),
                          'controls': []})
            continue
        if not pages:
            fail(path, number, 'a control before the first [PAGE]')
        fields = line.split(None, 8)
        if len(fields) < 8:
            fail(path, number, 'expected: name id class styles x y cx cy [text]')
        name, id_name, class_name, styles = fields[:4]
        optional = name.startswith('?')
        name = name.lstrip('?')
        if id_name not in ids:
            fail(path, number, 'unknown control id %s' % id_name)
        style, reads_ltr = CONTROL_STYLE, False
        for part in styles.split('|'):
            if part == READS_LEFT_TO_RIGHT:
                reads_ltr = True
            elif part in STYLES:
                style |= STYLES[part]
            else:
                fail(path, number, 'unknown style %s' % part)
        text = fields[8] if len(fields) > 8 else ''
        control = {'name': name, 'id': ids[id_name], 'class': class_name, 'style': style,
                   'place': tuple(int(v) for v in fields[4:8]), 'optional': optional, 'ltr': reads_ltr,
                   'fixed': None, 'ordinal': 0}
        if text.startswith('#'):
            control['ordinal'] = int(text[1:])
        elif text:
            control['fixed'] = unquote(text, path, number)
        if any(c['name'] == name for c in pages[-1]['controls']):
            fail(path, number, 'a second control named %s' % name)
        pages[-1]['controls'].append(control)
    return pages


def read_language(path, pages):
    language = {'font': DEFAULT_FONT, 'rtl': False, 'strings': {}, 'texts': {}, 'places': {}}
    page_names = {page['name']: page for page in pages}
    section = None
    for number, line in lines_of(path):
        header = re.fullmatch(r'\[(\w+)\]', line)
        if header:
            section = header.group(1)
            if section != 'strings' and section not in page_names:
                fail(path, number, 'no page named %s' % section)
            continue
        key, _, rest = line.partition(' ')
        rest = rest.strip()
        if section is None:
            if key == 'font':
                match = re.fullmatch(r'(\d+)\s+(".*")', rest)
                if not match:
                    fail(path, number, 'expected: font POINTS "FACE"')
                language['font'] = (int(match.group(1)), unquote(match.group(2), path, number))
            elif key == 'direction' and rest in ('ltr', 'rtl'):
                language['rtl'] = rest == 'rtl'
            else:
                fail(path, number, 'expected font, direction or a [section]')
        elif section == 'strings':
            if not key.isdigit():
                fail(path, number, 'expected a string id')
            language['strings'][int(key)] = unquote(rest, path, number)
        elif key.startswith('@'):
            control = key[1:]
            if not any(c['name'] == control for c in page_names[section]['controls']):
                fail(path, number, '%s has no control named %s' % (section, control))
            values = rest.split()
            if len(values) != 4 or not all(re.fullmatch(r'-?\d+', v) for v in values):
                fail(path, number, 'expected: @name x y cx cy')
            language['places'][(section, control)] = tuple(int(v) for v in values)
        else:
            if key != 'caption' and not any(c['name'] == key for c in page_names[section]['controls']):
                fail(path, number, '%s has no control named %s' % (section, key))
            if (section, key) in language['texts']:
                fail(path, number, 'a second text for %s' % key)
            language['texts'][(section, key)] = unquote(rest, path, number)
    return language


def text_slots(pages):
    """(page, name) of every text a language gives, in slot order: each page's caption, then its
    controls that show a language's text."""
    slots = []
    for page in pages:
        slots.append((page['name'], 'caption'))
        for control in page['controls']:
            if control['fixed'] is None and not control['ordinal']:
                slots.append((page['name'], control['name']))
    return slots


def check_language(path, language, pages, slots):
    optional = {(p['name'], c['name']) for p in pages for c in p['controls'] if c['optional']}
    for key in slots:
        placed = key not in optional or key in language['places']
        if placed and key not in language['texts']:
            raise Failure('%s: no text for %s.%s' % (path, key[0], key[1]))
        if not placed and key in language['texts']:
            raise Failure('%s: a text for %s.%s, which it does not place' % (path, key[0], key[1]))
    for key in language['texts']:
        if key not in slots:
            raise Failure('%s: %s.%s shows the same text in every language' % (path, key[0], key[1]))
    ids = sorted(language['strings'])
    offset = ids[0] - ENGLISH_STRING_IDS[0] if ids else 0
    if ids != [i + offset for i in ENGLISH_STRING_IDS]:
        raise Failure('%s: [strings] must hold the ids %s plus one offset' % (path, ', '.join(map(str, ENGLISH_STRING_IDS))))


def c_string(text):
    out = []
    for byte in text.encode('utf-8'):
        if byte in (0x22, 0x5C):
            out.append('\\' + chr(byte))
        elif 0x20 <= byte < 0x7F and byte != 0x3F:  # no '?': trigraphs
            out.append(chr(byte))
        else:
            out.append('\\%03o' % byte)
    return '"' + ''.join(out) + '"'


def rc_string(text):
    return '"' + text.replace('"', '""').replace('\\', '\\\\').replace('\n', '\\n') + '"'


def write_tables(out_dir, pages, languages, slots):
    slot_of = {key: i for i, key in enumerate(slots)}
    lines = ['// Made by scripts/page-tables.py from resources/page_layouts.txt and resources/languages/*.txt.', '']
    lines.append('const PageControl kPageControls[] = {')
    for page in pages:
        for c in page['controls']:
            ordinal = CLASS_ORDINALS.get(c['class'], 0)
            class_name = 'nullptr' if ordinal else c_string(c['class'])
            slot = NO_SLOT if c['fixed'] is not None or c['ordinal'] else slot_of[(page['name'], c['name'])]
            flags = (1 if c['optional'] else 0) | (2 if c['ltr'] else 0)
            fixed = 'nullptr' if c['fixed'] is None else c_string(c['fixed'])
            x, y, cx, cy = c['place']
            lines.append('    {%s, 0x%02X, 0x%08X, %d, %d, %d, %d, %d, %d, %d, %s, %d},  // %s.%s' % (
                class_name, ordinal, c['style'], c['id'], x, y, cx, cy, slot, c['ordinal'], fixed, flags,
                page['name'], c['name']))
    lines.append('};')
    lines.append('const PageLayout kPageLayouts[] = {')
    first = 0
    for page in pages:
        lines.append('    {"%s", 0x%08X, %d, %d, %d, %d, %d},' % (
            page['name'], PAGE_STYLE, page['cx'], page['cy'], slot_of[(page['name'], 'caption')], first,
            len(page['controls'])))
        first += len(page['controls'])
    lines.append('};')
    lines.append('const size_t kPageLayoutCount = %d;' % len(pages))
    lines.append('const uint16_t kPageTextSlotCount = %d;' % len(slots))

    streams = bytearray()
    placements = []
    rows = []
    for word, language in languages:
        texts = b''.join(language['texts'].get(key, '').encode('utf-8') + b'\0' for key in slots)
        stream = zlib.compress(texts, 9)
        first_placement = len(placements)
        for page_index, page in enumerate(pages):
            for control_index, c in enumerate(page['controls']):
                place = language['places'].get((page['name'], c['name']))
                if place:
                    placements.append((page_index, control_index) + place)
        points, face = language['font']
        rows.append('    {"%s", %d, %s, %d, %d, %d, %d, %d, %d},' % (
            word, points, c_string(face), 1 if language['rtl'] else 0, len(streams), len(stream), len(texts),
            first_placement, len(placements) - first_placement))
        streams += stream
    lines.append('const ControlPlacement kControlPlacements[] = {')
    for p in placements:
        lines.append('    {%d, %d, %d, %d, %d, %d},' % p)
    if not placements:
        lines.append('    {0, 0, 0, 0, 0, 0},')
    lines.append('};')
    lines.append('// Each language\'s texts, slot by slot, NUL-terminated UTF-8, as one zlib stream.')
    lines.append('const uint8_t kInterfaceTextStreams[] = {')
    for i in range(0, len(streams), 24):
        lines.append('    ' + ', '.join('%d' % b for b in streams[i:i + 24]) + ',')
    lines.append('};')
    lines.append('const InterfaceLanguage kInterfaceLanguages[] = {')
    lines.extend(rows)
    lines.append('};')
    lines.append('const size_t kInterfaceLanguageCount = %d;' % len(languages))
    write_text(os.path.join(out_dir, 'page_tables.inc'), '\n'.join(lines) + '\n')

    rc = ['// Made by scripts/page-tables.py from resources/languages/*.txt: the string table of every',
          '// language, at the English ids plus the language\'s offset.',
          '#pragma code_page(65001)', '', 'LANGUAGE 0, 0', '', 'STRINGTABLE', 'BEGIN']
    for word, language in languages:
        for string_id in sorted(language['strings']):
            rc.append('  %d %s' % (string_id, rc_string(language['strings'][string_id])))
    rc.append('END')
    write_text(os.path.join(out_dir, 'strings.rc'), '\n'.join(rc) + '\n')


def write_text(path, text):
    with open(path + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(path + '.tmp', path)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write('usage: page-tables.py RESOURCES OUT_DIR\n')
        return 2
    resources, out_dir = sys.argv[1:]
    try:
        ids = control_ids(os.path.join(resources, 'control_ids.h'))
        pages = read_layouts(os.path.join(resources, 'page_layouts.txt'), ids)
        slots = text_slots(pages)
        folder = os.path.join(resources, 'languages')
        languages = []
        for name in sorted(os.listdir(folder)):
            if not name.endswith('.txt'):
                continue
            path = os.path.join(folder, name)
            language = read_language(path, pages)
            check_language(path, language, pages, slots)
            languages.append((name[:-4], language))
        os.makedirs(out_dir, exist_ok=True)
        write_tables(out_dir, pages, languages, slots)
    except Failure as failure:
        sys.stderr.write('page-tables.py: %s\n' % failure)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
