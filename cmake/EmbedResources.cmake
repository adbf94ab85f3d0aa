# Compiles every file under a folder into a static library that registers each one with the
# kit's resource table, so the engine reads them by name at run time. The folder's names.txt
# maps resource names to files ("<resource name> <file>" a line); other files go by file name.
# Texts (README, licences, .txt, .md) are not embedded.
function(nyx_embed_resources target dir)
  # Every file of the folder, so adding or editing one re-runs the embedding.
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*)
  set(out ${CMAKE_BINARY_DIR}/generated/${target}.cpp)
  set(depends ${files} ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${dir} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake
    DEPENDS ${depends}
    COMMENT "Embedding resources"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_link_libraries(${target} PUBLIC kit)
endfunction()
