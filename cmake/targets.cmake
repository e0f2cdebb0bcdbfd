# Components register themselves from static initialisers, so the libraries are object libraries: a program gets
# every object of the tiers it names and nothing else, and a call into a tier it does not name fails to link.

function(tolv_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # The developers' tools are only in a development build.
  if(NOT TOLV_DEVELOPER)
    list(FILTER sources EXCLUDE REGEX "/developer/")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tolv_library(NAME [HOT] [FOLDER dir] [USES tier...] [LINKS library...]): all sources of a folder but its main.cpp.
function(tolv_library name)
  cmake_parse_arguments(ARG "HOT" "FOLDER" "USES;LINKS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endif()
  set(closure "")
  foreach(used ${ARG_USES})
    get_property(inherited GLOBAL PROPERTY tolv_closure_${used})
    list(APPEND closure ${inherited})
  endforeach()

  tolv_sources(sources ${ARG_FOLDER})
  if(sources)
    add_library(tolv_${name} OBJECT ${sources})
    target_include_directories(tolv_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(tolv_${name} PRIVATE fmt::fmt Threads::Threads ${ARG_LINKS})
    target_compile_options(tolv_${name} PRIVATE
                           $<IF:$<BOOL:${ARG_HOT}>,${TOLV_ENGINE_OPTIMISATION},${TOLV_GAME_OPTIMISATION}>)
    list(APPEND closure tolv_${name})
  endif()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY tolv_closure_${name} ${closure})
endfunction()

# tolv_program(NAME SOURCES file... [USES tier...] [LINKS library...])
function(tolv_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(${name} PRIVATE fmt::fmt ${ARG_LINKS})
  foreach(used ${ARG_USES})
    get_property(closure GLOBAL PROPERTY tolv_closure_${used})
    target_link_libraries(${name} PRIVATE ${closure})
  endforeach()
endfunction()
