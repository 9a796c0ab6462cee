# Shared build rules for every Kestrune target.

# Where the game's content lives; the apps and tests default to it.
set(KESTRUNE_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
# Where the build synthesizes the voice lines (cmake/KestruneVoices.cmake); the platform's
# audio finds them there.
set(KESTRUNE_VOICE_DIR ${CMAKE_BINARY_DIR}/voices)

# Our own code is warning-free; third-party headers are included as system headers.
function(kestrune_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # g++ 12 reports overlapping copies inside std::string's own operator+ when optimising
  # (GCC bug 105329): a false positive in the standard library, not in our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# kestrune_library(<folder> SOURCES ... [DEPS ...]) defines the target kestrune_<folder>.
# Headers are included by their path from the repository root ("tables/WeaponData.h").
function(kestrune_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target kestrune_${folder})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  kestrune_warnings(${target})
endfunction()

# kestrune_test(<name> SOURCES ... DEPS ...) builds one Google Test binary and registers its cases.
function(kestrune_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    KESTRUNE_CONTENT_DIR="${KESTRUNE_CONTENT_DIR}"
    KESTRUNE_SAVE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/state/fixtures/nrbf")
  kestrune_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
