# rekol_headers(TARGET FOLDER)
#
# Code includes headers by their path under src/ ("data/group_data.h"). Each
# target reaches only its own folder and those of the targets it links: the
# folder is linked into an include root of the target's own
# (build/include/TARGET/FOLDER), and that root is the target's public include
# path. A library that includes from a target it does not link fails to
# compile; scripts/check_layers.py keeps the links themselves pointing down.
function(rekol_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
