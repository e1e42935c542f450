#pragma once
// `shelfmark edit FILE`: a record file (A:ACCESS.DAT, A:CARDFILE.DAT, a PATRON.DAT) corrected in
// the clerk's own editor as UTF-8 text, and written back, under the lock the programs take, only
// when every line is a record of its kind; the file before is kept beside it.

#include <functional>
#include <string>

#include "common/files/file_locks.h"
#include "common/files/file_system.h"
#include "common/host/editor_process.h"
#include "shelfmark/launch.h"

namespace shelfmark::launcher {

int editCommand(Launch& launch);

// What the edit needs of the host, so that a test gives its own editor and lock wait.
struct EditHost {
  FileSystem& fs;
  std::function<EditorRun(const std::string& file)> editor;  // runs the editor on the copy
  LockWait lockWait;
  WaitClock& clock;
  std::string temporaryFolder;  // where the clerk's copy is written
  long processId = 0;
};

int editRecordFile(Launch& launch, const EditHost& host);

}  // namespace shelfmark::launcher
