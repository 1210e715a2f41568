#!/usr/bin/env python3
"""Builds the installer's language and page tables from resources/languages/languages.txt,
resources/page_layouts.txt, resources/control_ids.h and resources/languages/<tag>.txt.

    page-tables.py RESOURCES OUT_DIR

writes into OUT_DIR:
  languages.inc         kLanguages and a constant per language code (src/language/languages.h)
  string_ids.h          the string table's English ids by name (src/language/localized_strings.h)
  page_layout_ids.h     PageLayoutId, one enumerator per layout (src/wizard/page_tables.h)
  page_tables.inc       the layouts, each language's placements and its texts as one zlib stream
                        (src/wizard/page_tables.cpp)
  page_win32_values.h   the Win32 values written into the tables, which the win32 build holds
                        against the Windows headers (tests/win32/page_win32_values_check.cpp)
  strings.rc            the string table of every language
Every language must give every text its pages show and every string; anything missing, unknown or
malformed stops the build with the file and line.
"""
import os
import re
import sys
import unicodedata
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
NO_SLOT = 0xFFFF
# The language numbers count from 1; 15 names no language (the package format's first 26 are
# fixed, and a new language takes the next free one).
NO_LANGUAGE_CODE = 15
RIGHT_TO_LEFT_MARK = '\u200f'
RIGHT_TO_LEFT_EMBEDDING = '\u202b'
POP_DIRECTIONAL_FORMATTING = '\u202c'
# Strings that never reach a control: the box that shows the first reads right to left by itself
# (and Windows' ANSI code pages have no embedding marks), the other two name folders.
UNEMBEDDED_STRINGS = ('old_windows', 'window_name', 'my_icons')
TABLE_FILE = 'languages.txt'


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


def evaluate(expression, names, path, number):
    """A #define's value: decimal or hexadecimal numbers, names defined above it, + and -, and
    parentheses; anything else fails."""
    tokens = re.findall(r'0[xX][0-9A-Fa-f]+|\d+|\w+|[-+()]|\S', expression)
    position = [0]

    def peek():
        return tokens[position[0]] if position[0] < len(tokens) else None

    def take():
        position[0] += 1
        return tokens[position[0] - 1]

    def operand():
        token = take() if peek() is not None else None
        if token == '(':
            value = total()
            if peek() != ')':
                fail(path, number, 'cannot read the value %s' % expression)
            take()
            return value
        if token in ('-', '+'):
            value = operand()
            return -value if token == '-' else value
        if token and re.fullmatch(r'0[xX][0-9A-Fa-f]+|0|[1-9]\d*', token):  # no octal
            return int(token, 0)
        if token in names:
            return names[token]
        fail(path, number, 'cannot read the value %s' % expression)

    def total():
        value = operand()
        while peek() in ('+', '-'):
            value = value + operand() if take() == '+' else value - operand()
        return value

    value = total()
    if peek() is not None:
        fail(path, number, 'cannot read the value %s' % expression)
    return value


def control_ids(path):
    """Every #define of the header by name; a #define it cannot read stops the build."""
    ids = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            code = line.split('//')[0].strip()
            if not code.startswith('#define'):
                continue
            match = re.fullmatch(r'#define\s+(\w+)\s+(.+)', code)
            if not match:
                fail(path, number, 'cannot read the #define: %s' % code)
            if match.group(1) in ids:
                fail(path, number, '%s is defined twice' % match.group(1))
            ids[match.group(1)] = evaluate(match.group(2), ids, path, number)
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


def windows_languages(field, path, number):
    """The Windows languages that pick a user interface: a primary language (0x1A: every
    sublanguage of it the table names nowhere else), or whole LANGIDs (0x041A,0x101A: these
    alone, before any primary language is looked at); '-' for none. Returns (primary, LANGIDs)."""
    if field == '-':
        return 0, []
    values = [int(value, 16) for value in field.split(',')]
    if len(field.split(',')[0]) <= 5:
        return values[0], []
    primaries = {value & 0x3FF for value in values}
    if len(primaries) != 1 or len(set(values)) != len(values):
        fail(path, number, 'the LANGIDs of a language share one primary language, each named once')
    return primaries.pop(), values


