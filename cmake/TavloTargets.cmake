# One library per folder and one test executable per folder, declared the
# same way everywhere so that dependencies are stated, not guessed.
#
#   tavlo_library(name SOURCES ... PUBLIC_DEPS ... PRIVATE_DEPS ...)
#   tavlo_test(name SOURCES ... DEPS ...)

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
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
