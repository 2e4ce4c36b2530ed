target_sources(lotwright_window PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ReadTraverse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Coordinates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Area.cpp)
