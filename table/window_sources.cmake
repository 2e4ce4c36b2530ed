target_sources(lotwright_window PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TraverseGrid.h ${CMAKE_CURRENT_LIST_DIR}/TraverseGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BearingStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditBar.h ${CMAKE_CURRENT_LIST_DIR}/EditBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyQueue.h ${CMAKE_CURRENT_LIST_DIR}/KeyQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CellEditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValidateCell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CursorAdvance.h ${CMAKE_CURRENT_LIST_DIR}/CursorAdvance.cpp)
