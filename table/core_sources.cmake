target_sources(lotwright_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CellRules.h ${CMAKE_CURRENT_LIST_DIR}/CellRules.cpp)
