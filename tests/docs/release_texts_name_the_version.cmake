# The manual page's footer, the package changelog's first entry and the README's
# packages must name VERSION, the version being built.
file(STRINGS ${MANUAL} title REGEX "^\\.TH ")
if(NOT title MATCHES "\"Velto ${VERSION}\"")
  message(SEND_ERROR "velto.1 does not name version ${VERSION}: ${title}")
endif()
file(STRINGS ${CHANGELOG} entries REGEX "^velto \\(")
list(GET entries 0 latest)
if(NOT latest MATCHES "^velto \\(${VERSION}\\) ")
  message(SEND_ERROR "the package changelog's latest entry is not ${VERSION}: ${latest}")
endif()
# Nothing is published: the README names the files the package builds write.
file(READ ${README} readme)
foreach(package "build/release/velto_${VERSION}_amd64.deb"
                "build/windows/velto-${VERSION}-windows-x64.zip")
  string(FIND "${readme}" "${package}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the README does not name ${package}")
  endif()
endforeach()
