/*
 * Runs the edit command on record files in temporary drive folders, with a function in place of
 * the editor. The command copies the file as UTF-8, lets the editor change the copy, checks each
 * line as a record, and writes the result back in code page 437 with the earlier file kept beside
 * it. A test passes one function per editor round and the answers typed at the prompt, then looks
 * at the messages, the drive and the folder for copies. Most cases prove that the record file is
 * untouched when something goes wrong; the last one starts a real editor.
 */
#include "shelfmark/edit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "common/files/file_locks.h"
#include "tests/launcher/launcher_run.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"

namespace shelfmark::launcher {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::fileBytes;
using testing::writeBytes;

const std::string threePatrons =
    "\"Abbott\",\"Ruth M.\",\"B2001\",\"04/87\",\"114 Alder St.\",\"Crossroads\",\"ID\",96691,"
    "\"555-2001\"\r\n"
    "\"Bergstrom\",\"Lars\",\"B2002\",\"05/87\",\"Route 1, Box 9\",\"Crossroads\",\"ID\",96691,"
    "\"555-2002\"\r\n"
    "\"Moreau\",\"Julie\",\"B2013\",\"01/88\",\"21 Lake St.\",\"Portland\",\"ME\",4101,"
    "\"(207) 555-0113\"\r\n";

std::string textOf(const fs::path& path) {
  return fileBytes(path);
}

// Replaces the first `from` of the text with `to`, as an editor would.
std::string replaced(const std::string& original, const std::string& from, const std::string& to) {
  std::string text = original;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // A text that is not found fails the test but is returned unchanged. ASSERT cannot be used here,
  // because it returns without a value.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Puts the command on a disk that can be told to fail, with an empty folder for the copies, and
// records what the editor was given.
class Edit : public ::testing::Test {
 protected:
  Edit() {
    // The folder for the copies is apart from the drives, so a copy left behind and a file left on
    // a drive are told apart.
    fs::create_directory(run.drives.root() / "tmp");
    writeBytes(run.on('C', "PATRON.DAT"), threePatrons);
  }

  // Each round of the editor changes the copy by the next of `rounds`; a round past the last
  // leaves it as it is.
  CommandResult edit(const std::string& file,
                     std::vector<std::function<std::string(const std::string&)>> rounds,
                     const std::string& answers = "") {
    // Counts across the rounds of one command. The editor function holds it by reference, which is
    // sound because the host is used only until `edit` returns.
    std::size_t round = 0;
    EditHost host{disk,
                  [&](const std::string& copy) {
                    // Noted before the copy is changed, so the list also counts the rounds that
                    // change nothing, and stays empty if the editor is not reached.
                    copies.push_back(copy);
                    // Reads the copy as it now stands, so a second round sees what the first one
                    // left and not the record file.
                    if (round < rounds.size()) writeBytes(copy, rounds[round++](textOf(copy)));
                    return editorEnd;
                  },
                  LockWait{std::chrono::milliseconds(0), std::chrono::milliseconds(1)},
                  steadyWaitClock(),
                  (run.drives.root() / "tmp").string(),
                  4711};
    // `answers` is the clerk's typing: one line for each time the command asks whether to edit
    // again or drop the change.
    return run.run([&](Launch& launch) { return editRecordFile(launch, host); }, {file}, answers);
  }

  bool temporaryFolderEmpty() const { return fs::is_empty(run.drives.root() / "tmp"); }
  std::vector<fs::path> filesOn(char drive) const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(run.on(drive, ""))) {
      names.push_back(entry.path().filename());
    }
    // A folder is listed in no fixed order, so the names are sorted before tests compare them with
    // a list.
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::LauncherRun run;
  // Passes calls on to the real disk until a test arranges a fault.
  shelfmark::testing::FaultyFileSystem disk{shelfmark::testing::realDisk()};  // fails when told
  std::vector<std::string> copies;   // the copy the editor was given, each round
  // Started, with status 0 and no error text, unless a test sets it otherwise before calling
  // `edit`.
  EditorRun editorEnd{true, 0, ""};  // how each round of the editor ends
};

TEST_F(Edit, GivesTheEditorAUtf8CopyWithLineFeeds) {
  // In code page 437 byte 81 is ü and byte 94 is ö. The letter after each escape is no hex digit;
  // one that was would be read as part of the escape.
  writeBytes(
      run.on('A', "PATRON.DAT"),
      "\"M\x81ller\",\"J\x94rg\",\"B3001\",\"02/88\",\"4 Birch\",\"X\",\"ME\",4101,\"5\"\r\n");
  std::string seen;
  // The round hands back the text it got, so the test sees the copy and the command must also find
  // that nothing changed.
  const CommandResult result = edit("A:PATRON.DAT", {[&](const std::string& text) {
                                      seen = text;
                                      return text;
                                    }});
  EXPECT_EQ(seen, "\"Müller\",\"Jörg\",\"B3001\",\"02/88\",\"4 Birch\",\"X\",\"ME\",4101,\"5\"\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "No change: A:PATRON.DAT is as it was.\n");
}

TEST_F(Edit, WritesNothingForAnUnchangedFile) {
  // The time is compared as well as the bytes, because a file written again with the same bytes
  // would otherwise pass for one left alone.
  const fs::file_time_type before = fs::last_write_time(run.on('C', "PATRON.DAT"));
  // The copy left alone, and the copy written again without its last line feed.
  for (const auto& round : std::vector<std::function<std::string(const std::string&)>>{
           [](const std::string& text) { return text; },
           [](const std::string& text) { return text.substr(0, text.size() - 1); }}) {
    const CommandResult result = edit("C:PATRON.DAT", {round});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "No change: C:PATRON.DAT is as it was.\n");
    EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), threePatrons);
    EXPECT_EQ(fs::last_write_time(run.on('C', "PATRON.DAT")), before);
    // Not even a backup may appear, since nothing was replaced.
    EXPECT_EQ(filesOn('C'), std::vector<fs::path>{"PATRON.DAT"});
    EXPECT_TRUE(temporaryFolderEmpty());
  }
}

