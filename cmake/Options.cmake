# Compiler and linker settings shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need ccache to look past their time stamps and defines. Paths are hashed relative
  # to the source tree, so that another checkout or build folder of the same sources finds the same entries.
  set(launcher
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# Game arithmetic must round exactly as written: never fast-math.
add_compile_options(-pthread -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -fno-fast-math
                    -ffp-contract=off)

add_link_options(-pthread)

# GCC 12 reports inlined std::string copies as overlapping or overflowing when optimising (false alarms
# inside the standard library); the sanitizers check those for real.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-restrict> $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow>
                      $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds> $<$<NOT:$<CONFIG:Debug>>:-Wno-dangling-pointer>)
endif()

if(BRAKK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC 12's uninitialised-use analysis misreads the sanitizers' instrumentation of the standard library
  # (clang, which the fuzz build uses, has no such warning).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

# The thread-sanitizer build (preset "tsan"): for the code that crosses threads, such as the online
# services' message bridge; not part of CI.
option(BRAKK_TSAN "Build with the thread sanitizer" OFF)
if(BRAKK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build (preset "fuzz", clang only): every library gets libFuzzer's coverage, and tools/fuzz its
# targets.
option(BRAKK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(BRAKK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
