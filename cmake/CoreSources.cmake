# The pure core's sources, for the program's build (src/CMakeLists.txt) and the
# fuzz build (fuzz/CMakeLists.txt). The files at the top level of these folders
# of src/ are the core (plain C++, no Qt); their ui/ subfolders hold the Qt
# side. A new core folder is added here only. The folders are listed by the
# core's inner layers (docs/ARCHITECTURE.md): the base, the tables' records,
# the image, the rules over several tables.
set(TELVANE_CORE_DIRS
  platform store ui_helpers connection
  extensions trunks ddi_lcr groups system ip
  image
  rules document)

include(${CMAKE_CURRENT_LIST_DIR}/UnityBuild.cmake)

# Adds the core's sources and the embedded string table to TARGET (a library
# defined in the calling folder). SRC_DIR is the repository's src/.
function(telvane_add_core_sources target src_dir)
  set(sources)
  foreach(dir ${TELVANE_CORE_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${src_dir}/${dir}/*.cpp ${src_dir}/${dir}/*.h)
    list(APPEND sources ${dir_sources})
  endforeach()

  # The string table ships inside the program as a byte array.
  set(strings_cpp ${CMAKE_CURRENT_BINARY_DIR}/StringsTsv.cpp)
  set(embed ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFile.cmake)
  add_custom_command(OUTPUT ${strings_cpp}
    COMMAND ${CMAKE_COMMAND} -DIN=${src_dir}/resources/strings.tsv -DOUT=${strings_cpp}
            -DNAME=kStringsTsv -P ${embed}
    DEPENDS ${src_dir}/resources/strings.tsv ${embed}
    COMMENT "Embedding the string table")

  target_sources(${target} PRIVATE ${sources} ${strings_cpp})
  target_include_directories(${target} PUBLIC ${src_dir})
  telvane_unity_build(${target} BASE ${src_dir})
endfunction()
