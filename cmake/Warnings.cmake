# One place for compiler flags shared by every target of the project.
add_library(herocity_flags INTERFACE)
target_compile_options(herocity_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers)
if(HEROCITY_WERROR)
  target_compile_options(herocity_flags INTERFACE -Werror)
endif()
if(HEROCITY_SANITIZE)
  target_compile_options(herocity_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(herocity_flags INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(herocity_flags INTERFACE ${PROJECT_SOURCE_DIR})
