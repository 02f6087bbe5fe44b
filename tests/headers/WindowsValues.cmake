# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<dir> -DHOST_CXX=<this system's compiler> -P WindowsValues.cmake
# What a platform header defines only off Windows (#ifndef _WIN32) is <windows.h>'s there: every
# such constant must have the same value in both, every type the same size and signedness, every
# structure the same fields. A program built here prints these facts as static_asserts, which
# then compile for Windows.
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)

set(includes "")
set(prints "")
foreach(header IN LISTS PLATFORM_HEADERS)
  string(APPEND includes "#include \"${header}\"\n")
  file(STRINGS ${SOURCE_DIR}/${header} lines)
  set(own FALSE)
  set(namespace "")
  set(struct "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^namespace ([a-z]+) {")
      set(namespace "${CMAKE_MATCH_1}::")
    elseif(line MATCHES "^}  // namespace")
      set(namespace "")
    elseif(line MATCHES "^#ifndef _WIN32")
      set(own TRUE)
    elseif(line MATCHES "^#(else|endif)")
      set(own FALSE)
    elseif(NOT own)
    elseif(line MATCHES "^inline constexpr [A-Za-z0-9_:]+ ([A-Za-z0-9_]+) =")
      string(APPEND prints "    Value(\"${CMAKE_MATCH_1}\", ${namespace}${CMAKE_MATCH_1});\n")
    elseif(line MATCHES "^using ([A-Za-z0-9_]+) =")
      string(APPEND prints "    Type<${CMAKE_MATCH_1}>(\"${CMAKE_MATCH_1}\");\n")
    elseif(line MATCHES "^struct ([A-Za-z0-9_]+) {")
      set(struct ${CMAKE_MATCH_1})
    elseif(line MATCHES "^};")
      set(struct "")
    elseif(struct AND line MATCHES "^    [A-Za-z0-9_:]+ ([A-Za-z0-9_]+)( = [^;]*)?;")
      string(APPEND prints "    Field(\"${struct}\", \"${CMAKE_MATCH_1}\", sizeof(${struct}::${CMAKE_MATCH_1}));\n")
    elseif(line MATCHES "^constexpr [A-Za-z0-9_:]+ (RGB|Get[RGB]Value)\\(")
      # The colour macros, at one colour.
      if(CMAKE_MATCH_1 STREQUAL "RGB")
        set(call "RGB(0x12, 0x34, 0x56)")
      else()
        set(call "${CMAKE_MATCH_1}(0x563412)")
      endif()
      string(APPEND prints "    Value(\"${call}\", ${call});\n")
    endif()
  endforeach()
endforeach()

file(WRITE ${WORK_DIR}/print-values.cpp "#include <cstdio>
#include <type_traits>

${includes}
template <class T>
void Value(const char* name, T value)
{
    std::printf(\"static_assert((%s) == %lldLL, \\\"%s\\\");\\n\", name, static_cast<long long>(value), name);
}

template <class T>
void Type(const char* name)
{
    std::printf(\"static_assert(sizeof(%s) == %zu && std::is_signed_v<%s> == %d, \\\"%s\\\");\\n\", name, sizeof(T), name,
                int(std::is_signed_v<T>), name);
}

// The size is there only to make sure that the field is one here.
void Field(const char* type, const char* field, std::size_t)
{
    std::printf(\"static_assert(requires(%s s) { s.%s; }, \\\"%s::%s\\\");\\n\", type, field, type, field);
}

int main()
{
${prints}}
")
execute_process(COMMAND ${HOST_CXX} -std=c++20 -I${SOURCE_DIR} ${WORK_DIR}/print-values.cpp -o ${WORK_DIR}/print-values
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The program that prints the values does not compile:\n${err}")
endif()
execute_process(COMMAND ${WORK_DIR}/print-values RESULT_VARIABLE rc OUTPUT_VARIABLE asserts)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The program that prints the values failed")
endif()
string(REGEX MATCHALL "static_assert" checks "${asserts}")
list(LENGTH checks count)
file(WRITE ${WORK_DIR}/same-values.cpp "#include <windows.h>\n#include <type_traits>\n\n${includes}\n${asserts}")
mingw_compile(${WORK_DIR}/same-values.cpp errors first)
if(errors GREATER 0)
  message(FATAL_ERROR "Checking the ${count} names the platform headers share with <windows.h>: ${errors} error(s), "
    "the first: ${first}")
endif()
message("All ${count} names the platform headers share with <windows.h> have the same values and types there")
