# One static library per source folder: every .cpp below the folder but the
# program entry points (main.cpp), so new files need no edit here.
function(quorvalen_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # Incremental builds of CMake 3.25 keep a stale moc list when a glob brings in a new
  # Q_OBJECT header; start that library's moc step afresh whenever its file list changes.
  string(SHA1 source_list_hash "${sources}")
  if(NOT "${source_list_hash}" STREQUAL "${QV_SOURCES_HASH_${name}}")
    file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen)
    set(QV_SOURCES_HASH_${name} "${source_list_hash}" CACHE INTERNAL "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()
