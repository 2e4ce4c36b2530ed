# libFuzzer targets: any bytes into the number rules, the formula number texts,
# the reader of calls (and real descriptions cut and joined into it), the host's formula reader, its stencil reader and its
# drawing-file reader, as sequences of operations on the host's model, and as a
# batch into the host's Run. Built only with
# LOTWRIGHT_FUZZ (clang); scripts/fuzz builds them with the address and
# undefined-behaviour sanitizers and runs each for a bounded time. Each target
# keeps a small seed corpus in fuzz/corpus/<target>/.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LOTWRIGHT_FUZZ needs clang (CXX=clang++)")
endif()

# lotwright_fuzz(NAME LIBS...)
function(lotwright_fuzz name)
    add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(${name} PRIVATE
        PLANDRA_STENCIL_DIR="${LOTWRIGHT_DATA_DIR}/stencils")
    # Every seed once, as a test: the corpus in the repository stays clean.
    add_test(NAME ${name}_seeds
        COMMAND ${name} -runs=0 ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
    set_tests_properties(${name}_seeds PROPERTIES TIMEOUT 120)
endfunction()

lotwright_fuzz(fuzz_numbers lotwright_traverse)
lotwright_fuzz(fuzz_formula_number lotwright_traverse plandra_model)
lotwright_fuzz(fuzz_formula_reader plandra_model)
lotwright_fuzz(fuzz_stencil_reader plandra_model)
lotwright_fuzz(fuzz_drawing_reader plandra_model)
lotwright_fuzz(fuzz_model_ops plandra_model)
lotwright_fuzz(fuzz_call_reader lotwright_reading)
lotwright_fuzz(fuzz_deed_cuts lotwright_reading)
lotwright_fuzz(fuzz_batch_reader plandra_standin)
target_compile_definitions(fuzz_batch_reader PRIVATE PLANDRA_INTERFACE_XML="${PLANDRA_INTERFACE_XML}")
