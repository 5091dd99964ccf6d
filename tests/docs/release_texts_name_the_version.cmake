# The manual page's footer and the package changelog's first entry must name
# VERSION, the version being built.
file(STRINGS ${MANUAL} title REGEX "^\\.TH ")
if(NOT title MATCHES "\"Velto ${VERSION}\"")
  message(SEND_ERROR "velto.1 does not name version ${VERSION}: ${title}")
endif()
file(STRINGS ${CHANGELOG} entries REGEX "^velto \\(")
list(GET entries 0 latest)
if(NOT latest MATCHES "^velto \\(${VERSION}\\) ")
  message(SEND_ERROR "the package changelog's latest entry is not ${VERSION}: ${latest}")
endif()
