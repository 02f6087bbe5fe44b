# Every layer's headers are reached through an include root of its own that holds only that
# folder (a link in the build tree), given to the targets that link the layer. So a layer can
# include only what it links, and an include against the direction of the dependencies (game or
# platform including res/, game including platform/) is an error of the compiler.
function(tovik_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# tovik_check_links(target [allowed...]): fails the configuration when the target links one of
# the layers that is not allowed to it.
function(tovik_check_links target)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(layer game runtime platform res render app)
    if(layer IN_LIST links AND NOT layer IN_LIST ARGN)
      message(FATAL_ERROR "${target} must not link ${layer}: the layers' links point one way")
    endif()
  endforeach()
endfunction()
