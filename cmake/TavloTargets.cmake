# One library per folder and one test executable per folder, declared the
# same way everywhere so that dependencies are stated, not guessed.
#
#   tavlo_library(name SOURCES ... PUBLIC_DEPS ... PRIVATE_DEPS ...)
#   tavlo_test(name SOURCES ... DEPS ... [PROPERTIES ...])

function(tavlo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Tests make their own HOME, XDG folders and prefix so that nothing of the
# developer's own calendar is read or written. Listing a test binary's cases
# happens without that environment, so a Qt test main sets the offscreen
# platform itself.
function(tavlo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()

# A control library: an ELF shared object with the system's file name
# (FILE_NAME Feldora.ocx), staged on the installation medium. Only the four
# exports marked TAVLO_COM_EXPORT are visible; what it links statically stays
# its own, so two control libraries in one process never share a symbol.
#
#   tavlo_control_library(name FILE_NAME Feldora.ocx SOURCES ... DEPS ...)
function(tavlo_control_library name)
  cmake_parse_arguments(ARG "" "FILE_NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  string(REGEX REPLACE "\\.[^.]*$" "" stem ${ARG_FILE_NAME})
  string(REGEX MATCH "\\.[^.]*$" suffix ${ARG_FILE_NAME})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${stem}
    SUFFIX ${suffix}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${TAVLO_MEDIUM_DIR})
endfunction()
