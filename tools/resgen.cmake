# The picture generator: plain C++, no Qt, so the pictures depend on nothing installed.
add_executable(tovik-resgen ${CMAKE_CURRENT_LIST_DIR}/ResGen.cpp ${CMAKE_CURRENT_LIST_DIR}/ResGenRle4.h)
set_target_properties(tovik-resgen PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
