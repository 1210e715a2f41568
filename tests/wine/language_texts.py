#!/usr/bin/env python3
"""Prints the texts the Wine scenarios look for, read from the installer's own language files
(resources/languages/WORD.txt) by the parser that builds its tables: one WORD<TAB>FIELD<TAB>TEXT
line each, a line feed in TEXT written as \\n (as gui_driver's --escaped takes it). Page captions
lose their " %s - " (the scenarios put the title in front). Usage: language_texts.py ROOT"""
import os
import runpy
import sys

# FIELD: (page, text) of the language file's pages, or ('strings', English id).
FIELDS = {
    'welcome': ('MAINDLG', 'caption'), 'information': ('INFORMATION', 'caption'),
    'agreement': ('AGREEMENT', 'caption'), 'folder': ('CHOOSEFOLDER', 'caption'),
    'copy': ('COPYPROGRESS', 'caption'), 'completion': ('INSTALLDONE', 'caption'),
    'error': ('INSTALLERROR', 'caption'), 'about': ('ABOUTBOX', 'caption'),
    'heading': ('INFORMATION', 'heading'), 'install': ('MAINDLG', 'install'),
    'next': ('INFORMATION', 'next'), 'back': ('INFORMATION', 'back'), 'cancel': ('INFORMATION', 'cancel'),
    'agreement_cancel': ('AGREEMENT', 'cancel'), 'folder_back': ('CHOOSEFOLDER', 'back'),
    'browse': ('CHOOSEFOLDER', 'browse'), 'agree': ('AGREEMENT', 'agree'),
    'window_name': ('strings', 501), 'my_icons': ('strings', 507), 'startup_error': ('strings', 513), 'old_windows': ('strings', 514),
}
CAPTION_PREFIX = ' %s - '
FIRST_STRING_ID = 501


def main():
    root = sys.argv[1]
    parser = runpy.run_path(os.path.join(root, 'scripts', 'page-tables.py'))
    resources = os.path.join(root, 'resources')
    pages = parser['read_layouts'](os.path.join(resources, 'page_layouts.txt'),
                                parser['control_ids'](os.path.join(resources, 'control_ids.h')))
    folder = os.path.join(resources, 'languages')
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.txt'):
            continue
        language = parser['read_language'](os.path.join(folder, name), pages)
        offset = min(language['strings']) - FIRST_STRING_ID
        for field, (page, key) in FIELDS.items():
            if page == 'strings':
                text = language['strings'][key + offset]
            else:
                text = language['texts'][(page, key)]
                if key == 'caption' and text.startswith(CAPTION_PREFIX):
                    text = text[len(CAPTION_PREFIX):]
            print('%s\t%s\t%s' % (name[:-4], field, text.replace('\n', '\\n')))
    return 0


if __name__ == '__main__':
    sys.exit(main())
