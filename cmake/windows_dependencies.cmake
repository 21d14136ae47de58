# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's dependencies. The header-only Debian packages (SimpleIni, CLI11, nlohmann
# JSON) are reached through a folder of the build tree that holds links to those headers only:
# /usr/include itself on the include path would put glibc's headers before MinGW's. GoogleTest is
# built from Debian's sources with the cross compiler.
set(debian_headers ${PROJECT_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${debian_headers})
foreach(header SimpleIni.h CLI nlohmann)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/install_packages.sh")
  endif()
  file(CREATE_LINK /usr/include/${header} ${debian_headers}/${header} SYMBOLIC)
endforeach()

# The same target names the Linux build gets from pkg-config and the packages' CMake files.
foreach(target PkgConfig::SIMPLEINI CLI11::CLI11 nlohmann_json::nlohmann_json)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${debian_headers})
endforeach()
# Debian builds SimpleIni's template bodies into a Linux library; here the header gives them.
set_target_properties(PkgConfig::SIMPLEINI PROPERTIES INTERFACE_COMPILE_DEFINITIONS SI_IMPLEMENTATION)

# The test programs run under Wine, in the build folder's own prefix unless WINEPREFIX names
# another (scripts/wine_run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine_run.sh)

if(BUILD_TESTING)
  set(googletest_sources /usr/src/googletest)
  if(NOT EXISTS ${googletest_sources}/CMakeLists.txt)
    message(FATAL_ERROR "${googletest_sources} is missing: run scripts/install_packages.sh")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${googletest_sources} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
