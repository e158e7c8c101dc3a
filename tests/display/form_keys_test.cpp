// The keys a form has of its own in the library: keys beside the program's exit map (ALSO),
// keys that act as another (SAME), and the help box of F1 (HELP).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

constexpr const char* editor_map = "EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A";

struct FormKeys : ::testing::Test {
  void SetUp() override { dm.load_library(); }
  std::string run(std::string_view keys, const std::string& command = "SCRE,VERIF,RC") {
    dm.keys(keys);
    return dm.answer(command);
  }
  DisplayFixture dm;
};

struct EndingKey {
  std::string keys;
  std::string answer;
};

// The editor's tools end its run whatever map the program sent; F10 is Enter there.
TEST_F(FormKeys, TheEditorsToolKeysEndItsRunBesideTheProgramsMap) {
  dm.setup({"USE,QVOURIS1.AID,1,20", editor_map});
  const std::vector<EndingKey> cases = {
      {"F2", "1 FK2 \r"},     {"F3", "1 FK3 \r"},     {"F4", "1 FK4 \r"},      {"F5", "1 FK5 \r"},
      {"F6", "1 FK6 \r"},     {"F7", "1 FK7 \r"},     {"F8", "1 FK8 \r"},      {"S-UP", "1 SUA \r"},
      {"S-DOWN", "1 SDA \r"}, {"S-LEFT", "1 SLA \r"}, {"S-RIGHT", "1 SRA \r"}, {"F10", "1 RET \r"},
      {"TAB", "1 TAB \r"},
  };
  for (const EndingKey& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(run(c.keys), c.answer);
  }
}

TEST_F(FormKeys, TheProgramsMapComesBeforeTheFormsOwnKeys) {
  dm.setup({"USE,QVOURIS1.AID,1,20", "EXIT,ESC=A,FK2=D,FK0=A"});
  // F2 now moves down a row; F10 is the program's own key, not Enter.
  EXPECT_EQ(run("F2 SPACE"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CL2\r 1");
  EXPECT_EQ(run("F10"), "1 FK0 \r");
}

TEST_F(FormKeys, AnotherFormHasNoneOfTheEditorsKeys) {
  dm.setup({"USE,QVOURIS3.AID", "EXIT,ESC=A,RET=V,FK0=V"});
  const std::size_t tones = dm.pc.machine.speaker.tones().size();
  EXPECT_EQ(run("F2 S-UP ESC", "SCRE,RC"), "1 ESC \r");
  EXPECT_EQ(dm.pc.machine.speaker.tones().size(), tones + 2) << "each unbound key beeps";
}

// In the questions Y is Enter and N is Escape, in either case.
TEST_F(FormKeys, QuestionsTakeYAndN) {
  const std::vector<EndingKey> cases = {
      {R"("Y")", "1 RET \r"}, {R"("y")", "1 RET \r"},     {R"("N")", "1 ESC \r"},
      {R"("n")", "1 ESC \r"}, {R"("q" RET)", "1 RET \r"},
  };
  for (const char* question : {"ABANDON.AID", "DROP.AID", "REPLACE.AID"}) {
    for (const EndingKey& c : cases) {
      SCOPED_TRACE(std::string(question) + " " + c.keys);
      dm.setup({"USE,QVOURIS0.AID", std::string("OPEN,") + question});
      EXPECT_EQ(run(c.keys, "SCRE"), c.answer);
      dm.setup({"CLOSE"});
    }
  }
}

// F1 shows the form's keys over it; the key that closes the box does nothing else, and the screen
// is as it was.
TEST_F(FormKeys, FOneShowsTheFormsKeysUntilAKey) {
  dm.setup({"USE,QVOURIS1.AID,1,20", editor_map});
  dm.keys("F1");
  EXPECT_NE(dm.send("SCRE,VERIF,RC").find("keys ran out"), std::string::npos);
  const std::string shown = dm.pc.screen_text();
  EXPECT_NE(shown.find("F4  F5"), std::string::npos) << shown;
  EXPECT_NE(shown.find("flip left-right, up-down"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Any key: back"), std::string::npos) << shown;
}

TEST_F(FormKeys, TheKeyThatClosesTheHelpDoesNothingElse) {
  dm.setup({"USE,QVOURIS1.AID,1,20", editor_map});
  const std::vector<std::string> before = dm.pc.screen();
  EXPECT_EQ(run("F1 SPACE TAB"), "1 TAB \r") << "the Space closing the box toggles nothing";
  EXPECT_EQ(dm.answer("RECO,L1, 1"), "0 N\r");
  EXPECT_EQ(dm.pc.screen(), before);
}

TEST_F(FormKeys, FOneIsTheMainFormsOwnKey) {
  dm.setup({"USE,QVOURIS0.AID", "EXIT,ESC=A,FK1=V,FK0=V,RET=N,TAB=N,BAT=P"});
  EXPECT_EQ(run("F1"), "1 FK1 \r");
}

// In each list of keys, KEYS, ALSO and SAME in a library and the program's EXIT map, a later
// binding of a key (in either case) replaces the earlier one; the other bindings stand.
constexpr std::string_view rebinding_library = R"(FORM ASK.AID
KEYS ESC=A,RET=A,FK2=A,fk2=N
ALSO FK3=A,FK3=N,FK4=A
SAME Y=RET,N=ESC,y=ESC,FK9=RET,FK9=ESC,Q=RET
PICTURE
|Sure?
END PICTURE
END FORM
)";

TEST(LibraryKeys, ALaterBindingOfAKeyReplacesTheEarlierOne) {
  DisplayFixture dm;
  dm.pc.drive_c.write_text("KEYS.LBR", std::string(rebinding_library));
  dm.setup({"LIBR,C:KEYS.LBR,RC", "USE,ASK.AID"});
  const std::vector<EndingKey> cases = {
      {R"("Y")", "1 ESC \r"}, {R"("y")", "1 ESC \r"}, {"F9", "1 ESC \r"},
      {"F2 ESC", "1 ESC \r"}, {"F3 ESC", "1 ESC \r"}, {R"("N")", "1 ESC \r"},
      {R"("Q")", "1 RET \r"}, {"F4", "1 FK4 \r"},     {"RET", "1 RET \r"},
  };
  for (const EndingKey& c : cases) {
    SCOPED_TRACE(c.keys);
    dm.keys(c.keys);
    EXPECT_EQ(dm.answer("SCRE"), c.answer);
  }
  dm.setup({"EXIT,ESC=A,RET=A,ret=N"});
  dm.keys("RET ESC");
  EXPECT_EQ(dm.answer("SCRE"), "1 ESC \r") << "Enter only moves on in the program's map";
}

}  // namespace
