// Where forms go on the screen: a form the library lacks, and a form placed past the edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

class MissingForm : public ::testing::Test {
 protected:
  void SetUp() override {
    dm.load_library();
    dm.setup({"USE,QVOURIS0.AID"});
  }
  bool message_shown(const std::string& form) const {
    return dm.row(25).find(" FORM " + form + " NOT IN THE LIBRARY") != std::string::npos;
  }
  DisplayFixture dm;
};

TEST_F(MissingForm, UseSaysSoAndLeavesNoFormToRun) {
  EXPECT_EQ(dm.answer("USE,nope.aid"), "2 4");
  EXPECT_TRUE(message_shown("NOPE.AID")) << dm.pc.screen_text();
  EXPECT_EQ(dm.pc.screen_text().find("MOUSE CURSOR EDITOR"), std::string::npos);
  EXPECT_NE(dm.answer("DIAG").find("the library has no form \"NOPE.AID\""), std::string::npos);
  EXPECT_EQ(dm.answer("SCRE,VERIF,RC"), "2 7");  // the program goes back where it came from
}

TEST_F(MissingForm, TheMessageComesAgainWhenTheNextFormRuns) {
  dm.answer("USE,NOPE.AID");
  dm.pc.machine.video.clear();  // as a program does when it sets its screen up again
  dm.setup({"USE,QVOURIS0.AID"});
  EXPECT_FALSE(message_shown("NOPE.AID"));
  EXPECT_EQ(dm.answer("SCRE,VERIF,RC").substr(0, 13), "keys ran out:");
  EXPECT_TRUE(message_shown("NOPE.AID")) << dm.pc.screen_text();
  // Once seen, it is gone with the first key and does not come back.
  dm.keys("F10");
  EXPECT_EQ(dm.answer("SCRE,VERIF,RC"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("SCRE,VERIF,RC").substr(0, 13), "keys ran out:");
  EXPECT_FALSE(message_shown("NOPE.AID")) << dm.pc.screen_text();
}

TEST_F(MissingForm, OpenSaysSoAndItsRunAndCloseStillPairUp) {
  const std::vector<std::string> before = dm.pc.screen();
  EXPECT_EQ(dm.answer("OPEN,NOPE.AID"), "2 4");
  EXPECT_TRUE(message_shown("NOPE.AID")) << dm.pc.screen_text();
  // Over the missing form, Esc and Enter end the run as over a form without KEYS.
  dm.keys(R"("x" F10 ESC)");
  EXPECT_EQ(dm.answer("SCRE"), "1 ESC \r");
  EXPECT_EQ(dm.answer("CLOSE"), "0 \r");
  EXPECT_EQ(dm.pc.screen(), before);
  EXPECT_EQ(dm.answer("CURR"), "0CREP\r 1");  // the form beneath is current again
}

TEST_F(MissingForm, AnythingButTheRunAndCloseGoesToTheFormBeneath) {
  const std::vector<std::string> before = dm.pc.screen();
  EXPECT_EQ(dm.answer("OPEN,NOPE.AID"), "2 4");
  EXPECT_EQ(dm.answer("DISP,REP=C:\\UTIL"), "0 \r");
  EXPECT_EQ(dm.answer("RECO,REP"), "0 C:\\UTIL\r");
  EXPECT_EQ(dm.answer("CLOSE"), "2 7");  // nothing is opened any more
  EXPECT_EQ(dm.answer("DISP,REP="), "0 \r");
  EXPECT_EQ(dm.pc.screen(), before);
  EXPECT_EQ(dm.answer("SCRE,VERIF,RC").substr(0, 13), "keys ran out:");
  EXPECT_TRUE(message_shown("NOPE.AID")) << "told as the next run begins\n" << dm.pc.screen_text();
}

TEST(FormPlace, AnOpenedFormPlacedPastTheScreenEdgeStaysOnTheScreen) {
  DisplayFixture dm({}, {});
  std::string library = "FORM BASE.AID\nPICTURE\n";
  for (int row = 1; row <= 30; ++row) {
    library += "|" + std::string(80, '.') + "\n";
  }
  library +=
      "END PICTURE\nEND FORM\nFORM TIP.AID\nPLACE 30 80\nPICTURE\n|T\nEND PICTURE\nEND FORM\n";
  dm.pc.drive_c.write_text("PLACES.LBR", library);
  dm.setup({"LIBR,C:PLACES.LBR", "USE,BASE.AID"});
  for (int opened = 1; opened < 8; ++opened) {
    dm.setup({"OPEN,TIP.AID"});
    EXPECT_EQ(dm.row(25), std::string(79, '.') + "T") << opened;
  }
}

// Eight forms stand on the screen at most: the current one and seven opened over it. The eighth
// OPEN is refused and leaves the forms as they were; a CLOSE makes room again.
TEST(FormPlace, SevenFormsOpenOverTheCurrentOne) {
  DisplayFixture dm;
  dm.load_library();
  dm.setup({"USE,QVOURIS0.AID"});
  for (int opened = 1; opened <= 7; ++opened) {
    EXPECT_EQ(dm.answer("OPEN,DROP.AID"), "0 \r") << opened;
  }
  const std::vector<std::string> seven = dm.pc.screen();
  EXPECT_EQ(dm.answer("OPEN,DROP.AID"), "2 7");
  EXPECT_NE(dm.answer("DIAG").find("too many forms"), std::string::npos);
  EXPECT_EQ(dm.pc.screen(), seven);
  EXPECT_EQ(dm.answer("CLOSE"), "0 \r");
  EXPECT_EQ(dm.answer("OPEN,DROP.AID"), "0 \r");
}

}  // namespace
