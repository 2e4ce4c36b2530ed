# The pure rules: reading and checking entries, reading calls out of text, the
# traverse arithmetic and the
# outline plan, the number texts written into the host's formulas.
lotwright_test(tst_entryrules SOURCES tst_entryrules.cpp LIBS lotwright_traverse)
# The area and closure tests also read the figures as the window words them.
lotwright_test(tst_traverse SOURCES tst_traverse.cpp LIBS lotwright_traverse lotwright_app)
lotwright_test(tst_closure SOURCES tst_closure.cpp LIBS lotwright_traverse lotwright_app)
# How angles, bearings and azimuths are written, each option.
lotwright_test(tst_angleformat SOURCES tst_angleformat.cpp LIBS lotwright_traverse)
lotwright_test(tst_units SOURCES tst_units.cpp LIBS lotwright_reading lotwright_traverse lotwright_app)
lotwright_test(tst_formulatext SOURCES tst_formulatext.cpp LIBS lotwright_traverse)
lotwright_test(tst_callreader SOURCES tst_callreader.h tst_callreader.cpp tst_callreader_descriptions.cpp tst_callreader_lists.cpp LIBS lotwright_reading lotwright_traverse)
lotwright_test(tst_clauses SOURCES tst_clauses.cpp LIBS lotwright_reading)
# The published descriptions of the corpus beside the sources, each read as
# its calls by hand say.
lotwright_test(tst_deeds SOURCES tst_deeds.cpp LIBS lotwright_reading)
target_compile_definitions(tst_deeds PRIVATE DEEDS_DIR="${CMAKE_SOURCE_DIR}/../shared/deeds")
lotwright_test(tst_adjustment SOURCES tst_adjustment.cpp LIBS lotwright_reading lotwright_traverse)
lotwright_test(tst_curves SOURCES tst_curves.h tst_curves.cpp tst_curves_phrases.cpp LIBS lotwright_reading lotwright_traverse)
# Several outlines in one description, and how they meet (GEOS).
lotwright_test(tst_tracts SOURCES tst_tracts.cpp LIBS lotwright_reading lotwright_geo)
lotwright_test(tst_georeference SOURCES tst_georeference.cpp LIBS lotwright_reading)
# Where a plat's labels go: clear of each other and of every line.
lotwright_test(tst_labelplacement SOURCES tst_labelplacement.cpp LIBS lotwright_drawing)
# The plat sheet: its scale, tables and furniture on the paper.
lotwright_test(tst_platsheet SOURCES tst_platsheet.cpp LIBS lotwright_reading lotwright_drawing)
