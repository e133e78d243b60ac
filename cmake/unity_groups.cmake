# Unity builds by stable groups: each source of a target joins one of COUNT units, chosen from a
# hash of its path, so a new file joins one unit and moves no other. A unit reads the same
# headers once for all its files; the files in it share one scope, so file-local names (anonymous
# namespaces, statics) must be specific to their file. The files named after ALONE (relative to
# the calling folder) are compiled on their own: a test that declares a class by a name the game
# also uses, on purpose. MARBLE_UNITY=OFF compiles every file on its own.
option(MARBLE_UNITY "Compile the game's libraries, the level scripts and the tests in unity groups" ON)

function(marble_unity_groups target count)
  if(NOT MARBLE_UNITY)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ALONE")
  set(alone "")
  foreach(file IN LISTS arg_ALONE)
    cmake_path(ABSOLUTE_PATH file NORMALIZE OUTPUT_VARIABLE file)
    list(APPEND alone "${file}")
  endforeach()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "[.]cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source NORMALIZE OUTPUT_VARIABLE absolute)
    if(absolute IN_LIST alone)
      continue()
    endif()
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${absolute}")
    string(MD5 hash "${relative}")
    string(SUBSTRING "${hash}" 0 7 head)
    math(EXPR group "0x${head} % ${count}")
    set_property(SOURCE "${source}" PROPERTY UNITY_GROUP "${target}_${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ takes a source included into a unit for a header, and warns of what a header may not
    # hold (a coroutine frame whose state is a type of the file's own).
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
