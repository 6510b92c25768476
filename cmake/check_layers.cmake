# Fails when a file of a subsystem includes a header of a subsystem it may
# not use (cmake/layers.cmake): a higher layer, or a neighbour that would
# make a cycle. Run by the build before any subsystem library is compiled:
#   cmake -DSOURCE_DIR=<source folder> [-DSTAMP=<file to touch>] -P cmake/check_layers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

set(problems)
foreach(layer ${KOTOBI_LAYERS})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" used "${line}")
      if(used STREQUAL layer)
        continue()
      endif()
      list(FIND KOTOBI_LAYERS ${used} known)
      if(known LESS 0)
        continue()  # not a subsystem folder (tests/, a system header path)
      endif()
      list(FIND KOTOBI_USES_${layer} ${used} allowed)
      if(allowed LESS 0)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(STRIP "${line}" line)
        if(KOTOBI_USES_${layer})
          string(REPLACE ";" " " below "${KOTOBI_USES_${layer}}")
        else()
          set(below "nothing")
        endif()
        list(APPEND problems
             "${shown}: ${line}: ${layer}/ may not use ${used}/ (${layer}/ uses ${below})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "Layer check failed:\n${text}\nMove what both need into the lower "
                      "subsystem (the layers are listed in cmake/layers.cmake).")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
