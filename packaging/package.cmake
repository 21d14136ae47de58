# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages, made by CPack's DEB generator from the install components: fillforge (the
# window) and fillforge-cli (the command-line program, no Qt). scripts/package.sh runs it on a
# release tree configured with the prefix /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fillforge)
# The project's whole version, as the programs print it.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FILLFORGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL fillforge fillforge-cli)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_FILLFORGE_PACKAGE_NAME fillforge)
set(CPACK_COMPONENT_FILLFORGE_DESCRIPTION
    "make files of an exact size filled with one repeated character
Fillforge makes files of an exact size (bytes, KiB, MiB or GiB) whose content
is one character repeated, with the attributes archive, read-only, hidden and
system that Samba and Wine show to Windows. It makes one file at once, or every
checked file of a saved list in one run, and shows a drive's label, serial
number and free space, so that a file filling the drive exactly can be made.
.
This package holds the window program. The same jobs from a terminal are in
the package fillforge-cli.")

set(CPACK_DEBIAN_FILLFORGE-CLI_PACKAGE_NAME fillforge-cli)
set(CPACK_COMPONENT_FILLFORGE-CLI_DESCRIPTION
    "make files of an exact size filled with one character, from a terminal
fillforge-cli makes the files Fillforge makes, without a window: over SSH, in
CI jobs and in scripts. It makes one file of an exact size filled with one
repeated character, with DOS attributes, every checked row of a saved list,
or a file filling a drive's free space exactly, and prints a drive's figures.
.
It uses the same checks, messages and list file as the window program in the
package fillforge, and needs no Qt.")

include(CPack)
