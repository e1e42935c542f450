/*
 * Draws the launcher's menu, waits for a key and does the task of the row chosen, over and over
 * until Quit, Escape or a break. Each turn of runMenu() takes a new MenuState from the files, and
 * that one state decides which rows are drawn, which keys count and what the rows say. doTask()
 * hands the chosen row to a function of its own, which asks what it must and leaves its result on
 * a message screen. Programs and command words are reached through the MenuContext, so nothing
 * here starts a process itself.
 */
#include "shelfmark/menu.h"

#include <cctype>
#include <optional>
#include <sstream>

#include "bookslip/card_backup.h"
#include "common/console/screen_table.h"
#include "common/exit_status.h"
#include "common/run_failure.h"
#include "shelfmark/backup_stamp.h"
#include "shelfmark/card_batch.h"
#include "shelfmark/message_screen.h"
#include "shelfmark/patron_send.h"
#include "shelfmark/sample_data.h"

namespace shelfmark::launcher {
namespace {

// A new task needs a row in menuRows and a case in doTask(), and one in shown() if it is not
// offered at all times.
enum class Task { program, sendPatrons, find, backup, where, bringBack, loadSamples, quit };

struct MenuRow {
  int row;
  char key;  // typed to choose it, upper or lower case
  Task task;
  int program;       // Task::program: its place in programRows()
  const char* text;  // Task::program: none, the row shows the program's name and job
};

// Quit must stay the last row, since rowOfKey() answers Escape with the last entry. The rows with
// nullptr for a text get theirs in rowText(), which must treat them before it appends row.text.
// The gaps in the screen rows (9, 14, 17) set the groups apart.
constexpr MenuRow menuRows[] = {
    {5, '1', Task::program, 0, nullptr},
    {6, '2', Task::program, 1, nullptr},
    {7, '3', Task::program, 2, nullptr},
    {8, '4', Task::program, 3, nullptr},
    {10, '5', Task::sendPatrons, 0, "Send new patrons to the transfer diskette"},
    {11, '6', Task::find, 0, "Find a book or a patron"},
    {12, '7', Task::backup, 0, "Back up"},
    {13, '8', Task::where, 0, "Where is my data"},
    {15, 'B', Task::bringBack, 0, nullptr},  // only while the card file holds no batch
    {16, 'L', Task::loadSamples, 0, "Load the sample data"},  // only while the drives are empty
    {18, 'Q', Task::quit, 0, "Quit"},
};

constexpr ScreenLine menuTitle[] = {
    {2, 32, "S H E L F M A R K"},
    {3, 19, "The library's programs and the tasks around them"},
};
constexpr int rowColumn = 12;
constexpr ScreenLine menuPrompt = {21, 20, "Press the number or letter of your choice."};
constexpr int reminderRow = 20;

// What the menu shows this time: the rows that depend on the files are looked up afresh.
struct MenuState {
  long earlierBooks = 0;     // A:CARDFILE.BAK's books, when the card file holds none
  bool drivesEmpty = false;  // no file on any drive: the samples are offered
  std::optional<std::string> backupReminder;  // the last backup is more than a week old
};

// Asked both by drawMenu() and by rowOfKey(), so that a row left off the screen cannot be chosen
// by its key either.
bool shown(const MenuRow& row, const MenuState& state) {
  if (row.task == Task::bringBack) return state.earlierBooks > 0;
  if (row.task == Task::loadSamples) return state.drivesEmpty;
  return true;
}

std::string rowText(const MenuRow& row, const MenuState& state) {
  std::string text = std::string(1, row.key) + ")  ";
  if (row.task == Task::program) {
    const ProgramRow& program = programRows()[static_cast<std::size_t>(row.program)];
    std::string name(program.module);
    // Makes each name 12 characters wide, so that the jobs line up: the row starts in column 12,
    // "1)  " takes four columns, the name stands at 16 and the job at 28.
    name.resize(12, ' ');
    return text + name + std::string(program.job);
  }
  if (row.task == Task::bringBack) {
    return text + "Bring back the earlier batch of " + bookslip::booksCounted(state.earlierBooks);
  }
  return text + row.text;
}

void drawMenu(Console& console, const MenuState& state) {
  std::vector<std::string> texts;
  std::vector<const MenuRow*> rows;
  for (const MenuRow& row : menuRows) {
    if (!shown(row, state)) continue;
    texts.push_back(rowText(row, state));
    rows.push_back(&row);
  }
  std::vector<ScreenLine> table(std::begin(menuTitle), std::end(menuTitle));
  // The pointers are taken only now that texts has stopped growing: a push_back may move the
  // strings and leave an earlier c_str() dangling.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    table.push_back({rows[i]->row, rowColumn, texts[i].c_str()});
  }
  if (state.backupReminder) {
    table.push_back({reminderRow, rowColumn, state.backupReminder->c_str()});
  }
  table.push_back(menuPrompt);
  drawScreen(console, table);
}

// The row of a key, among those shown; nullptr for any other key.
const MenuRow* rowOfKey(const Key& key, const MenuState& state) {
  if (key.kind == Key::Kind::Escape) return &menuRows[std::size(menuRows) - 1];
  if (key.kind != Key::Kind::Char) return nullptr;
  const char typed = static_cast<char>(std::toupper(key.code));
  for (const MenuRow& row : menuRows) {
    if (row.key == typed && shown(row, state)) return &row;
  }
  return nullptr;
}

// The values fill MenuState by position, so their order must stay that of its fields.
MenuState lookAtFiles(MenuContext& context) {
  return {earlierBatchBooks(context.access, context.folders),
          drivesHoldNoData(context.access.fs, context.folders),
          backupReminder(context.folders, context.now(), context.access.fs)};
}

// A question answered by Y or N alone; any other key sounds the bell.
bool askYesNo(Console& console, const char* question) {
  static constexpr int questionRow = 23;
  console.locate(questionRow, 1);
  console.printText(question);
  for (;;) {
    const Key key = console.keyboard().waitForKey(console.screen());
    const int typed = key.kind == Key::Kind::Char ? std::toupper(key.code) : 0;
    if (typed == 'Y' || typed == 'N') return typed == 'Y';
    // Escape is a No without the bell; both callers then return to the menu before they touch a
    // file.
    if (key.kind == Key::Kind::Escape) return false;
    console.bell();
  }
}

void runProgramRow(Console& console, MenuContext& context, const ProgramRow& program) {
  const std::vector<std::string> lines = context.runProgram(program);
  // With no lines there is nothing to tell, and the menu comes back at once.
  if (!lines.empty()) showLines(console, std::string(program.module) + " has ended.", lines);
}

void sendPatronsRow(Console& console, MenuContext& context) {
  // Checked before the question, so that the clerk is not asked to replace a file when the patrons
  // would be refused anyway. sendPatrons() checks once more for itself, and its sentence is shown
  // whether it succeeded or not.
  const PatronSendCheck check = checkPatronSend(context.access, context.folders);
  const std::string refusal = patronSendRefusal(check);
  if (!refusal.empty()) {
    showLines(console, "The new patrons are not sent.", {refusal});
    return;
  }
  if (check.replacesFile &&
      !askYesNo(console, "B:PATRON.DAT is on the transfer diskette already. Replace it? (Y/N) ")) {
    return;
  }
  std::string said;
  sendPatrons(context.access, context.folders, said);
  showLines(console, "Send new patrons to the transfer diskette", {said});
}

// Splits at white space, and a run of blanks yields no empty words. A line of blanks alone gives
// no words at all, which findRow() takes as a change of mind.
std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> split;
  for (std::string word; words >> word;) split.push_back(word);
  return split;
}

