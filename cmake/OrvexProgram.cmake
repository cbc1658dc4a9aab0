# orvex_program(NAME SOURCES file...): a program's code as an object library
# NAME_code, linked twice: NAME with the window host and NAME-headless with
# the headless host and its command line. main.cpp is the program's entry.
function(orvex_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  add_library(${name}_code OBJECT ${arg_SOURCES})
  target_include_directories(${name}_code PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)

  add_executable(${name} main.cpp $<TARGET_OBJECTS:${name}_code>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE graphics_sdl)

  add_executable(${name}-headless main.cpp $<TARGET_OBJECTS:${name}_code>
                 $<TARGET_OBJECTS:graphics_headless_arguments>)
  target_include_directories(${name}-headless PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name}-headless PRIVATE graphics_headless)
endfunction()
