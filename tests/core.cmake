# The pure rules: reading and checking entries, the traverse arithmetic, the
# number texts written into the host's formulas.
lotwright_test(tst_cellrules SOURCES tst_cellrules.cpp LIBS lotwright_core)
lotwright_test(tst_traverse SOURCES tst_traverse.cpp LIBS lotwright_core)
lotwright_test(tst_formulatext SOURCES tst_formulatext.cpp LIBS lotwright_core)