void commandRow(Console& console, MenuContext& context, const char* name, const char* title,
                std::vector<std::string> args) {
  std::vector<std::string> lines;
  // When the table lacks the word, the screen says so by title and name, so that the key does not
  // seem dead.
  if (!runCommandWord(context, name, std::move(args), lines)) {
    lines = {std::string(title) + " is not in this launcher yet (shelfmark " + name + ")."};
  }
  showLines(console, title, lines);
}

void findRow(Console& console, MenuContext& context) {
  console.clearScreen();
  console.locate(5, 10);
  console.printText("Find a book or a patron: type the words to look for, then Enter.");
  console.locate(7, 10);
  const std::vector<std::string> words = wordsOf(console.askLine());
  if (words.empty()) return;
  commandRow(console, context, "find", "Find a book or a patron", words);
}

void bringBackRow(Console& console, MenuContext& context, const MenuState& state) {
  // The number comes from the state the menu was drawn with, so the question names the same batch
  // size as the row the clerk chose.
  const std::string question = "Put the earlier batch of " +
                               bookslip::booksCounted(state.earlierBooks) +
                               " back in A:CARDFILE.DAT? (Y/N) ";
  if (!askYesNo(console, question.c_str())) return;
  std::string said;
  bringBackEarlierBatch(context.access, context.folders, said);
  showLines(console, "Bring back the earlier batch", {said});
}

void loadSamplesRow(Console& console, MenuContext& context) {
  const SampleLoad load = loadSamples(context.access, context.examples, context.folders);
  showLines(console, "Load the sample data", sampleLoadLines(load, context.examples));
}

// Does the row's task; false for Quit.
bool doTask(Console& console, MenuContext& context, const MenuRow& row, const MenuState& state) {
  switch (row.task) {
    case Task::program:
      runProgramRow(console, context, programRows()[static_cast<std::size_t>(row.program)]);
      break;
    case Task::sendPatrons:
      sendPatronsRow(console, context);
      break;
    case Task::find:
      findRow(console, context);
      break;
    case Task::backup:
      commandRow(console, context, "backup", "Back up", {});
      break;
    case Task::where:
      commandRow(console, context, "where", "Where is my data", {});
      break;
    case Task::bringBack:
      bringBackRow(console, context, state);
      break;
    case Task::loadSamples:
      loadSamplesRow(console, context);
      break;
    case Task::quit:
      return false;
  }
  return true;
}

}  // namespace

bool runCommandWord(MenuContext& context, std::string_view name, std::vector<std::string> args,
                    std::vector<std::string>& lines) {
  for (const LauncherCommand& command : context.commands) {
    if (command.name != name) continue;
    // An empty input: a command that reads from it meets the end at once instead of waiting for
    // keys behind the menu.
    std::istringstream in;
    std::ostringstream out, err;
    Launch launch{std::move(args), in, out, err, context.folders};
    command.run(launch);
    // The output comes first and the errors after it, in whatever order they were written. The
    // command's exit status is not passed on, so a failure reaches the clerk only through these
    // lines.
    lines = splitLines(out.str() + err.str());
    return true;
  }
  return false;
}

int runMenu(Console& console, MenuContext& context) {
  try {
    for (;;) {
      // Looked up again after each task and each wrong key, so a row appears or goes as soon as
      // the files have changed, for example the samples' row once a drive holds a file.
      const MenuState state = lookAtFiles(context);
      drawMenu(console, state);
      const MenuRow* row = rowOfKey(console.keyboard().waitForKey(console.screen()), state);
      if (row == nullptr) {
        console.bell();
      } else if (!doTask(console, context, *row, state)) {
        return exitNormal;
      }
    }
  } catch (const BreakRequest&) {
    return exitBreak;
  }
}

}  // namespace shelfmark::launcher