TEST_F(Edit, NamesTheLinesThatAreNoRecordsAndDropsTheChange) {
  const CommandResult result = edit("C:PATRON.DAT", {[](const std::string& text) {
                                      const std::string fewer = replaced(
                                          text, "\"ID\",96691,\"555-2002\"", "\"ID\",\"555-2002\"");
                                      return replaced(fewer, "4101", "4101-1234");
                                    }},
                                    "x\nD\n");
  EXPECT_EQ(result.status, 1);
  // The prompt stands twice because the answer "x" is neither E nor D and is asked again; "D" then
  // ends it.
  EXPECT_EQ(result.out,
            "Nothing is written yet: 2 lines are not a record of C:PATRON.DAT\n"
            "line 2: 8 fields, a patron has 9\n"
            "line 3: field 8 (Zip) '4101-1234' is no zip code (a whole number from 0 to 99999)\n"
            "E to edit again, D to drop the change: E to edit again, D to drop the change: "
            "The change is dropped; C:PATRON.DAT is as it was.\n");
  EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), threePatrons);
  EXPECT_EQ(filesOn('C'), std::vector<fs::path>{"PATRON.DAT"});
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(Edit, RefusesACharacterCodePage437LacksByItsLine) {
  // The euro sign is valid UTF-8 but has no byte in code page 437, so it can only be refused on
  // the way back. The small "d" shows that the answer may be typed in either case.
  const CommandResult result =
      edit("C:PATRON.DAT",
           {[](const std::string& text) { return replaced(text, "Julie", "Juli€"); }}, "d\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("line 3: the character € (U+20AC) is not in code page 437\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), threePatrons);
}

