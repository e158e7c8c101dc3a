// Random command lines and random keys: the display manager never crashes and never writes
// outside the request it was given.
#include <random>

#include <gtest/gtest.h>

#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

const std::vector<std::string> words = {"LIBR,C:QVMOUSE.LBR,RC",
                                        "VERSION",
                                        "USE,QVOURIS0.AID",
                                        "USE,QVOURIS1.AID,1,20",
                                        "USE,QVOURIS2.AID",
                                        "OPEN,QVOURIS4.AID",
                                        "OPEN,ABANDON.AID",
                                        "CLOSE",
                                        "DISP,REP=",
                                        "DISP,LIGNE, 5=",
                                        "DISP,LISTE,",
                                        "disp,P",
                                        "RECO,",
                                        "RECO,L",
                                        "RECO,LISTE",
                                        "FIRS,",
                                        "FIRS,MODE, ",
                                        "CURR",
                                        "ERRO,",
                                        "MESS, ",
                                        "SDOW,LISTE",
                                        "SUP,LISTE",
                                        "EXIT,ESC=A,RET=N,TAB=V,UPA=U,DNA=D,RIA=N,LEA=P",
                                        "SCRE,VERIF,RC",
                                        "SCRE,VERI,RC",
                                        "SCRE",
                                        "MOUSE,C=C:X.M",
                                        "MOUSE,Y",
                                        "COLOR,M",
                                        "MODE,",
                                        "DIAG",
                                        "REP",
                                        "P16",
                                        "L1",
                                        "EFF",
                                        "=",
                                        ",",
                                        " ",
                                        "-1",
                                        "99999999999",
                                        "1",
                                        "16",
                                        "17",
                                        "0"};

std::string random_command(std::mt19937& random) {
  std::string command;
  const int parts = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < parts; ++i) {
    // About one part in six is a single random byte, which may be a control character or lie
    // outside ASCII.
    if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
      command += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    } else {
      command += words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
    }
  }
  return command;
}

pc::Key random_key(std::mt19937& random) {
  // Of the 41 equally likely values, 10 give a character, 4 a click and the other 27 a named key.
  const int pick = std::uniform_int_distribution<int>(0, 40)(random);
  if (pick < 10) {
    return pc::Key::character(
        static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random)));
  }
  if (pick < 14) {
    // The ranges overshoot a screen of 25 rows and 80 columns on both sides, so some clicks land
    // on no cell at all.
    return pc::Key::click(std::uniform_int_distribution<int>(-2, 32)(random),
                          std::uniform_int_distribution<int>(-2, 82)(random));
  }
  // The cast relies on the numeric order of KeyName: values from 1 up to backspace are drawn, and
  // a key declared after backspace would not be.
  return pc::Key::of(static_cast<pc::KeyName>(
      std::uniform_int_distribution<int>(1, static_cast<int>(pc::KeyName::backspace))(random)));
}

TEST(RandomInput, NeverWritesOutsideTheRequest) {
  // The fixed seed repeats the same run with the same standard library. One fixture serves all the
  // rounds, so a failure may depend on the commands before it and not just on the one reported.
  std::mt19937 random(20240601);
  DisplayFixture dm;
  dm.load_library();
  // 68 bytes is the size of a full cursor file, two hot spot words and 32 mask words, so
  // MOUSE,C=C:X.M can get as far as loading a shape.
  dm.pc.drive_c.write("X.M", std::vector<std::uint8_t>(68, 0xA5));
  constexpr std::uint8_t guard = 0xEE;
  for (int round = 0; round < 20000; ++round) {
    const std::string command = random_command(random);
    // The room may be 0, which leaves no spare space after the command for a longer answer.
    const std::size_t room = std::uniform_int_distribution<std::size_t>(0, 92)(random);
    for (int k = std::uniform_int_distribution<int>(0, 6)(random); k > 0; --k) {
      dm.pc.front_end.script_key(random_key(random));
    }
    std::vector<std::uint8_t> buffer(command.begin(), command.end());
    buffer.push_back(1);
    buffer.insert(buffer.end(), room, ' ');
    const std::size_t length = buffer.size();
    // The guard bytes lie just past the request. VERSION with a room of 5 makes 7 + 1 + 5 = 13
    // bytes, so the guards fill indexes 13 to 28. The span is built after this insertion, which
    // may move the buffer's storage.
    buffer.insert(buffer.end(), 16, guard);
    try {
      dm.manager.interrupt(display::function_command, std::span(buffer.data(), length));
    } catch (const pc::ScriptExhausted&) {
      // The keys of this round ran out inside a form run: the next command goes on.
    }
    for (std::size_t i = length; i < buffer.size(); ++i) {
      ASSERT_EQ(buffer[i], guard) << "round " << round << ": " << command;
    }
    // The byte pushed after the command means that the buffer is never empty. A random command may
    // itself begin with EE hex, and then this holds only if the call has overwritten that byte.
    ASSERT_NE(buffer.front(), guard);
    // Keys that were not read are taken off here, so that the next round's form run sees only its
    // own.
    while (dm.pc.front_end.keys_left() > 0) {
      dm.pc.machine.keyboard.wait();
    }
  }
}

}  // namespace
