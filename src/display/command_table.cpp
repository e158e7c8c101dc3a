// Every command of the display manager: its keyword, its handler, and how the user writes it and
// what it answers, from which --help and the documents list the commands.
#include "display/interpreter.h"

namespace display {

const std::vector<Interpreter::Command>& Interpreter::commands() {
  static const std::vector<Command> table = {
      {"LIBR",
       &Interpreter::library,
       {"LIBR,path[,RC]",
        "load a form library",
        {{"`LIBR,path[,RC]`",
          "loads a form library through DOS. When the named file does not exist (no such file, "
          "path or drive) and its name is a valid 8.3 name of a form library (`*.LBR`), the same "
          "file name is looked for in the display manager's own forms folder "
          "(`build/<preset>/forms`, or `share/qvmouse` when installed; `--no-forms-fallback` turns "
          "this off); no other file of that folder is ever read. A library is at most 512 KB, "
          "whichever way it is found; a larger one is refused as too large. The loaded library "
          "replaces the earlier one only when it reads without fault. `RC` is accepted and changes "
          "nothing.",
          "`0E` and the number of forms; `2 2`, `2 3`"}}}},
      {"VERS",
       &Interpreter::version,
       {"VERSION", "the display manager's version", {{"`VERSION`", "", "`0 5.10`"}}}},
      {"DIAG",
       &Interpreter::diagnosis,
       {"DIAG",
        "why the last refused command was refused",
        {{"`DIAG`", "", "the reason of the last refusal"}}}},
      {"USE",
       &Interpreter::use,
       {"USE,form[,row,col]",
        "make a form current, replacing every form",
        {{"`USE,form[,row,col]`",
          "makes the form current, replacing every form on the screen. Without a place it is "
          "centred on the screen's width (a 40-column form stands at column 20 of an 80-column "
          "screen and at column 1 of a 40-column one), row 1. Its fields start with what its "
          "picture shows; its exit keys are the library's `KEYS`. A form the library lacks: see "
          "below.",
          "`0 `, `2 4`"}}}},
      {"OPEN",
       &Interpreter::open,
       {"OPEN,form",
        "put a form over the current one",
        {{"`OPEN,form`",
          "puts the form over the current one (at its `PLACE`, or centred over it, and never past "
          "the screen's last row or column), keeping what was beneath",
          "`0 `, `2 4`"}}}},
      {"CLOS",
       &Interpreter::close,
       {"CLOSE",
        "take the opened form away",
        {{"`CLOSE`",
          "takes the opened form away; the screen, the form beneath, its fields, cursor and exit "
          "keys come back as they were",
          "`0 `, `2 7`"}}}},
      {"DISP",
       &Interpreter::display,
       {"DISP,field[,n]=text",
        "show a text in a field (or in row n of it)",
        {{"`DISP,field=text`",
          "shows the text in the field (cut at its width; number fields lose their blanks)",
          "`0 `"},
         {"`DISP,field,n=text`",
          "the same for row n of a field of several rows (`LIGNE`, `LISTE`, `EFF`)", "`0 `"}}}},
      {"RECO",
       &Interpreter::record,
       {"RECO,field[,n]",
        "what a field holds (or whether column n is marked)",
        {{"`RECO,field`",
          "what the field holds; number and spot fields answer `0E` and the number; a list answers "
          "`0E` and the row of the cursor (1 to 10); a field of several rows answers the row the "
          "cursor is on",
          "`0 text`, `0E n`"},
         {"`RECO,field,n`",
          "for one row (`L5`, `P3`, `REP`): `Y` when column n is marked (a grid cell holding `*` "
          "or any other character but a blank, NUL, the middle dot `·` and the small square `■`, "
          "which a program may show for clear cells; another field: not blank), else `N`; for a "
          "field of several rows named as a whole (`LIGNE, 5`): that row's text",
          "`0 Y`, `0 N`"}}}},
      {"FIRS",
       &Interpreter::first,
       {"FIRS,field[,n]",
        "where the next form run begins",
        {{"`FIRS,field[,n]`",
          "where the next run begins: row n of a field of several rows, column n of one row "
          "(`FIRS,L12, 9`; in `FIRS,MODE, 3` the cursor goes to the end of MODE's text)",
          "`0 `"}}}},
      {"CURR",
       &Interpreter::current,
       {"CURR",
        "the current field and column",
        {{"`CURR`",
          "the field that asked for attention when the last run ended with `XXX`, otherwise the "
          "field of the cursor; rows are named by their own names (`L5`, `P3`) and the column is "
          "the text column, the grid cell or the pointed cell",
          "`0C` name CR column"}}}},
      {"SDOW",
       &Interpreter::scroll_down,
       {"SDOW,field",
        "move the rows of a field down by one",
        {{"`SDOW,field`", "moves the rows' texts down by one; the row that comes free is empty",
          "`0 `"}}}},
      {"SUP",
       &Interpreter::scroll_up,
       {"SUP,field",
        "move the rows of a field up by one",
        {{"`SUP,field`", "moves the rows' texts up by one; the row that comes free is empty",
          "`0 `"}}}},
      {"EXIT",
       &Interpreter::exit_keys,
       {"EXIT,key=letter,...",
        "the exit keys of the current form",
        {{"`EXIT,key=letter,...`",
          "the exit-key map of the current form, until the next `EXIT` or `USE` (see Running a "
          "form)",
          "`0 `, `2 6`"}}}},
      {"SCRE",
       &Interpreter::screen,
       {"SCRE[,VERIF][,RC]",
        "run the current form until an exit key",
        {{"`SCRE[,VERIF\\|VERI][,RC]`", "runs the current form until an exit key ends it",
          "`1 ` key"}}}},
      {"ERRO",
       &Interpreter::error_message,
       {"ERRO,text",
        "a beep and a message on the message line",
        {{"`ERRO,text` / `ERROR,text`",
          "a beep and the text on the message line (the screen's last row, across the form) until "
          "the next key",
          "`0 `"}}}},
      {"MESS",
       &Interpreter::message,
       {"MESS,text",
        "a message on the message line, without a beep",
        {{"`MESS,text`",
          "the text on the message line, without a beep; a blank text clears the line", "`0 `"}}}},
      {"MOUS",
       &Interpreter::mouse,
       {"MOUSE,Y / N / C=path / ?",
        "show, hide, shape or describe the mouse pointer",
        {{"`MOUSE,Y` / `MOUSE,YES` / `MOUSE,N`", "shows / hides the mouse pointer",
          "`0M1` / `0M0`"},
         {"`MOUSE,C=path`",
          "reads the 68-byte cursor file (hot spot x and y, screen mask, cursor mask, "
          "little-endian words) through DOS and makes it the pointer's shape; a longer file's "
          "first 68 bytes count",
          "`0M1`, `2 8`"},
         {"`MOUSE,?`", "the pointer: shown or not, hot spot, file", "`0 ON 3,4 C:ARROW.M`"}}}},
      {"COLO",
       &Interpreter::colour,
       {"COLOR,N / COLOR,M",
        "normal or monochrome colours",
        {{"`COLOR,N` / `COLOR,M`", "normal or monochrome colours", "`0 `"}}}},
      {"MODE",
       &Interpreter::mode,
       {"MODE,n",
        "the screen is now in BIOS video mode n",
        {{"`MODE,n`",
          "the program has switched the screen to BIOS video mode n (0 to 19): the form is drawn "
          "again in the screen's text grid",
          "`0 `, `2 6`"}}}},
  };
  return table;
}

std::vector<CommandUsage> Interpreter::usages() {
  std::vector<CommandUsage> usages;
  for (const Command& command : commands()) {
    usages.push_back(command.usage);
  }
  return usages;
}

}  // namespace display
