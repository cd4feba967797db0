# Run while installing: writes the installed programs' absolute paths into the menu's launcher
# and the desktop entry. CMAKE_INSTALL_PREFIX is the prefix of this installation here.
set(KUGELWIRR_GAME "${CMAKE_INSTALL_PREFIX}/games/kugelwirr")
set(KUGELWIRR_LAUNCHER "${CMAKE_INSTALL_PREFIX}/libexec/kugelwirr/kugelwirr-desktop")
configure_file("${KUGELWIRR_SOURCE}/kugelwirr-desktop.in" "${KUGELWIRR_GENERATED}/kugelwirr-desktop" @ONLY)
configure_file("${KUGELWIRR_SOURCE}/kugelwirr.desktop.in" "${KUGELWIRR_GENERATED}/${KUGELWIRR_APP_ID}.desktop" @ONLY)