TEST_F(Edit, WritesAFixedCopyBackInCodePage437AndKeepsTheFileBefore) {
  const CommandResult result =
      edit("C:PATRON.DAT",
           {[](const std::string& text) { return replaced(text, "Lars\"", "Lärs"); },
            [](const std::string& text) { return replaced(text, "Lärs", "Lärs\""); }},
           "E\n");
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("line 2: "), std::string::npos) << result.out;
  EXPECT_TRUE(result.out.ends_with(
      "C:PATRON.DAT is written: 3 records. The file before it is kept as C:PATRON.BAK.\n"))
      << result.out;
  // The letter ä must come back as the single byte 84 and the line ends as CR LF, so the rest of
  // the file is byte for byte what it was.
  EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), replaced(threePatrons, "Lars", "L\x84rs"));
  EXPECT_EQ(fileBytes(run.on('C', "PATRON.BAK")), threePatrons);
  EXPECT_EQ(copies.size(), 2u);
  EXPECT_EQ(filesOn('C'), (std::vector<fs::path>{"PATRON.BAK", "PATRON.DAT"}));
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(Edit, KeepsEachFileBeforeUnderANameOfItsOwnBesideIt) {
  const std::string book =
      "\"\",\"\",\"\",\"The Weaver's Daughter\",\"\",\"\",\"Marsh, "
      "Helena\",\"MAR\",\"F\",\"\",\"\","
      "\"\",\"\",\"Meadowlark\",\"1985\",\"G-6/86\",\"16.95\",\"\"\r\n";
  writeBytes(run.on('A', "CARDFILE.DAT"), book);
  // Already there before the edit and belonging to another job, so the card file's earlier version
  // may not take this name.
  writeBytes(run.on('A', "CARDFILE.BAK"), "the entry job's batch before\r\n");
  writeBytes(run.on('A', "ACCESS.DAT"),
             "\"Marsh, Helena\",\"F\",\"\",\"\",\"\",\"The Weaver's Daughter\",\"\",\"Meadowlark\","
             "\"1985\",\"G-6/86\",\"16.95\"\r\n");
  for (const char* file : {"A:CARDFILE.DAT", "A:ACCESS.DAT"}) {
    EXPECT_EQ(edit(file, {[](const std::string& text) { return replaced(text, "16.95", "17.95"); }})
                  .status,
              0)
        << file;
  }
  // ACCESS.DAT is kept under .BAK as usual, but CARDFILE.DAT under .OLD. The checks below show
  // each file with its own contents.
  EXPECT_EQ(filesOn('A'), (std::vector<fs::path>{"ACCESS.BAK", "ACCESS.DAT", "CARDFILE.BAK",
                                                 "CARDFILE.DAT", "CARDFILE.OLD"}));
  EXPECT_EQ(fileBytes(run.on('A', "CARDFILE.OLD")), book);
  EXPECT_EQ(fileBytes(run.on('A', "CARDFILE.DAT")), replaced(book, "16.95", "17.95"));
  EXPECT_EQ(fileBytes(run.on('A', "CARDFILE.BAK")), "the entry job's batch before\r\n");
}

TEST_F(Edit, NamesAFileGivenByItsHostPathAsItsDriveDoes) {
  // The file is given by its full path, yet the message must speak of C: as if the clerk had typed
  // the drive.
  const CommandResult result =
      edit(run.on('C', "PATRON.DAT").string(),
           {[](const std::string& text) { return replaced(text, "Route 1", "Route 2"); }});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "C:PATRON.DAT is written: 3 records. The file before it is kept as C:PATRON.BAK.\n");
}

TEST_F(Edit, WritesNothingWhileAnotherProgramHasTheFileOpen) {
  // Holds its lock until the test ends. It is a shared one, so the command can still read the file
  // and open the editor; only the writing back is refused, at once, as the host's wait is zero.
  LockedFile other(shelfmark::testing::realDisk());
  ASSERT_EQ(other.lock(run.on('C', "PATRON.DAT").string(), LockKind::shared, LockWait{},
                       steadyWaitClock()),
            0);
  const CommandResult result = edit(
      "C:PATRON.DAT", {[](const std::string& text) { return replaced(text, "Lars", "Lasse"); }});
  EXPECT_EQ(result.status, 1);
  // Matched as a pattern because the temporary folder and the number at the end of the copy's name
  // change between runs.
  EXPECT_TRUE(std::regex_match(
      result.err, std::regex("shelfmark edit: C:PATRON\\.DAT \\(.*/C/PATRON\\.DAT\\): in use by "
                             "another program; nothing is written\\. The edited copy is kept in "
                             ".*/tmp/\\.edit-PATRON\\.DAT-4711-[0-9]+\\.tmp\n")))
      << result.err;
  EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), threePatrons);
  EXPECT_EQ(filesOn('C'), std::vector<fs::path>{"PATRON.DAT"});
  // Must hold before the next line uses the first copy. The clerk's work is still in it, which is
  // what the message promises.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(fileBytes(copies[0]).find("Lasse"), std::string::npos);
}

// The write-back's lock that cannot be made this process's (the disk failing as it looks the
// file up): the disk's error, and nothing written under a lock the write-back's own steps would
// meet as another program's.
TEST_F(Edit, WritesNothingWhenTheLockedFileCannotBeLookedUp) {
  // The look-ups of the file's two opens under a lock, its reading for the copy and the
  // write-back's, go first; the next makes the write-back's lock this process's.
  disk.fail(
      {.call = shelfmark::testing::FileCall::fstat, .after = 2, .times = 1, .path = "PATRON.DAT"});
  const CommandResult result = edit(
      "C:PATRON.DAT", {[](const std::string& text) { return replaced(text, "Lars", "Lasse"); }});
  EXPECT_EQ(result.status, 1);
  // Shows that the arranged fault was really met; a different number of look-ups would otherwise
  // leave the test checking something else.
  EXPECT_EQ(disk.faultsMet(), 1);
  EXPECT_NE(result.err.find("/C/PATRON.DAT): Disk-media error; nothing is written. The edited "
                            "copy is kept in "),
            std::string::npos)
      << result.err;
  EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), threePatrons);
  EXPECT_EQ(filesOn('C'), std::vector<fs::path>{"PATRON.DAT"});
}