def check_directive_word(word, rows, path, number):
    """A directive matches the first keyword it begins with, so a word that begins with another
    word (or with "def", which would read as #ifdef) could never be told apart."""
    if word.startswith('def'):
        fail(path, number, 'a directive word may not begin with "def" (#if%s reads as #ifdef...)' % word)
    for other in rows:
        if word.startswith(other['word']) or other['word'].startswith(word):
            fail(path, number, 'the directive words %s and %s begin alike: #if%s would match both' % (
                other['word'], word, max(word, other['word'], key=len)))


def read_language_table(path):
    """The language rows, in the order their interfaces were added, each with the comment above
    it; the string names at their English ids; the step between two languages' string ids."""
    table = {'rows': [], 'strings': {}, 'step': None}
    section, comment = None, []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if stripped.startswith('#'):
                comment.append(stripped[1:].strip())
                continue
            attached, comment = comment, []
            if not stripped:
                continue
            header = re.fullmatch(r'\[(\w+)\]', stripped)
            fields = stripped.split()
            if header:
                section = header.group(1)
                if section not in ('languages', 'strings'):
                    fail(path, number, 'expected [languages] or [strings]')
            elif section is None and len(fields) == 2 and fields[0] == 'string_id_step' and fields[1].isdigit():
                table['step'] = int(fields[1])
            elif section == 'languages':
                if len(fields) != 6 or not re.fullmatch(r'[a-z]{2,3}(-[A-Za-z0-9]+)*', fields[0]) or \
                        not fields[1].isdigit() or not re.fullmatch(r'[a-z]+', fields[2]) or \
                        not re.fullmatch(r'[A-Z][A-Za-z]+', fields[3]) or \
                        not re.fullmatch(r'0x[0-9A-Fa-f]{1,3}|0x[0-9A-Fa-f]{4}(,0x[0-9A-Fa-f]{4})*|-', fields[4]) or \
                        not fields[5].isdigit():
                    fail(path, number, 'expected: tag code word Name 0xPRIMARY|0xLANGID,...|- codepage')
                row = {'tag': fields[0], 'code': int(fields[1]), 'word': fields[2], 'name': fields[3],
                       'codepage': int(fields[5]), 'comment': attached, 'line': number}
                row['langid'], row['langids'] = windows_languages(fields[4], path, number)
                if row['code'] < 1 or row['code'] == NO_LANGUAGE_CODE:
                    fail(path, number, 'a language code counts from 1, and %d names no language' % NO_LANGUAGE_CODE)
                for key in ('tag', 'code', 'word', 'name'):
                    if any(other[key] == row[key] for other in table['rows']):
                        fail(path, number, 'a second language with the %s %s' % (key, row[key]))
                check_directive_word(row['word'], table['rows'], path, number)
                if row['langid'] and not row['langids'] and \
                        any(other['langid'] == row['langid'] and not other['langids'] for other in table['rows']):
                    fail(path, number, 'a second language with the Windows language 0x%02X' % row['langid'])
                for langid in row['langids']:
                    if any(langid in other['langids'] for other in table['rows']):
                        fail(path, number, 'a second language with the Windows language 0x%04X' % langid)
                table['rows'].append(row)
            elif section == 'strings':
                if len(fields) != 2 or not re.fullmatch(r'[a-z][a-z0-9_]*', fields[0]) or not fields[1].isdigit():
                    fail(path, number, 'expected: string_name ENGLISH_ID')
                if fields[0] in table['strings'] or int(fields[1]) in table['strings'].values():
                    fail(path, number, 'a second string %s' % stripped)
                table['strings'][fields[0]] = int(fields[1])
            else:
                fail(path, number, 'expected string_id_step N or a [section]')
    if table['step'] is None:
        raise Failure('%s: no string_id_step' % path)
    ids = table['strings'].values()
    if not ids or max(ids) - min(ids) >= table['step']:
        raise Failure('%s: the English string ids must span less than string_id_step' % path)
    interface = [row for row in table['rows'] if row['langid']]
    for place, row in enumerate(interface):
        row['offset'] = place * table['step']
    for row in table['rows']:
        row.setdefault('offset', 0)
    if interface and max(ids) + interface[-1]['offset'] > 0xFFFF:
        raise Failure('%s: string ids past 65535' % path)
    return table


