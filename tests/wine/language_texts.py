#!/usr/bin/env python3
"""Prints what the Wine scenarios know of each user-interface language from the installer's own
language table and files (resources/languages/languages.txt and TAG.txt), read by the parser that
builds its tables: one TAG<TAB>FIELD<TAB>TEXT line each, a line feed in TEXT written as \\n (as
gui_driver's --escaped takes it). Page captions lose their " %s - " (the scenarios put the title
in front). Usage: language_texts.py ROOT"""
import os
import runpy
import sys

# FIELD: (page, text) of the language file's pages, or ('strings', string name).
FIELDS = {
    'welcome': ('MAINDLG', 'caption'), 'information': ('INFORMATION', 'caption'),
    'agreement': ('AGREEMENT', 'caption'), 'folder': ('CHOOSEFOLDER', 'caption'),
    'copy': ('COPYPROGRESS', 'caption'), 'completion': ('INSTALLDONE', 'caption'),
    'error': ('INSTALLERROR', 'caption'), 'about': ('ABOUTBOX', 'caption'),
    'heading': ('INFORMATION', 'heading'), 'install': ('MAINDLG', 'install'),
    'next': ('INFORMATION', 'next'), 'back': ('INFORMATION', 'back'), 'cancel': ('INFORMATION', 'cancel'),
    'agreement_cancel': ('AGREEMENT', 'cancel'), 'folder_back': ('CHOOSEFOLDER', 'back'),
    'browse': ('CHOOSEFOLDER', 'browse'), 'agree': ('AGREEMENT', 'agree'),
    'window_name': ('strings', 'window_name'), 'my_icons': ('strings', 'my_icons'),
    'startup_error': ('strings', 'startup_error'), 'old_windows': ('strings', 'old_windows'),
}
CAPTION_PREFIX = ' %s - '


def main():
    root = sys.argv[1]
    parser = runpy.run_path(os.path.join(root, 'scripts', 'page-tables.py'))
    try:
        _, _, _, languages = parser['read_all'](os.path.join(root, 'resources'))
    except parser['Failure'] as failure:
        sys.stderr.write('language_texts.py: %s\n' % failure)
        return 1
    for row, language in languages:
        # The table's own fields: the section word and the number the installer selects it by.
        print('%s\tword\t%s' % (row['tag'], row['word']))
        print('%s\tnumber\t%d' % (row['tag'], row['code']))
        print('%s\tdirection\t%s' % (row['tag'], 'rtl' if language['rtl'] else 'ltr'))
        for field, (page, key) in FIELDS.items():
            if page == 'strings':
                text = language['strings'][key]
            else:
                text = language['texts'][(page, key)]
                if key == 'caption' and text.startswith(CAPTION_PREFIX):
                    text = text[len(CAPTION_PREFIX):]
            print('%s\t%s\t%s' % (row['tag'], field, text.replace('\n', '\\n')))
    return 0


if __name__ == '__main__':
    sys.exit(main())
