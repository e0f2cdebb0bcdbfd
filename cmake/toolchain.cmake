set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(TOLV_ENGINE_OPTIMISATION -O2 CACHE STRING "Optimisation of the code that runs every frame")
set(TOLV_GAME_OPTIMISATION -O1 CACHE STRING "Optimisation of the game code")
option(TOLV_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(TOLV_DEVELOPER "Offer the developers' tools over the main menu" OFF)
option(TOLV_FUZZ "Build the libFuzzer programs of tests/fuzz (needs Clang)" OFF)
option(TOLV_HARDENING "Harden the programs as a distribution ships them (the release and ARM64 builds)" OFF)

# Contraction is off so that a seed plays the same game on every processor.
add_compile_options(-g1 -Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these wrongly inside std::string and std::optional.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

if(TOLV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TOLV_HARDENING)
  # Checked string and memory functions, guarded stacks, and a read-only table of relocations bound at start.
  add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -Wformat
                      -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    add_compile_options(-fcf-protection)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "aarch64|arm64")
    add_compile_options(-mbranch-protection=standard)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

if(TOLV_FUZZ)
  # The library's assertions catch an index that is past a vector's size but within its capacity.
  add_compile_options(-fsanitize=fuzzer-no-link -D_GLIBCXX_ASSERTIONS -Wno-error)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# The cross compiler finds only its own linker.
find_program(MOLD mold)
if(MOLD AND NOT CMAKE_CROSSCOMPILING)
  add_link_options(-fuse-ld=mold)
endif()
