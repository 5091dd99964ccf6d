# Packages made by cpack: a .deb on Linux (cpack --preset deb) and a .zip from
# the Windows cross build (cpack --preset windows).
set(VELTO_PACKAGE_MAINTAINER "The Velto developers <velto@example.org>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME velto)
set(CPACK_PACKAGE_VENDOR "The Velto developers")
set(CPACK_PACKAGE_CONTACT "${VELTO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven terminal menu for saved command lines")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME velto-${PROJECT_VERSION}-windows-x64)
  # Every file the README links to goes along, so that its links work inside the
  # zip (packaging/check-zip checks them); the manual is for readers without man.
  install(FILES README.md LICENSE packaging/windows/install.ps1 DESTINATION .)
  install(FILES docs/manual.md docs/building.md docs/architecture.md
                docs/menu.svg docs/form.svg docs/delete.svg docs/filter.svg
          DESTINATION docs)
  install(FILES bench/README.md DESTINATION bench)
  install(FILES examples/commands.json DESTINATION examples)
  install(DIRECTORY examples/shell DESTINATION examples)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELTO_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The synopsis comes from the summary; these are the lines under it.
  string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velto keeps the command lines and SSH connections used every day under"
    "short names in ~/.commands.json and runs the one picked from a"
    "full-screen, keyboard-driven menu in the same terminal. Commands are"
    "added from a form and removed in a delete mode.")
  find_program(VELTO_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(VELTO_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  endif()

  # The completion scripts where each shell looks for those of installed programs.
  install(FILES packaging/completions/velto.bash RENAME velto
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES packaging/completions/_velto DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES packaging/completions/velto.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
  install(FILES packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  velto_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${CMAKE_INSTALL_DOCDIR})
endif()

include(CPack)
