# Run while installing: writes the installed programs' absolute paths into the menu's launcher
# and the desktop entry, and installs both. CMAKE_INSTALL_PREFIX is this installation's prefix.
# They are made in a folder of this run's own and removed again, so that an installation with
# sudo leaves nothing in the build tree that a later one without it could not replace.
set(KUGELWIRR_GAME "${CMAKE_INSTALL_PREFIX}/games/kugelwirr")
set(KUGELWIRR_LAUNCHER "${CMAKE_INSTALL_PREFIX}/libexec/kugelwirr/kugelwirr-desktop")
string(RANDOM LENGTH 16 run)
set(folder "${KUGELWIRR_GENERATED}/installing-${run}")
configure_file("${KUGELWIRR_SOURCE}/kugelwirr-desktop.in" "${folder}/kugelwirr-desktop" @ONLY)
configure_file("${KUGELWIRR_SOURCE}/kugelwirr.desktop.in" "${folder}/${KUGELWIRR_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/libexec/kugelwirr" TYPE PROGRAM FILES "${folder}/kugelwirr-desktop")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${folder}/${KUGELWIRR_APP_ID}.desktop")
file(REMOVE_RECURSE "${folder}")
