# Run by CPack before it packs the Debian package: without dpkg-shlibdeps (or file, with which
# CPack finds the binaries) it would make a package that depends on none of the program's libraries.
foreach(tool IN ITEMS dpkg-shlibdeps file)
  find_program(TOVIK_PACKAGE_TOOL_${tool} ${tool})
  if(NOT TOVIK_PACKAGE_TOOL_${tool})
    message(FATAL_ERROR "${tool} not found (Debian packages dpkg-dev and file): the package's dependencies "
      "cannot be computed")
  endif()
endforeach()
