# The traverse table and its editing, driven through the window.
lotwright_test(tst_editor SOURCES tst_editor.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_window)
lotwright_test(tst_editor_bus BUS SOURCES tst_editor_bus.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_window)
