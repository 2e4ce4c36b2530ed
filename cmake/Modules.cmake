# The program's own libraries that are loaded on first use rather than at
# start: the code that needs PROJ, GEOS, GDAL, Tesseract and Poppler, whose
# loading would otherwise come before the first window. Each is a module found
# relative to the executable, in the same place in the build folder as where
# it is installed (every program of the build is one folder deep in it).
# A private folder under the architecture's own library folder, as plugins
# go on Debian: no folder the dynamic linker searches.
if(CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
    set(LOTWRIGHT_MODULE_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/lotwright)
else()
    set(LOTWRIGHT_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/lotwright)
endif()
if(IS_ABSOLUTE ${LOTWRIGHT_MODULE_INSTALL_DIR})
    set(module_full_dir ${LOTWRIGHT_MODULE_INSTALL_DIR})
else()
    set(module_full_dir ${CMAKE_INSTALL_PREFIX}/${LOTWRIGHT_MODULE_INSTALL_DIR})
endif()
file(RELATIVE_PATH LOTWRIGHT_MODULE_DIR ${CMAKE_INSTALL_FULL_BINDIR} ${module_full_dir})
# The build folder keeps the same place beside its programs, one folder deep.
if(NOT LOTWRIGHT_MODULE_DIR MATCHES "^\\.\\./" OR LOTWRIGHT_MODULE_DIR MATCHES "^\\.\\./.*\\.\\.")
    message(FATAL_ERROR "The modules' folder ${module_full_dir} must lie under the folder "
        "that holds the programs' ${CMAKE_INSTALL_FULL_BINDIR}")
endif()
get_filename_component(LOTWRIGHT_MODULE_BUILD_DIR ${CMAKE_BINARY_DIR}/app/${LOTWRIGHT_MODULE_DIR}
    ABSOLUTE)

# lotwright_add_module(NAME FRONT SOURCES... LIBRARIES...): the module
# liblotwright-NAME.so of SOURCES, linking Qt and LIBRARIES only, built and
# installed with FRONT, the static library that loads it.
function(lotwright_add_module name front)
    cmake_parse_arguments(M "" "" "SOURCES;LIBRARIES" ${ARGN})
    set(target lotwright_${name}_module)
    add_library(${target} MODULE ${M_SOURCES})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME lotwright-${name}
        LIBRARY_OUTPUT_DIRECTORY ${LOTWRIGHT_MODULE_BUILD_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    # Every symbol resolved when it is linked: a module that would not load
    # fails the build, not the user's first export. (A sanitizer's runtime is
    # the executable's, so there the module's symbols stay open.)
    if(NOT LOTWRIGHT_SANITIZE AND NOT LOTWRIGHT_FUZZ)
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
    target_link_libraries(${target} PRIVATE ${M_LIBRARIES})
    add_dependencies(${front} ${target})
    install(TARGETS ${target} LIBRARY DESTINATION ${LOTWRIGHT_MODULE_INSTALL_DIR})
endfunction()