def read_language(path, pages, string_names):
    language = {'font': DEFAULT_FONT, 'rtl': False, 'strings': {}, 'texts': {}, 'places': {}, 'lines': {}}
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
            if key not in string_names:
                fail(path, number, 'no string named %s (languages.txt names them)' % key)
            if key in language['strings']:
                fail(path, number, 'a second text for %s' % key)
            language['strings'][key] = unquote(rest, path, number)
            language['lines'][('strings', key)] = number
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
            language['lines'][(section, key)] = number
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


def check_language(path, language, pages, slots, string_names):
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
    for name in string_names:
        if name not in language['strings']:
            raise Failure('%s: no text for the string %s' % (path, name))
    if language['rtl']:
        check_right_to_left_marks(path, language, pages)
        check_right_to_left_embeddings(path, language)


def check_right_to_left_marks(path, language, pages):
    """A right-to-left language's marks (U+200F) where a control that ignores the reading order
    would put an arrow, dots or a line's last stop on the wrong side: at the end of a button text
    that begins or ends with <, > or dots, and after every full stop, colon, question mark,
    exclamation mark or ellipsis that ends a line."""
    buttons = {(p['name'], c['name']) for p in pages for c in p['controls'] if c['class'] == 'Button'}
    arrows = ('<', '>', '...', '\u2026')
    for key, text in list(language['texts'].items()) + [(('strings', k), t) for k, t in language['strings'].items()]:
        where = '%s:%d' % (path, language['lines'][key])
        if key in buttons:
            bare = text.strip(RIGHT_TO_LEFT_MARK)
            if bare.startswith(arrows) and not text.startswith(RIGHT_TO_LEFT_MARK):
                raise Failure('%s: %s.%s begins with an arrow or dots: \\u200F goes before them' % (where, *key))
            if bare.endswith(arrows) and not text.endswith(RIGHT_TO_LEFT_MARK):
                raise Failure('%s: %s.%s ends with an arrow or dots: \\u200F goes after them' % (where, *key))
        for line in text.split('\n'):
            if line.rstrip(' ').endswith(('.', ':', '?', '!', '\u2026')):
                raise Failure('%s: %s.%s: a line that ends with %r needs \\u200F after it' % (
                    where, key[0], key[1], line.rstrip(' ')[-1]))


def reads_left_to_right_in_part(line):
    """Whether a line holds something a control that ignores the reading order would lay out
    left to right: a Latin (or other left-to-right) letter, a digit, or a number still to come."""
    return '%' in line or any(unicodedata.bidirectional(c) in ('L', 'EN', 'AN') for c in line)


def check_right_to_left_embeddings(path, language):
    """A right-to-left line that mixes in a left-to-right word or a number is embedded (U+202B ...
    U+202C), so that its words stand in a right-to-left order also in a control that lays the line
    out left to right; the strings that never reach a control hold no marks at all."""
    marks = (RIGHT_TO_LEFT_MARK, RIGHT_TO_LEFT_EMBEDDING, POP_DIRECTIONAL_FORMATTING)
    for key, text in list(language['texts'].items()) + [(('strings', k), t) for k, t in language['strings'].items()]:
        where = '%s:%d: %s.%s' % (path, language['lines'][key], *key)
        if key[0] == 'strings' and key[1] in UNEMBEDDED_STRINGS:
            if key[1] != 'old_windows' and any(mark in text for mark in marks):
                raise Failure('%s names a folder or a window: no direction marks in it' % where)
            continue
        if key[1] == 'caption':
            continue
        for line in text.split('\n'):
            if reads_left_to_right_in_part(line) and not (
                    line.startswith(RIGHT_TO_LEFT_EMBEDDING) and line.endswith(POP_DIRECTIONAL_FORMATTING)):
                raise Failure('%s: a line with a left-to-right word or a number goes between \\u202B and '
                              '\\u202C: %r' % (where, line))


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


