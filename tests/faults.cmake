# The host failing under an Apply: killed, frozen, or refusing one call, against
# a real plandra-standin on a private bus.
lotwright_test(tst_faults BUS SOURCES tst_faults.cpp support/RecordingPlatform.h support/WindowHarness.h
    LIBS lotwright_app)
# Each frozen host costs a call timeout or two by design.
set_tests_properties(tst_faults PROPERTIES TIMEOUT 600)

# Calls sent together: the same record, refusals and conditions as one by one.
lotwright_test(tst_batch BUS SOURCES tst_batch.cpp LIBS lotwright_drawing)
