# velto_install_gzipped(SOURCE DESTINATION): installs SOURCE compressed with
# gzip -9n (no name or time stamp, so every build gives the same bytes), the
# way man and Debian expect; uncompressed where there is no gzip.
find_program(VELTO_GZIP gzip)

function(velto_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  if(NOT VELTO_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${VELTO_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
