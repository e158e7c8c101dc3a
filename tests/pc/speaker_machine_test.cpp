/*
 * Checks that a Speaker both remembers a tone and forwards it, and that a Machine ties its video,
 * keyboard and line input to the front end it was given. The front ends are headless, so keys come
 * from a script that must be set before the program reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/headless/headless_front_end.h"
#include "pc/machine.h"
#include "pc/speaker.h"

namespace {

class ToneCounter : public pc::HeadlessFrontEnd {
 public:
  std::vector<pc::Tone> heard;
  void tone(int frequency_hz, int duration_ms) override {
    heard.push_back(pc::Tone{frequency_hz, duration_ms});
  }
};

TEST(Speaker, RemembersEachToneAndPassesItToTheFrontEnd) {
  ToneCounter front_end;
  pc::Speaker speaker(front_end);
  speaker.tone(300, 27);
  speaker.tone(800, 100);
  const std::vector<pc::Tone> expected = {{300, 27}, {800, 100}};
  EXPECT_EQ(speaker.tones(), expected);
  EXPECT_EQ(front_end.heard, expected);
}

TEST(Machine, StartsInEightyColumnTextOnTheChosenAdapter) {
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::hercules);
  EXPECT_EQ(machine.video.adapter(), pc::Adapter::hercules);
  EXPECT_EQ(machine.video.mode().screen_mode, 0);
  EXPECT_EQ(machine.video.columns(), 80);
  // Mode 3 accepted and mode 12 refused shows that the chosen adapter decides, not just that its
  // name was stored.
  EXPECT_EQ(machine.video.set_mode(3), 0);
  EXPECT_NE(machine.video.set_mode(12), 0);
}

TEST(Machine, EndingAProgramDeepInsideACallHandsBackItsStatus) {
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::vga);
  bool after_end = false;
  const auto deep = [&](int status) {
    machine.end_program(status);
    after_end = true;
  };
  // end_program must leave through both lambdas, so after_end stays false; a program that simply
  // returns counts as status 0.
  EXPECT_EQ(pc::run_program([&] { deep(3); }), 3);
  EXPECT_EQ(pc::run_program([&] { deep(0); }), 0);
  EXPECT_EQ(pc::run_program([] {}), 0);
  EXPECT_FALSE(after_end);
}

TEST(Machine, KeysReachTheProgramThroughTheMachinesKeyboard) {
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::vga);
  front_end.script(R"("ok" RET)");
  EXPECT_EQ(machine.line_input.read_line(machine.video, machine.keyboard, "? "), "ok");
  EXPECT_EQ(machine.video.text_rows()[0], "? ok");
}

}  // namespace
