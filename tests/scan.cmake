# Scans: recognized words, their doubts, and the calls read from them.
lotwright_test(tst_scan SOURCES tst_scan.cpp support/ScanRender.h support/ScanRender.cpp
    LIBS lotwright_scan lotwright_reading lotwright_traverse Qt6::Gui)
target_compile_definitions(tst_scan PRIVATE
    LOTWRIGHT_DEEDS_DIR="${PROJECT_SOURCE_DIR}/../shared/deeds" LOTWRIGHT_PATH="$<TARGET_FILE:lotwright>")
add_dependencies(tst_scan lotwright)
# The recognizer runs on one core, and on its own: beside it, the bus tests'
# timeouts would measure the machine's load.
set_property(TEST tst_scan APPEND PROPERTY ENVIRONMENT "OMP_THREAD_LIMIT=1")
set_tests_properties(tst_scan PROPERTIES RUN_SERIAL TRUE)

# A scan opened beside the table, its doubt held back there until confirmed.
lotwright_test(tst_scanwindow BUS SOURCES tst_scanwindow.cpp support/RecordingPlatform.h
    support/WindowHarness.h support/ScanRender.h support/ScanRender.cpp LIBS lotwright_app)
set_property(TEST tst_scanwindow APPEND PROPERTY ENVIRONMENT "OMP_THREAD_LIMIT=1")