def camel(name):
    return ''.join(part[:1].upper() + part[1:] for part in name.split('_'))


def write_language_table(out_dir, table):
    """languages.inc: a constant per language and kLanguages, in code order (the order in which
    directive words are compared); string_ids.h: the string names at their English ids."""
    rows = sorted(table['rows'], key=lambda row: row['code'])
    lines = ['// Made by scripts/page-tables.py from resources/languages/languages.txt; included by',
             '// src/language/languages.h.', '']
    for row in rows:
        lines.append('constexpr LanguageCode k%s = %d;' % (row['name'], row['code']))
    lines.append('constexpr LanguageCode kLastLanguageCode = %d;' % rows[-1]['code'])
    lines.append('')
    for row in rows:
        if row['langids']:
            lines.append('constexpr uint16_t k%sLangIds[] = {%s};' % (
                row['name'], ', '.join('0x%04X' % langid for langid in row['langids'])))
    lines.append('')
    lines.append('constexpr Language kLanguages[] = {')
    for row in rows:
        lines.extend('    // %s' % text if text else '    //' for text in row['comment'])
        lang_ids = ('k%sLangIds, %d' % (row['name'], len(row['langids']))) if row['langids'] else 'nullptr, 0'
        lines.append('    {%d, "%s", 0x%02X, %s, %d, %d},  // %s' % (
            row['code'], row['word'], row['langid'], lang_ids, row['codepage'], row['offset'], row['tag']))
    lines.append('};')
    write_text(os.path.join(out_dir, 'languages.inc'), '\n'.join(lines) + '\n')

    lines = ['// Made by scripts/page-tables.py from resources/languages/languages.txt: the string table\'s',
             '// English ids; each language\'s are these plus its offset (languages.h).', '#pragma once',
             '#include <cstdint>', '']
    for name, string_id in table['strings'].items():
        lines.append('constexpr uint32_t kString%s = %d;' % (camel(name), string_id))
    lines.append('// Every string each language gives, at these ids plus its offset.')
    lines.append('constexpr uint32_t kEnglishStringIds[] = {%s};' % ', '.join(
        'kString%s' % camel(name) for name in table['strings']))
    lines.append('constexpr uint32_t kStringIdStep = %d;' % table['step'])
    write_text(os.path.join(out_dir, 'string_ids.h'), '\n'.join(lines) + '\n')


def write_win32_values(out_dir):
    """The Win32 values this script writes into the tables, for a compiled check against the
    Windows headers."""
    lines = ['// Made by scripts/page-tables.py: the Win32 values it writes into the page tables, held',
             '// against the Windows headers by tests/win32/page_win32_values_check.cpp.']
    for name, value in STYLES.items():
        lines.append('PAGE_STYLE(%s, 0x%08X)' % (name, value))
    for name, ordinal in CLASS_ORDINALS.items():
        lines.append('PAGE_CLASS(%s, 0x%02X)' % (name, ordinal))
    lines.append('PAGE_FONT(%d, "%s")' % DEFAULT_FONT)
    write_text(os.path.join(out_dir, 'page_win32_values.h'), '\n'.join(lines) + '\n')


