# cmake -DBRON=<source dir> -P LagenControle.cmake
# The layers include only downwards: platform <- common <- data <- the subsystems
# <- app. A file that includes a header of a higher layer fails this check, with
# the file, the line and the rule it breaks.
set(lagen platform common data masterdata journal reports vat_assets_closing banking exchange app)
set(rang_platform 0)
set(rang_common 1)
set(rang_data 2)
foreach(subsysteem masterdata journal reports vat_assets_closing banking exchange)
  set(rang_${subsysteem} 3)
endforeach()
set(rang_app 4)

set(fouten "")
foreach(laag ${lagen})
  file(GLOB_RECURSE bestanden "${BRON}/${laag}/*.h" "${BRON}/${laag}/*.cpp")
  foreach(bestand ${bestanden})
    file(STRINGS "${bestand}" regels REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(regel ${regels})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" doel "${regel}")
      if(DEFINED rang_${doel} AND rang_${doel} GREATER rang_${laag})
        file(RELATIVE_PATH naam "${BRON}" "${bestand}")
        string(STRIP "${regel}" regel)
        string(APPEND fouten "  ${naam}: ${regel} (${laag}/ may not include ${doel}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fouten)
  message(FATAL_ERROR "Includes against the layers (platform <- common <- data <- subsystems <- app):\n${fouten}")
endif()
message(STATUS "Layers: every include points downwards")
