# The dev preset's warnings, as errors: what they find is fixed, not silenced. -Wconversion is
# left out: see docs/architecture.md.
option(FILLFORGE_STRICT_WARNINGS "Strict warnings as errors (the dev preset)" OFF)
if(FILLFORGE_STRICT_WARNINGS)
  add_compile_options(-Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                      -Wsuggest-override -Werror)
endif()
