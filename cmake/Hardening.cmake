# The hardening distributions expect of a released program: checked buffer functions,
# stack protector, position-independent executable, relocations read-only and bound at
# start. Applied to optimised builds on ELF systems (the release and package builds).
include(CheckPIESupported)

function(velto_hardening)
  if(WIN32 OR APPLE OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$" OR VELTO_SANITIZE
     OR VELTO_SANITIZE_THREAD OR VELTO_FUZZ)
    return()
  endif()
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON PARENT_SCOPE)
  # Some compilers define _FORTIFY_SOURCE themselves; one definition, not two.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endfunction()
