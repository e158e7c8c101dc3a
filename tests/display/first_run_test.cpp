/*
 * Loads the form library, runs the main form with typed letters, and checks that they follow the
 * text already in REP and that F10 ends the run.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace {
using display_testing::DisplayFixture;

TEST(FirstRun, MainFormTakesTypingAndEndsWithF10) {
  DisplayFixture dm;
  EXPECT_EQ(dm.answer("LIBR,C:QVMOUSE.LBR,RC"), "0E8\r") << dm.send("DIAG");
  EXPECT_EQ(dm.answer("VERSION"), "0 5.10\r");
  dm.setup({"USE,QVOURIS0.AID", "DISP,REP=C:\\", "EXIT,ESC=A,FK1=V,FK0=V,RET=N,TAB=N,BAT=P"});
  dm.keys(R"("ABC" F10)");
  EXPECT_EQ(dm.answer("SCRE,VERIF,RC"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,REP"), "0 C:\\ABC\r");
}
}  // namespace
