target_sources(lotwright_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FormulaText.h ${CMAKE_CURRENT_LIST_DIR}/FormulaText.cpp)
