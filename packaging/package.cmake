# Read by cpack before it builds a package. A Debian package whose libraries are not declared
# installs anywhere and starts nowhere, so without the tools that find them there is no package.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(KUGELWIRR_SHLIBDEPS dpkg-shlibdeps)
  find_program(KUGELWIRR_FILE file)
  if(NOT KUGELWIRR_SHLIBDEPS OR NOT KUGELWIRR_FILE)
    message(FATAL_ERROR
      "dpkg-shlibdeps (package dpkg-dev) or file (package file) is missing: without them the "
      "Debian package would not declare the libraries it needs. Install them with "
      "'bash scripts/setup.sh' or 'sudo apt-get install dpkg-dev file' and run cpack again.")
  endif()
endif()
