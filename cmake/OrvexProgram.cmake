# orvex_web_program(TARGET): the browser build of an executable: TARGET.js
# and TARGET.wasm with the page host and the page's runtime
# (web/runtime.js). The host's sleep yields to the browser through
# Asyncify; indirect calls are left out of its instrumentation, as no wait
# is ever reached through a function pointer.
function(orvex_web_program target)
  target_link_libraries(${target} PRIVATE graphics_web)
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sASYNCIFY
                      -sASYNCIFY_IGNORE_INDIRECT=1 -sFORCE_FILESYSTEM=1
                      --pre-js ${CMAKE_SOURCE_DIR}/web/runtime.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/runtime.js)
endfunction()

# orvex_program(NAME SOURCES file...): a program's code as an object library
# NAME_code, linked twice: NAME with the window host and NAME-headless with
# the headless host and its command line (in the browser build: NAME alone,
# with the page host). main.cpp is the program's entry; it is handed
# ORVEX_DATA_FROM_BIN, the data folder seen from the installed executable's
# folder, for the program to set as its data folder.
function(orvex_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  # A program sees the layer's public face and the build's generated
  # headers, never the repository root: an internal header of the layer
  # does not resolve from a program.
  add_library(${name}_code OBJECT ${arg_SOURCES})
  target_include_directories(${name}_code PRIVATE ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name}_code PRIVATE graphics_face)

  add_executable(${name} main.cpp $<TARGET_OBJECTS:${name}_code>)
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(${name} PRIVATE ORVEX_DATA_FROM_BIN="${ORVEX_DATA_FROM_BIN}")

  if(EMSCRIPTEN)
    orvex_web_program(${name})
    return()
  endif()

  target_link_libraries(${name} PRIVATE graphics_sdl)

  add_executable(${name}-headless main.cpp $<TARGET_OBJECTS:${name}_code>
                 $<TARGET_OBJECTS:graphics_headless_arguments>)
  target_include_directories(${name}-headless PRIVATE ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(${name}-headless PRIVATE ORVEX_DATA_FROM_BIN="${ORVEX_DATA_FROM_BIN}")
  target_link_libraries(${name}-headless PRIVATE graphics_headless)
endfunction()
