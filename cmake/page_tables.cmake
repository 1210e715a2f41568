# The language table, the page tables and the string table, made by scripts/page-tables.py from
# resources/languages/languages.txt, resources/page_layouts.txt, resources/control_ids.h and
# resources/languages/<tag>.txt. Every build that compiles the core includes this after
# sources.cmake; the files land in QUIVER_GENERATED_DIR, which quiver_core has among its public
# include directories (src/language/languages.h includes languages.inc).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QUIVER_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(GLOB QUIVER_LANGUAGE_FILES CONFIGURE_DEPENDS ${QUIVER_ROOT}/resources/languages/*.txt)
set(QUIVER_GENERATED_TABLES languages.inc string_ids.h page_layout_ids.h page_tables.inc page_win32_values.h
    strings.rc)
list(TRANSFORM QUIVER_GENERATED_TABLES PREPEND ${QUIVER_GENERATED_DIR}/)
# The script rewrites only the files whose contents change (a new text rebuilds the page tables,
# not everything that includes languages.h); the stamp says when it last ran.
add_custom_command(OUTPUT ${QUIVER_GENERATED_DIR}/page_tables.stamp
  BYPRODUCTS ${QUIVER_GENERATED_TABLES}
  COMMAND Python3::Interpreter ${QUIVER_ROOT}/scripts/page-tables.py ${QUIVER_ROOT}/resources ${QUIVER_GENERATED_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUIVER_GENERATED_DIR}/page_tables.stamp
  DEPENDS ${QUIVER_ROOT}/scripts/page-tables.py ${QUIVER_ROOT}/resources/page_layouts.txt
          ${QUIVER_ROOT}/resources/control_ids.h ${QUIVER_LANGUAGE_FILES}
  COMMENT "Making the language, page and string tables")
set_property(SOURCE ${QUIVER_ROOT}/src/wizard/page_tables.cpp APPEND PROPERTY
  OBJECT_DEPENDS ${QUIVER_GENERATED_DIR}/page_tables.inc)
# One target makes them; the targets that read them depend on it, so that the rule never runs
# twice at once.
add_custom_target(quiver_page_tables DEPENDS ${QUIVER_GENERATED_DIR}/page_tables.stamp)
