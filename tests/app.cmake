lotwright_test(tst_startup BUS SOURCES tst_startup.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_app)
# Another owner of the host's name, offering addresses of its choice.
add_executable(fakehost ${CMAKE_CURRENT_SOURCE_DIR}/fakehost.cpp)
target_link_libraries(fakehost PRIVATE plandra_client)
target_compile_definitions(tst_startup PRIVATE LOTWRIGHT_PATH="$<TARGET_FILE:lotwright>"
    FAKEHOST_PATH="$<TARGET_FILE:fakehost>")
add_dependencies(tst_startup lotwright fakehost)

lotwright_test(tst_apply BUS SOURCES tst_apply.h tst_apply.cpp tst_apply_labels.cpp
    tst_apply_refusals.cpp tst_apply_buttons.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_app)

# The real-window check under Xvfb, with real key events.
add_test(NAME realwindow COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/realwindow.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_BINARY_DIR}/out)
set_tests_properties(realwindow PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=xcb;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/data-home" TIMEOUT 120)

# Undo and redo of an Apply pressed in the host's window under Xvfb.
add_test(NAME undowindow COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/undowindow.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_BINARY_DIR}/out)
set_tests_properties(undowindow PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=xcb;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/data-home" TIMEOUT 120)

lotwright_test(tst_messages SOURCES tst_messages.cpp LIBS lotwright_app)

# What a screen reader finds, read through AT-SPI under Xvfb with real key events.
add_test(NAME accessibility COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/accessibility.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/out)
set_tests_properties(accessibility PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8"
    TIMEOUT 120)
# The same for the description panel's marks and a line not read.
add_test(NAME panel_accessibility COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/panel_accessibility.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/out)
set_tests_properties(panel_accessibility PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8" TIMEOUT 120)

lotwright_test(tst_window BUS SOURCES tst_window.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)

# The survey report: its window, the call list's point of beginning, the
# adjusted outline, the PDF.
lotwright_test(tst_report BUS SOURCES tst_report.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app PkgConfig::GDAL)

# lotwright --report without a display, a platform plugin or a bus; its CSV
# read with Python's csv module.
add_test(NAME report_cli COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/report_cli.py
    $<TARGET_FILE:lotwright>)
set_tests_properties(report_cli PROPERTIES TIMEOUT 120)

# The plot and the read-outs while typing, and the window that grows.
lotwright_test(tst_preview SOURCES tst_preview.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)

# A deed with curves applied against a real host: arcs in its record, DXF, SVG and PDF.
lotwright_test(tst_curves_bus BUS SOURCES tst_curves_bus.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)

# A plat sheet drawn into a real host: labels apart, tables, sheet; record, DXF and PDF.
lotwright_test(tst_plat_bus BUS SOURCES tst_plat_bus.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)
set_tests_properties(tst_plat_bus PROPERTIES TIMEOUT 300)

# The focus goes to the host after every Apply, under Xvfb with real key
# events and clicks: without a window manager, and under Openbox.
add_test(NAME focus COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/focus.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_BINARY_DIR}/out)
add_test(NAME focus-openbox COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/focus.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_BINARY_DIR}/out openbox)
# Alone: beside the suite's heaviest tests a loaded machine has lost the focus
# between the Apply's hand-over and the check.
set_tests_properties(focus focus-openbox PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120
    RUN_SERIAL TRUE)

# GIS files of lotwright --export and --batch, read back with GDAL's Python
# bindings and checked against PROJ's transformation (pyproj). The system's
# own Python holds Debian's bindings.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_test(NAME gis_export COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/gis_export.py
    $<TARGET_FILE:lotwright>)
set_tests_properties(gis_export PROPERTIES TIMEOUT 120)
# The deeds of the corpus beside the checkout, where they are.
add_test(NAME gis_batch COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/gis_batch.py
    $<TARGET_FILE:lotwright> ${PROJECT_SOURCE_DIR}/../shared/deeds)
set_tests_properties(gis_batch PROPERTIES TIMEOUT 120)

# Several outlines drawn into a real host, placed together.
lotwright_test(tst_tracts_bus BUS SOURCES tst_tracts_bus.cpp support/RecordingPlatform.h
    support/WindowHarness.h LIBS lotwright_app)

# The libraries of the field loaded on first use, and only from where no one
# else may write.
lotwright_test(tst_modules SOURCES tst_modules.cpp LIBS lotwright_app)