def write_tables(out_dir, pages, languages, slots, string_ids):
    slot_of = {key: i for i, key in enumerate(slots)}
    lines = ['// Made by scripts/page-tables.py from resources/page_layouts.txt and resources/languages/*.txt.',
             '#pragma once', '#include <cstddef>', '#include <cstdint>', '',
             '// The layouts of resources/page_layouts.txt by their names, in their order there.',
             'enum class PageLayoutId : uint8_t {']
    lines.extend('    %s,' % page['name'] for page in pages)
    lines.append('};')
    lines.append('constexpr size_t kPageLayoutCount = %d;' % len(pages))
    write_text(os.path.join(out_dir, 'page_layout_ids.h'), '\n'.join(lines) + '\n')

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
    lines.append('const uint16_t kPageTextSlotCount = %d;' % len(slots))

    streams = bytearray()
    placements = []
    rows = []
    for row, language in languages:
        texts = b''.join(language['texts'].get(key, '').encode('utf-8') + b'\0' for key in slots)
        stream = zlib.compress(texts, 9)
        first_placement = len(placements)
        for page_index, page in enumerate(pages):
            for control_index, c in enumerate(page['controls']):
                place = language['places'].get((page['name'], c['name']))
                if place:
                    placements.append((page_index, control_index) + place)
        points, face = language['font']
        rows.append('    {%d, %d, %s, %d, %d, %d, %d, %d, %d},  // %s' % (
            row['code'], points, c_string(face), 1 if language['rtl'] else 0, len(streams), len(stream), len(texts),
            first_placement, len(placements) - first_placement, row['tag']))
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

    # The eight strings stay in the string table rather than with the page texts: start-up names
    # its window and the stub tells a too-old Windows what it needs through LoadString, before any
    # page texts are inflated (on Windows 98, through the ANSI LoadStringA).
    rc = ['// Made by scripts/page-tables.py from resources/languages/*.txt: the string table of every',
          '// language, at the English ids plus the language\'s offset.',
          '#pragma code_page(65001)', '', 'LANGUAGE 0, 0', '', 'STRINGTABLE', 'BEGIN']
    for row, language in sorted(languages, key=lambda item: item[0]['offset']):
        for name, english_id in sorted(string_ids.items(), key=lambda item: item[1]):
            rc.append('  %d %s' % (english_id + row['offset'], rc_string(language['strings'][name])))
    rc.append('END')
    write_text(os.path.join(out_dir, 'strings.rc'), '\n'.join(rc) + '\n')


def write_text(path, text):
    """Leaves a file that already holds `text` as it is, so that what includes it is not rebuilt."""
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    with open(path + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(path + '.tmp', path)


def read_languages(resources, pages, slots, table):
    """Every language with a user interface, in code order, with its file's texts, checked; a file
    that belongs to no such language stops the build."""
    folder = os.path.join(resources, 'languages')
    interface = sorted((row for row in table['rows'] if row['langid']), key=lambda row: row['code'])
    tags = {row['tag'] for row in interface}
    for name in sorted(os.listdir(folder)):
        if name.endswith('.txt') and name != TABLE_FILE and name[:-4] not in tags:
            raise Failure('%s: no row of %s has the tag %s' % (os.path.join(folder, name), TABLE_FILE, name[:-4]))
    languages = []
    for row in interface:
        path = os.path.join(folder, row['tag'] + '.txt')
        if not os.path.exists(path):
            raise Failure('%s:%d: %s has a Windows language but no file %s' % (
                os.path.join(folder, TABLE_FILE), row['line'], row['tag'], path))
        language = read_language(path, pages, table['strings'])
        check_language(path, language, pages, slots, table['strings'])
        languages.append((row, language))
    return languages


def read_all(resources):
    """The language table, the layouts, their text slots and every language's texts."""
    table = read_language_table(os.path.join(resources, 'languages', TABLE_FILE))
    ids = control_ids(os.path.join(resources, 'control_ids.h'))
    pages = read_layouts(os.path.join(resources, 'page_layouts.txt'), ids)
    slots = text_slots(pages)
    return table, pages, slots, read_languages(resources, pages, slots, table)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write('usage: page-tables.py RESOURCES OUT_DIR\n')
        return 2
    resources, out_dir = sys.argv[1:]
    try:
        table, pages, slots, languages = read_all(resources)
        os.makedirs(out_dir, exist_ok=True)
        write_language_table(out_dir, table)
        write_win32_values(out_dir)
        write_tables(out_dir, pages, languages, slots, table['strings'])
    except Failure as failure:
        sys.stderr.write('page-tables.py: %s\n' % failure)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
