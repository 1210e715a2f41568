# The page tables (src/wizard/page_tables.cpp includes them) and the string table, made from
# resources/page_layouts.txt and resources/languages/*.txt by scripts/page-tables.py. Every build
# that compiles the core includes this after sources.cmake; the tables land in
# QUIVER_GENERATED_DIR, which quiver_core must have among its include directories.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QUIVER_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(GLOB QUIVER_LANGUAGE_FILES CONFIGURE_DEPENDS ${QUIVER_ROOT}/resources/languages/*.txt)
add_custom_command(OUTPUT ${QUIVER_GENERATED_DIR}/page_tables.inc ${QUIVER_GENERATED_DIR}/strings.rc
  COMMAND Python3::Interpreter ${QUIVER_ROOT}/scripts/page-tables.py ${QUIVER_ROOT}/resources ${QUIVER_GENERATED_DIR}
  DEPENDS ${QUIVER_ROOT}/scripts/page-tables.py ${QUIVER_ROOT}/resources/page_layouts.txt
          ${QUIVER_ROOT}/resources/control_ids.h ${QUIVER_LANGUAGE_FILES}
  COMMENT "Making the page tables and the string table")
set_property(SOURCE ${QUIVER_ROOT}/src/wizard/page_tables.cpp APPEND PROPERTY
  OBJECT_DEPENDS ${QUIVER_GENERATED_DIR}/page_tables.inc)
# One target makes them; the targets that read them depend on it, so that the rule never runs
# twice at once.
add_custom_target(quiver_page_tables DEPENDS ${QUIVER_GENERATED_DIR}/page_tables.inc ${QUIVER_GENERATED_DIR}/strings.rc)
