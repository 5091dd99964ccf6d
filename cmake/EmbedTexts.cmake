# cmake -DOUTPUT=file.cpp -DNAMESPACE=ns -DTEXTS=name1;file1;name2;file2... -P EmbedTexts.cmake
# Writes a C++ source that defines, for each pair, `const std::string_view name` in
# namespace `ns` holding the file's bytes, so that the program prints the files of the
# source tree exactly.
set(delimiter "velto_embedded")
set(source "// Generated from the source tree's files by cmake/EmbedTexts.cmake; do not edit.\n")
string(APPEND source "#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
list(LENGTH TEXTS count)
math(EXPR last "${count} - 1")
foreach(index RANGE 0 ${last} 2)
  math(EXPR fileIndex "${index} + 1")
  list(GET TEXTS ${index} name)
  list(GET TEXTS ${fileIndex} file)
  file(READ ${file} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the raw string's delimiter")
  endif()
  string(APPEND source "\nextern const std::string_view ${name};\n"
                       "const std::string_view ${name} = R\"${delimiter}(${text})${delimiter}\";\n")
endforeach()
string(APPEND source "\n} // namespace ${NAMESPACE}\n")
file(WRITE ${OUTPUT}.new "${source}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
