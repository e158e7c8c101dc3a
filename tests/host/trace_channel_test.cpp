/*
 * Checks the channel wrapper that passes display calls to an inner channel and writes one line to
 * a file for each. A line holds the command up to its end byte, a tab, and the whole buffer as it
 * stands after the call, without trailing blanks. Since the answer is written over the request,
 * the rest of the command shows behind a short answer. The tests queue answers on a scripted inner
 * channel, send a request through the wrapper, then read the file while the wrapper still exists.
 */
#include "host/trace_channel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "client/display_client.h"
#include "support/headless_pc.h"
#include "support/scripted_channel.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedChannel;

// Builds a buffer as a caller would: the command, a byte 1 that ends it, then blanks as room for
// the answer. request_of("COLO,N", 90) is 6 + 1 + 90 = 97 bytes long.
std::vector<std::uint8_t> request_of(std::string_view command, std::size_t room) {
  std::vector<std::uint8_t> request(command.begin(), command.end());
  request.push_back(1);
  request.insert(request.end(), room, ' ');
  return request;
}

// Binary mode keeps the line ends as written. A file that cannot be opened reads as an empty
// string.
std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TraceChannelTest : public testing::Test {
 protected:
  testing_support::TempFolder folder;
  // Built from folder, so it has to be declared after it: members are initialised in the order of
  // declaration.
  std::filesystem::path trace_file = folder.path() / "trace.txt";
  ScriptedChannel inner;
};

TEST_F(TraceChannelTest, OneLinePerCallWithCommandTabAndAnswerWithoutTrailingBlanks) {
  inner.queue("COLO", ScriptedChannel::done("OK"));
  inner.queue("SCRE", ScriptedChannel::ended("RET", "ABC"));
  host::TraceChannel trace(inner, trace_file);
  ASSERT_TRUE(trace.is_open());

  // The answer "0 OK\r" covers the first five bytes, "COLO,". The "N" and the end byte 1 remain,
  // which gives 0 OK\x0DN\x01 in the file.
  auto first = request_of("COLO,N", 90);
  trace.display_send(first);
  // Each line is on disk as soon as the call returns, before the channel is closed.
  EXPECT_EQ(read_all(trace_file), "COLO,N\t0 OK\\x0DN\\x01\n");

  auto second = request_of("SCRE,VERIF,RC", 90);
  trace.display_send(second);
  EXPECT_EQ(read_all(trace_file),
            "COLO,N\t0 OK\\x0DN\\x01\n"
            "SCRE,VERIF,RC\t1 RET ABC\\x0D,RC\\x01\n");
  // The answer reaches the caller unchanged.
  EXPECT_EQ(std::string(second.begin(), second.begin() + 10), "1 RET ABC\r");
  // The inner channel got each command once and in order, so tracing neither repeats nor changes a
  // call.
  EXPECT_EQ(inner.commands(), (std::vector<std::string>{"COLO,N", "SCRE,VERIF,RC"}));
}

// A trace that cannot be written (a full disk) says why, once; the answers still pass through.
TEST_F(TraceChannelTest, AWriteFailureIsKeptOnceWithItsReason) {
  inner.always("COLO", ScriptedChannel::done("OK"));
  // On Linux /dev/full opens normally and refuses every write for lack of space, so the failure
  // shows at the first call and not at the opening.
  host::TraceChannel trace(inner, "/dev/full");
  ASSERT_TRUE(trace.is_open());
  EXPECT_EQ(trace.write_error(), "");
  auto request = request_of("COLO,N", 90);
  trace.display_send(request);
  EXPECT_EQ(trace.write_error(),
            "cannot write the trace file '/dev/full': No space left on device");
  // A second failed write must leave the first message as it is, neither cleared nor doubled.
  auto again = request_of("COLO,M", 90);
  trace.display_send(again);
  EXPECT_EQ(trace.write_error(),
            "cannot write the trace file '/dev/full': No space left on device");
  EXPECT_EQ(std::string(again.begin(), again.begin() + 4), "0 OK");
}

TEST_F(TraceChannelTest, EscapesControlBytesHighBytesAndBackslash) {
  // The length of 10 is given so that the final zero byte belongs to the answer. These ten bytes
  // also cover the nine of the request, so no \x01 appears in the trace. The backslash is escaped
  // as well, or a real "\x5C" in the data could not be told from an escape.
  inner.queue("USE", std::string("0 C:\\X\xFA\t\r\0", 10));
  host::TraceChannel trace(inner, trace_file);
  auto request = request_of("USE,C:\\\xC3", 90);
  trace.display_send(request);
  EXPECT_EQ(read_all(trace_file), "USE,C:\\x5C\\xC3\t0 C:\\x5CX\\xFA\\x09\\x0D\\x00\n");
}

TEST_F(TraceChannelTest, AbsentDisplayManagerShowsTheUntouchedBuffer) {
  // With nobody answering, the buffer comes back as it was sent. Both halves of the line then show
  // the command, and only the second half includes the end byte.
  inner.resident = false;
  host::TraceChannel trace(inner, trace_file);
  auto request = request_of("COLO,N", 90);
  trace.display_send(request);
  auto probe = request_of("COLOR,N", 0);
  trace.display_probe(probe);
  EXPECT_EQ(read_all(trace_file),
            "COLO,N\tCOLO,N\\x01\n"
            "COLOR,N\tCOLOR,N\\x01\n");
  EXPECT_EQ(inner.probes(), 1U);
}

TEST_F(TraceChannelTest, ProbeAnsweredByAResidentDisplayManager) {
  host::TraceChannel trace(inner, trace_file);
  // No room is needed: the answer to a probe replaces just the first byte, turning "COLOR,N" into
  // "0OLOR,N".
  auto probe = request_of("COLOR,N", 0);
  trace.display_probe(probe);
  EXPECT_EQ(read_all(trace_file), "COLOR,N\t0OLOR,N\\x01\n");
}

TEST_F(TraceChannelTest, AFileThatCannotBeOpenedStillPassesCallsThrough) {
  inner.queue("COLO", ScriptedChannel::done("OK"));
  // The folder "missing" does not exist, so the file cannot be created; the call must still be
  // answered.
  host::TraceChannel trace(inner, folder.path() / "missing" / "trace.txt");
  EXPECT_FALSE(trace.is_open());
  auto request = request_of("COLO,N", 90);
  trace.display_send(request);
  EXPECT_EQ(request[0], '0');
}

TEST_F(TraceChannelTest, ClientProbeAndFatalStopAreOnDiskBeforeTheProgramEnds) {
  testing_support::HeadlessPc pc;
  client::AbsentChannel absent;
  host::TraceChannel trace(absent, trace_file);
  client::DisplayClient client(trace, pc.machine);
  pc.front_end.script("RET");
  int status = pc::run_program([&] {
    EXPECT_FALSE(client.probe());
    client.display_command("COLO,N");
  });
  EXPECT_EQ(status, 0);
  // The trace object is still alive here, so both lines must have been written out during the
  // calls and not by its destructor.
  EXPECT_EQ(read_all(trace_file),
            "COLOR,N\tCOLOR,N\\x01\n"
            "COLO,N\tCOLO,N\\x01\n");
}

}  // namespace
