#pragma once
// What the runtime learns from the host it runs on: the environment's folders and settings, the
// processors it may use, the process's id. Read here and handed to the pure layers as values.

#include <string>

#include "common/files/drives.h"
#include "common/files/file_locks.h"
#include "common/sort/external_sort.h"

namespace shelfmark {

// From SHELFMARK_DRIVE_A, SHELFMARK_DRIVE_B, SHELFMARK_HOME, XDG_DATA_HOME and HOME: A: and B:
// named there or under the Shelfmark home, C: the working directory.
DriveFolders driveFoldersFromEnvironment();

// The environment's value of `name`, empty when unset (an empty value counts as unset).
std::string environmentSetting(const char* name);

// The folder of this process's own binary (/proc/self/exe): the programs lie beside the
// launcher, in build/bin as in PREFIX/bin. Empty when the host cannot say.
std::string ownBinaryFolder();

// $SHELFMARK_HOME, default ${XDG_DATA_HOME:-$HOME/.local/share}/shelfmark.
std::string shelfmarkHome();

// Where temporary files go: $TMPDIR, else /tmp.
std::string temporaryFolder();

// The processors this process may run on (at least 1).
unsigned usableProcessors();

// $SHELFMARK_SORT_THREADS when it is a whole number from 1 up, else usableProcessors().
unsigned sortThreadsFromEnvironment();

long processId();

// Whether a process of that id is running now, whoever's it is.
bool processRunning(long processId);

// The sort of the command interpreter on this host: its runs under temporaryFolder(), its
// threads by sortThreadsFromEnvironment(), its temporary files named with processId().
SortOptions sortOptionsFromEnvironment();

// How long an open waits for a file another program has locked: $SHELFMARK_LOCK_WAIT_MS
// milliseconds when it is a whole number (the tests shorten it), else the default.
LockWait lockWaitFromEnvironment();

// The clerk's editor: $VISUAL, else $EDITOR, else nano; its words as written (editor_process.h).
std::string editorFromEnvironment();

}  // namespace shelfmark
