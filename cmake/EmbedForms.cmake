# cmake -DOUT=file.cpp -DFUNC=Name -DFORMS="a.form,b.form" -P EmbedForms.cmake
#
# Writes OUT: a function FUNC() that registers the text of every form file
# under its class name (the file name less ".form"). The texts are embedded
# as byte arrays, so any content survives unchanged.
string(REPLACE "," ";" FORMS "${FORMS}")
set(body "")
set(calls "")
set(i 0)
foreach(form ${FORMS})
  get_filename_component(cls ${form} NAME_WE)
  get_filename_component(fname ${form} NAME)
  file(READ ${form} hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR bytes "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," arr "${hex}")
  string(APPEND body "const char kForm${i}[] = {${arr} 0};\n")
  string(APPEND calls "    vcl::RegisterFormResource(\"${cls}\", \"${fname}\", std::string(kForm${i}, ${bytes}));\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from the form files of this library; do not edit.
#include \"platform/formfile/FormResources.h\"

#include <string>

namespace {
${body}} // namespace

void ${FUNC}() {
${calls}}
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
