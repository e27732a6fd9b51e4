# Runs inside CPack after the install into its staging folder: each copied font becomes a link to
# the file of the font package that the Debian package depends on.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(fonts "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_POLYLINK_FONT_DIR}")
foreach(font ${CPACK_POLYLINK_FONT_FILES})
  get_filename_component(name ${font} NAME)
  if(NOT EXISTS ${fonts}/${name})
    message(FATAL_ERROR "The staged package has no ${CPACK_POLYLINK_FONT_DIR}/${name} to link to ${font}")
  endif()
  file(REMOVE ${fonts}/${name})
  file(CREATE_LINK ${font} ${fonts}/${name} SYMBOLIC)
endforeach()
