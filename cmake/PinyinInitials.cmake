# Generates the table of pinyin initials of Han characters from the Unicode
# Han database's readings (Debian's unicode-data): for each character with a
# kMandarin reading, the first letter of its first reading, tone marks off.
#   cmake -DREADINGS=Unihan_Readings.txt.bz2 -DOUT=PinyinTable.cpp -P PinyinInitials.cmake
if(NOT EXISTS "${READINGS}")
  message(FATAL_ERROR "PinyinInitials: ${READINGS} is missing (Debian package unicode-data)")
endif()
set(plain "${OUT}.readings.txt")
execute_process(COMMAND bzcat INPUT_FILE "${READINGS}" OUTPUT_FILE "${plain}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "PinyinInitials: bzcat could not read ${READINGS} (${rc})")
endif()
file(STRINGS "${plain}" lines ENCODING UTF-8 REGEX "^U\\+[0-9A-F]+\tkMandarin\t")
file(REMOVE "${plain}")
list(LENGTH lines count)
if(count LESS 20000)
  message(FATAL_ERROR "PinyinInitials: only ${count} readings in ${READINGS}")
endif()
set(body "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^U\\+([0-9A-F]+)\t" m "${line}")
  set(cp "${CMAKE_MATCH_1}")
  # The first character of the reading: a letter, or a vowel or nasal with
  # a tone mark (two or three bytes in UTF-8).
  string(REGEX REPLACE "^U\\+[0-9A-F]+\tkMandarin\t" "" reading "${line}")
  string(SUBSTRING "${reading}" 0 1 first)
  if(first MATCHES "^[a-z]$")
    set(letter "${first}")
  else()
    string(SUBSTRING "${reading}" 0 3 head)
    if(head MATCHES "^(ā|á|ǎ|à)")
      set(letter a)
    elseif(head MATCHES "^(ē|é|ě|è|ê)")
      set(letter e)
    elseif(head MATCHES "^(ō|ó|ǒ|ò)")
      set(letter o)
    elseif(head MATCHES "^(ḿ|m̀)")
      set(letter m)
    elseif(head MATCHES "^(ń|ň|ǹ)")
      set(letter n)
    else()
      continue()
    endif()
  endif()
  string(APPEND body "    {0x${cp}, '${letter}'},\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from the Unicode Han database's kMandarin readings; do not edit.\n"
  "#include \"standins/shell/app/PinyinInitials.h\"\n\n"
  "namespace kqxr::shell::pinyin_table {\n\n"
  "const TPinyinInitial Initials[] = {\n${body}};\n"
  "const std::size_t InitialCount = sizeof Initials / sizeof Initials[0];\n\n"
  "} // namespace kqxr::shell::pinyin_table\n")
file(RENAME "${OUT}.tmp" "${OUT}")
