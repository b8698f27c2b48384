# One place for compiler flags shared by every target of the project.
add_library(herocity_flags INTERFACE)
target_compile_options(herocity_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers)
# GCC 12 misreads std::string's own copies as out of bounds (-Warray-bounds,
# -Wrestrict, -Wstringop-overflow) at -O2. Outside a precompiled header it keeps those reports to
# itself as system-header code; with one it shows them for every string
# concatenation. Out-of-bounds accesses are what the sanitizer build catches
# at run time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(herocity_flags INTERFACE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
endif()
if(HEROCITY_WERROR)
  target_compile_options(herocity_flags INTERFACE -Werror)
endif()
if(HEROCITY_SANITIZE)
  target_compile_options(herocity_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(herocity_flags INTERFACE -fsanitize=address,undefined)
endif()
# The fuzzer's coverage instrumentation, for the libraries the fuzz targets
# drive (herocity_module links it privately): the fuzz targets and the
# sanitizer tests share one build, and only the targets link libFuzzer's main
# (the sanitizer runtime serves the others' coverage calls). Tests and tools
# are not fuzzed and compile without it.
add_library(herocity_coverage INTERFACE)
if(HEROCITY_FUZZ)
  if(NOT HEROCITY_SANITIZE)
    message(FATAL_ERROR "HEROCITY_FUZZ builds on the sanitizer build: add -DHEROCITY_SANITIZE=ON")
  endif()
  target_compile_options(herocity_coverage INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_include_directories(herocity_flags INTERFACE ${PROJECT_SOURCE_DIR})
