/*
 * Starts the command tester by handing host::host_program the program's name, its help texts and a
 * callback, whose machine and channel go on to qvtest::run. The result of host_program becomes the
 * exit status. Typed commands are read and answered in the tester, not here, so the help text has
 * to be kept in step by hand: its "one or two characters", for instance, mirrors
 * shortcut_length_limit in tester.cpp.
 */
#include <string>
#include <string_view>
#include <vector>

#include "host/program_host.h"
#include "tester/tester.h"

namespace {

// The display manager's commands, for --help; the whole of them, with their answers, is in
// docs/display-manager.md.
constexpr std::string_view commands_help =
    "Commands of the display manager (one a line at the prompt):\n"
    "  LIBR,path[,RC]             load a form library\n"
    "  VERSION                    the display manager's version\n"
    "  DIAG                       why the last refused command was refused\n"
    "  USE,form[,row,col]         make a form current, replacing every form\n"
    "  OPEN,form                  put a form over the current one\n"
    "  CLOSE                      take the opened form away\n"
    "  DISP,field[,n]=text        show a text in a field (or in row n of it)\n"
    "  RECO,field[,n]             what a field holds (or whether column n is marked)\n"
    "  FIRS,field[,n]             where the next form run begins\n"
    "  CURR                       the current field and column\n"
    "  SDOW,field                 move the rows of a field down by one\n"
    "  SUP,field                  move the rows of a field up by one\n"
    "  EXIT,key=letter,...        the exit keys of the current form\n"
    "  SCRE[,VERIF][,RC]          run the current form until an exit key\n"
    "  ERRO,text                  a beep and a message on the message line\n"
    "  MESS,text                  a message on the message line, without a beep\n"
    "  MOUSE,Y / N / C=path / ?   show, hide, shape or describe the mouse pointer\n"
    "  COLOR,N / COLOR,M          normal or monochrome colours\n"
    "  MODE,n                     the screen is now in BIOS video mode n\n"
    "A number of one or two characters switches the screen mode; an empty line (or Ctrl-D)\n"
    "ends. In a pipe, a refused command is also named on standard error and the status is 4.\n"
    "The commands, answers and forms: docs/display-manager.md (installed in\n"
    "share/doc/qvmouse/display-manager.md).\n";

}  // namespace

// The braces fill one description by position, ending with commands_help, so a field added or
// moved there changes what each string here means.
int main(int argc, char** argv) {
  // The tester takes no arguments of its own; anything besides the machine's options is ignored.
  return host::host_program(
      argc, argv,
      {"qvtest", "[options]",
       "Sends each typed line to the display manager and shows the decoded answer.", true,
       commands_help},
      [](pc::Machine& machine, client::Channel& channel, const std::vector<std::string>&) {
        // This call does not come back: an empty line ends the session through pc::ProgramExit, so
        // a statement after it would not run.
        qvtest::run(machine, channel);
      });
}
