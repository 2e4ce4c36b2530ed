# Lotwright as a desktop program: its command line, its help window, the data
# found where it is installed, and a German session.
foreach(name tst_desktop tst_german)
    lotwright_test(${name} BUS SOURCES ${name}.cpp support/RecordingPlatform.h support/WindowHarness.h
        LIBS lotwright_app)
    target_compile_definitions(${name} PRIVATE LOTWRIGHT_PATH="$<TARGET_FILE:lotwright>"
        STANDIN_PATH="$<TARGET_FILE:plandra-standin>" LOTWRIGHT_VERSION="${PROJECT_VERSION}"
        MAN_DIR="${PROJECT_SOURCE_DIR}/data/man")
    add_dependencies(${name} lotwright plandra-standin)
endforeach()
