# Compiles every file under a folder into a static library that registers each one with the
# kit's resource table under its file name, so the engine reads them by name at run time.
function(nyx_embed_resources target dir)
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*)
  list(FILTER files EXCLUDE REGEX "(README|LICENSE|COPYING|\\.txt$|\\.md$)")
  set(out ${CMAKE_BINARY_DIR}/generated/${target}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DFILES=${files}" -P ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake
    COMMENT "Embedding resources")
  add_library(${target} STATIC ${out})
  target_link_libraries(${target} PUBLIC kit)
endfunction()
