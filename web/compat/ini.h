// The page has no inih: the one entry library.ini's reading uses, ini_parse_stream, with the
// behaviour of Debian's libinih build (web/compat/ini_stream.cpp). Only the web build has this
// folder on its include path.
#pragma once

#define INI_MAX_LINE 200

typedef int (*ini_handler)(void* user, const char* section, const char* name, const char* value);
typedef char* (*ini_reader)(char* str, int num, void* stream);

// Reads lines through `reader` and hands each name=value (or name:value) to `handler` with its
// section. Returns 0, or the number of the first line that is not a section, a pair, a comment
// or a blank, is longer than INI_MAX_LINE, or whose pair the handler refused (it reads on after
// an error).
int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user);
