# herocity_module(NAME SOURCES ... DEPS ...): one static library per engine
# module or game subsystem, built with the project's flags.
function(herocity_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC herocity_flags ${ARG_DEPS} PRIVATE herocity_coverage)
  target_precompile_headers(${name} REUSE_FROM herocity_pch)
endfunction()

# herocity_test(NAME SOURCES ... DEPS ... [PROPERTIES ...]): one GoogleTest
# binary per module, its cases registered with CTest one by one so `ctest -j`
# spreads them; PROPERTIES are extra test properties for every case.
function(herocity_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE herocity_flags ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE HEROCITY_CONTENT_DIR="${HEROCITY_CONTENT_DIR}")
  target_precompile_headers(${name} REUSE_FROM herocity_test_pch)
  # Test files compile eight to a unit: each parses the engine's and the
  # game's headers and instantiates GoogleTest's templates once instead of
  # eight times. Names a test file keeps to itself must differ from its
  # neighbours' (the compiler says so when they clash). The libraries stay
  # one file to a unit: there a helper resolving to another file's would
  # change the game, not a test.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEROCITY_CONTENT_DIR=${HEROCITY_CONTENT_DIR}" ${ARG_PROPERTIES})
endfunction()

# herocity_bench(NAME SOURCES ... DEPS ...): a Google Benchmark binary.
function(herocity_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE herocity_flags ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE HEROCITY_CONTENT_DIR="${HEROCITY_CONTENT_DIR}")
  target_precompile_headers(${name} REUSE_FROM herocity_pch)
endfunction()
