# The traverse table: its model directly, and its editing driven through the window.
lotwright_test(tst_traversemodel SOURCES tst_traversemodel.cpp LIBS lotwright_table)
lotwright_test(tst_editor SOURCES tst_editor.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_app)
lotwright_test(tst_editor_bus BUS SOURCES tst_editor_bus.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)
lotwright_test(tst_calls BUS SOURCES tst_calls.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_app)