TEST_F(Edit, WritesNothingWhenAnotherProgramChangedTheFileMeanwhile) {
  const fs::path file = run.on('C', "PATRON.DAT");
  const CommandResult result = edit("C:PATRON.DAT", {[&](const std::string& text) {
                                      // Writes to the record file while the editor is open, as
                                      // another program would, and doubles it to six records. The
                                      // command must notice that the file is no longer what it
                                      // copied and leave those six in place.
                                      writeBytes(file, threePatrons + threePatrons);
                                      return replaced(text, "Lars", "Lasse");
                                    }});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("another program changed it while it was edited; nothing is written"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(fileBytes(file), threePatrons + threePatrons);
}

TEST_F(Edit, RefusesAFileOfNoRecordKindAndAMissingOne) {
  struct Case {
    std::string file;
    int status;
    std::string err;
  };
  // Status 2 is for a name the command does not edit at all, status 1 for a proper record file
  // that is not there.
  const Case cases[] = {
      {"A:SORTED.DAT", 2, "A:SORTED.DAT is no record file it edits"},
      {"notes.txt", 2, "notes.txt is no record file it edits"},
      {"B:PATRON.DAT", 1,
       "B:PATRON.DAT (" + run.on('B', "PATRON.DAT").string() + "): File not found"},
  };
  for (const Case& c : cases) {
    const CommandResult result = edit(c.file, {});
    EXPECT_EQ(result.status, c.status) << c.file;
    EXPECT_NE(result.err.find("shelfmark edit: " + c.err), std::string::npos) << result.err;
    // The refusal must come before an editor is opened.
    EXPECT_TRUE(copies.empty());
  }
  EXPECT_EQ(run.run([](Launch& launch) { return editCommand(launch); }, {}).status, 2);
}

TEST_F(Edit, WritesNothingWhenTheEditorFailsOrCannotStart) {
  const std::pair<EditorRun, std::string> cases[] = {
      {{true, 1, ""}, "shelfmark edit: the editor ended with status 1; C:PATRON.DAT ("},
      {{false, 0, "vi: No such file or directory"},
       "shelfmark edit: the editor did not start: vi: No such file or directory\n"},
  };
  for (const auto& [end, message] : cases) {
    editorEnd = end;
    const CommandResult result = edit(
        "C:PATRON.DAT", {[](const std::string& text) { return replaced(text, "Lars", "Lasse"); }});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with(message)) << result.err;
    EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), threePatrons);
    EXPECT_TRUE(temporaryFolderEmpty());
  }
  // Calls the real starter directly. The error names the program alone, without the argument that
  // followed it.
  const EditorRun missing = runEditor("/nonexistent/editor --wait", "PATRON.DAT");
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.error, "/nonexistent/editor: No such file or directory");
}

// The editor of the clerk's environment, run for real: a script that edits with sed, named
// with an argument of its own in EDITOR.
TEST_F(Edit, RunsTheEditorOfTheEnvironment) {
  // The script edits only if its first argument is --inplace. The two spaces between program and
  // argument in EDITOR must not yield an empty argument, or the test in the script would fail and
  // nothing would change.
  const fs::path script = run.drives.root() / "editor.sh";
  std::ofstream(script)
      << "#!/bin/sh\n[ \"$1\" = --inplace ] && sed -i 's/Julie/Juliette/' \"$2\"\n";
  // Without the right to execute it, the script could not be started as a program.
  fs::permissions(script, fs::perms::owner_all);
  ::setenv("EDITOR", (script.string() + "  --inplace").c_str(), 1);
  ::unsetenv("VISUAL");
  ::setenv("TMPDIR", (run.drives.root() / "tmp").c_str(), 1);
  // Uses the command as the launcher does, with no host passed in, so the editor and the folder
  // for the copy come from the environment set above. VISUAL is cleared so that a value from the
  // machine running the test plays no part.
  const CommandResult result =
      run.run([](Launch& launch) { return editCommand(launch); }, {"C:PATRON.DAT"});
  ::unsetenv("EDITOR");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(fileBytes(run.on('C', "PATRON.DAT")), replaced(threePatrons, "Julie", "Juliette"));
  // TMPDIR pointed at this folder, so the copy was made here and must be gone again.
  EXPECT_TRUE(temporaryFolderEmpty());
}

}  // namespace
}  // namespace shelfmark::launcher
