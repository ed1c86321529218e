# The main program and the staging of its folder: the files it is given are copied beside the
# executable on every build; data/ gets a new database only when it has none, so a rebuild never
# overwrites a user's data.
add_executable(quorvalen app/main.cpp)
target_link_libraries(quorvalen PRIVATE qv_app)

foreach(folder reports resources help mailmerge misc)
  add_custom_command(TARGET quorvalen POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${folder} ${QUORVALEN_PROGRAM_DIR}/${folder})
endforeach()
add_custom_command(TARGET quorvalen POST_BUILD
  COMMAND $<TARGET_FILE:quorvalen-newdb> --if-missing ${QUORVALEN_PROGRAM_DIR}/data)
add_dependencies(quorvalen quorvalen-newdb)
