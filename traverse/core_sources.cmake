target_sources(lotwright_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TraverseMath.h ${CMAKE_CURRENT_LIST_DIR}/TraverseMath.cpp)
