# The traverse table: its model directly, and its editing driven through the window.
lotwright_test(tst_traversemodel SOURCES tst_traversemodel.cpp LIBS lotwright_table)
lotwright_test(tst_rowvalues SOURCES tst_rowvalues.cpp LIBS lotwright_table)
target_compile_definitions(tst_rowvalues PRIVATE DEEDS_DIR="${CMAKE_SOURCE_DIR}/../shared/deeds")
lotwright_test(tst_editor SOURCES tst_editor.h tst_editor.cpp tst_editor_cursor.cpp
    tst_editor_curves.cpp support/RecordingPlatform.h support/WindowHarness.h LIBS lotwright_app)
lotwright_test(tst_editor_bus BUS SOURCES tst_editor_bus.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)
lotwright_test(tst_calls BUS SOURCES tst_calls.h tst_calls.cpp tst_calls_files.cpp tst_calls_lines.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_app)

# A call list saved by a program that is killed while it saves.
add_executable(callwriter callwriter.cpp)
target_link_libraries(callwriter PRIVATE lotwright_table)
lotwright_test(tst_callfile SOURCES tst_callfile.cpp LIBS lotwright_reading lotwright_traverse)
target_compile_definitions(tst_callfile PRIVATE CALLWRITER_PATH="$<TARGET_FILE:callwriter>")
add_dependencies(tst_callfile callwriter)

# The table's undo history, its steps taken back and done again with the keys.
lotwright_test(tst_history SOURCES tst_history.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_app)

# A description beside the table, taken as far as it is read and mended in place.
lotwright_test(tst_panel BUS SOURCES tst_panel.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)

# A description of several outlines in the table and its call list.
lotwright_test(tst_tracttable SOURCES tst_tracttable.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)
