#include "wizard/page_tables.h"

#include "page_tables.inc"
