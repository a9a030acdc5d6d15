# brakk_library(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
#
# One static library for the folder that calls it, built from its own .cpp files. Layering is
# enforced by the link: a library sees only the libraries it names in DEPS.
function(brakk_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  # One precompiled header, built once and shared by every library.
  if(TARGET brakk_pch)
    target_precompile_headers(${target} REUSE_FROM brakk_pch)
  endif()
endfunction()

# The shared precompiled header's own target.
function(brakk_pch_target)
  file(WRITE ${CMAKE_BINARY_DIR}/brakk_pch.cpp "// Builds the shared precompiled header.\n")
  add_library(brakk_pch STATIC ${CMAKE_BINARY_DIR}/brakk_pch.cpp)
  target_link_libraries(brakk_pch PUBLIC fmt::fmt glm::glm)
  target_precompile_headers(brakk_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Pch.h)
endfunction()

# brakk_test(<name> SOURCES <files...> DEPS <targets...>): one GoogleTest program, registered with CTest.
function(brakk_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BRAKK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BRAKK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The tests' own code is built with light optimisation in the release build: the code under test keeps
  # the release build's, and the test programs, nearly half the build, compile in much less time.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
