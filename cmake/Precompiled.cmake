# Precompiled headers. The standard library, GLM and GoogleTest headers that
# nearly every file includes cost more than the file's own code (a test file
# spends two thirds of its compile time parsing them), so they are parsed
# once per build: one header for the libraries and programs, one for the
# tests, each reused by every target that shares its flags. Project headers
# stay out: an edit to one would rebuild everything.
set(HEROCITY_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <filesystem> <functional> <limits> <map>
  <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
add_library(herocity_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
target_link_libraries(herocity_pch PRIVATE herocity_flags herocity_coverage)
target_precompile_headers(herocity_pch PRIVATE ${HEROCITY_PCH_HEADERS})

add_library(herocity_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
target_link_libraries(herocity_test_pch PRIVATE herocity_flags GTest::gtest)
target_compile_definitions(herocity_test_pch PRIVATE HEROCITY_CONTENT_DIR="${HEROCITY_CONTENT_DIR}")
target_precompile_headers(herocity_test_pch PRIVATE ${HEROCITY_PCH_HEADERS} <gtest/gtest.h>)
