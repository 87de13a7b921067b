# Unity builds: the .cpp files of one folder of a target compile in batches of
# about TELVANE_UNITY_BATCH files, each batch one compile. The files of a
# folder share most of their headers (Qt Widgets, GoogleTest, the core's
# tables), whose parsing and whose inline code compiled again in every file
# were most of the build's time. Batches follow the folders, so a file added
# or moved reshuffles only its own folder's batches (and the compiler cache
# still serves the others).
#
# A file whose file-local names (anonymous namespace, static) clash with
# another file of its folder cannot share a batch: list it under SKIP with
# the clashing name as a comment, and it compiles on its own.
include_guard(GLOBAL)

option(TELVANE_UNITY_BUILD "Compile each folder's sources in batches" ON)
set(TELVANE_UNITY_BATCH 16 CACHE STRING "Files per unity batch")

# telvane_unity_build(TARGET BASE DIR [BATCH N] [SKIP FILE...])
#   Call after every source of TARGET is added. BASE is the folder that the
#   SKIP paths are relative to; sources outside it (generated files) and
#   headers compile as usual.
function(telvane_unity_build target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BASE;BATCH" "SKIP")
  if(NOT TELVANE_UNITY_BUILD)
    return()
  endif()
  if(NOT arg_BATCH)
    set(arg_BATCH ${TELVANE_UNITY_BATCH})
  endif()
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)

  set(skips)
  foreach(skip ${arg_SKIP})
    list(APPEND skips ${arg_BASE}/${skip})
  endforeach()

  set(keys)
  set(skipped)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE file)
    cmake_path(IS_PREFIX arg_BASE ${file} NORMALIZE inside)
    if(NOT inside)
      continue()
    endif()
    if(file IN_LIST skips)
      list(APPEND skipped ${file})
      continue()
    endif()
    file(RELATIVE_PATH rel ${arg_BASE} ${file})
    cmake_path(GET rel PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER "${target}_${folder}" key)
    list(APPEND keys ${key})
    list(APPEND files_${key} ${file})
  endforeach()

  # A stale entry (a file moved or renamed) would let its file back into a
  # batch under its new name: say so.
  foreach(skip ${skips})
    if(NOT skip IN_LIST skipped)
      message(AUTHOR_WARNING "${target}: unity skip ${skip} is not a source of the target")
    endif()
  endforeach()

  # The batch files are written here, one per batch, and include their
  # sources by paths relative to themselves: a batch's text is then the same
  # in every clone (CMake's own unity files name each source by its absolute
  # path), so the compiler cache serves it from its direct lookup without
  # running the preprocessor.
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  list(REMOVE_DUPLICATES keys)
  foreach(key ${keys})
    set(files ${files_${key}})
    list(SORT files)
    list(LENGTH files count)
    if(count LESS 2)
      continue()
    endif()
    # Batches of even size: 9 files make 5 + 4, not 8 + 1.
    math(EXPR batches "(${count} + ${arg_BATCH} - 1) / ${arg_BATCH}")
    set(index 0)
    foreach(file ${files})
      math(EXPR batch "${index} * ${batches} / ${count}")
      file(RELATIVE_PATH include ${unity_dir} ${file})
      string(APPEND batch_${key}_${batch} "#include \"${include}\"\n")
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${batches} - 1")
    foreach(batch RANGE ${last})
      set(unity_file ${unity_dir}/${key}_${batch}.cpp)
      # Written only when its text changes, so a configure run rebuilds nothing.
      file(CONFIGURE OUTPUT ${unity_file} CONTENT "${batch_${key}_${batch}}" @ONLY)
      target_sources(${target} PRIVATE ${unity_file})
    endforeach()
  endforeach()
endfunction()
