// Built in place of the libXcursor tests where the library is missing.
#include <gtest/gtest.h>

TEST(XcursorLibrary, Missing) {
  GTEST_SKIP() << "libXcursor missing (package libxcursor-dev): its reading of qvcursor's X "
                  "cursors is not checked";
}
