# Fails when a file of the engineering core includes a Qt header or a desktop header.
# The core: model/, ui/section/, platform/ without its qt_* files, formats/ and products/xls/.
file(GLOB_RECURSE core
  ${ROOT}/model/*.h ${ROOT}/model/*.cpp
  ${ROOT}/ui/section/*.h ${ROOT}/ui/section/*.cpp
  ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
  ${ROOT}/formats/*.h ${ROOT}/formats/*.cpp
  ${ROOT}/products/xls/*.h ${ROOT}/products/xls/*.cpp)
set(bad "")
foreach(f IN LISTS core)
  get_filename_component(name ${f} NAME)
  if(name MATCHES "^qt_")
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(l IN LISTS lines)
    if(l MATCHES "[<\"]Q[A-Za-z]*[>\"/]" OR l MATCHES "[<\"]qt" OR (l MATCHES "[<\"]ui/" AND NOT l MATCHES "[<\"]ui/section/")
       OR l MATCHES "[<\"]catalogues/" OR l MATCHES "[<\"]platform/qt_"
       OR (l MATCHES "[<\"]products/" AND NOT l MATCHES "[<\"]products/xls/"))
      list(APPEND bad "${f}: ${l}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" msg)
  message(FATAL_ERROR "The engineering core includes desktop headers:\n${msg}")
endif()
message(STATUS "core is free of Qt and desktop headers (${CMAKE_MATCH_COUNT} checked)")
