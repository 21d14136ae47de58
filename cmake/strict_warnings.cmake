# SPDX-License-Identifier: GPL-3.0-or-later
# The dev preset's warnings, as errors: what they find is fixed, not silenced. -Wconversion
# covers narrowing and integer-to-floating conversions; sign changes (-Wsign-conversion) are not
# part of it in C++.
option(FILLFORGE_STRICT_WARNINGS "Strict warnings as errors (the dev preset)" OFF)
if(FILLFORGE_STRICT_WARNINGS)
  add_compile_options(-Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                      -Wsuggest-override -Wconversion -Werror)
endif()
