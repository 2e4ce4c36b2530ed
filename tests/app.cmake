lotwright_test(tst_startup BUS SOURCES tst_startup.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_window)
target_compile_definitions(tst_startup PRIVATE LOTWRIGHT_PATH="$<TARGET_FILE:lotwright>")
add_dependencies(tst_startup lotwright)

lotwright_test(tst_apply BUS SOURCES tst_apply.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_window)
