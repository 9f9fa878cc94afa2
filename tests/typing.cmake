# The number boxes' input filter, through real key events on the real window.
morvessa_add_test(tst_typing SOURCES tst_typing.cpp LIBS calculator)
