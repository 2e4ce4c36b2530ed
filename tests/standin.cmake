# The stand-in host: its model directly, and the real program over a private bus.

lotwright_test(tst_standin_model
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_model.h ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_model.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_model_shapes.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_model_history.cpp
    LIBS plandra_model)
target_compile_definitions(tst_standin_model PRIVATE
    PLANDRA_STENCIL_DIR="${LOTWRIGHT_DATA_DIR}/stencils")

lotwright_test(tst_standin_view
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_view.cpp
    LIBS plandra_standin)
target_compile_definitions(tst_standin_view PRIVATE
    PLANDRA_STENCIL_DIR="${LOTWRIGHT_DATA_DIR}/stencils")

lotwright_test(tst_standin_bus BUS
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_bus.h ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_bus.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_bus_refusals.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_bus_clients.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_bus_memory.cpp
    LIBS plandra_client)
add_executable(scopeclient ${CMAKE_CURRENT_SOURCE_DIR}/scopeclient.cpp)
target_link_libraries(scopeclient PRIVATE plandra_client)
target_compile_definitions(tst_standin_bus PRIVATE
    PLANDRA_STENCIL_DIR="${LOTWRIGHT_DATA_DIR}/stencils"
    SCOPECLIENT_PATH="$<TARGET_FILE:scopeclient>")
add_dependencies(tst_standin_bus scopeclient)

# The drawing as a user takes it away: files, page set-up, the view, and the
# exports read back by real readers.
lotwright_test(tst_standin_file
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_file.h ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_file.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_file_exports.cpp
    LIBS plandra_standin)
target_compile_definitions(tst_standin_file PRIVATE
    PLANDRA_STENCIL_DIR="${LOTWRIGHT_DATA_DIR}/stencils"
    PARCEL_VERSION_1="${CMAKE_CURRENT_SOURCE_DIR}/support/parcel-v1.plandra")

lotwright_test(tst_standin_file_bus BUS
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_file_bus.cpp
    LIBS plandra_client plandra_model)
target_compile_definitions(tst_standin_file_bus PRIVATE
    PLANDRA_STENCIL_DIR="${LOTWRIGHT_DATA_DIR}/stencils")

# The stand-in's window in a German session.
lotwright_test(tst_standin_german
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_standin_german.cpp
    LIBS plandra_standin)
target_compile_definitions(tst_standin_german PRIVATE
    PLANDRA_STENCIL_DIR="${LOTWRIGHT_DATA_DIR}/stencils"
    STANDIN_TS="${PROJECT_SOURCE_DIR}/host/standin/view/plandra-standin_de.ts")
