// The record-file operations of the programs: opening a file on a channel, writing and reading
// it through the channel, closing, deleting and renaming. Every failure is a RunFailure with the
// message the user knows.

#include "common/files/record_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "common/files/dos_name.h"
#include "common/files/file_failure.h"
#include "common/files/file_locks.h"
#include "common/files/record_line.h"
#include "common/files/record_reader.h"
#include "common/files/record_writer.h"
#include "common/run_failure.h"

namespace shelfmark {

// What is open on a channel: the file read or the file written, and which host file it is.
struct OpenRecordFile {
  FileIdentity identity;               // so that a file is open on one channel at most
  std::optional<RecordReader> reader;  // opened for input
  std::optional<RecordWriter> writer;  // opened for output or append

  void close() { reader ? reader->close() : writer->close(); }
};

namespace {

enum class FileMode { input, output, append };

// Random (R) and binary (B) access are not offered: no program uses them, and a file half
// opened in a mode that is not there would fail later in a stranger way.
FileMode fileModeOf(std::string_view mode) {
  if (mode.size() == 1) {
    switch (mode[0]) {
      case 'I':
      case 'i':
        return FileMode::input;
      case 'O':
      case 'o':
        return FileMode::output;
      case 'A':
      case 'a':
        return FileMode::append;
    }
  }
  throw RunFailure(message::badFileMode);
}

bool hasWildcards(std::string_view name) {
  return name.find_first_of("*?") != name.npos;
}

// A drive folder that cannot be written is a write-protected diskette. The folder is asked
// before a file in it is written, since the host would let an existing file be written anyway.
void requireWritableDrive(FileSystem& fs, const std::string& folder) {
  if (fs.checkWritable(folder.c_str()) != 0) raiseFileFailure(errno, FileStep::changeDrive);
}

bool readBytes(FileSystem& fs, int fd, std::int64_t offset, char* bytes, std::size_t count) {
  return fs.seek(fd, offset) == offset &&
         readAll(fs, fd, bytes, count) == static_cast<std::int64_t>(count);
}

[[noreturn]] void failOpen(FileSystem& fs, int fd, int error, FileStep step) {
  fs.close(fd);
  raiseFileFailure(error, step);
}

// ---- locks between programs: each open takes its file's lock (file_locks.h)

// How an open waits for another program's lock.
struct OpenWait {
  const LockWait& wait;
  WaitClock& clock;
};

// A file another program holds is "Permission denied", the file in use; any other failure of
// the open is the step's.
[[noreturn]] void raiseOpenFailure(int error, FileStep step) {
  if (error == EAGAIN) throw RunFailure(message::permissionDenied);
  raiseFileFailure(error, step);
}

int openLockedFile(FileSystem& fs, const HostFile& file, OpenFlags flags, const OpenWait& wait,
                   FileStep step) {
  const LockKind kind = has(flags, OpenFlags::write) ? LockKind::exclusive : LockKind::shared;
  const int fd = openLocked(fs, file.path.c_str(), flags, kind, wait.wait, wait.clock);
  if (fd < 0) raiseOpenFailure(errno, step);
  return fd;
}

// Emptied only once locked, so that a file another program still reads or writes is left whole;
// a file with nothing in it (a device among them) is left as it is.
void emptyLockedFile(FileSystem& fs, int fd) {
  FileStatus status;
  if (fs.fstat(fd, status) != 0) failOpen(fs, fd, errno, FileStep::transfer);
  if (status.size > 0 && fs.ftruncate(fd, 0) != 0) failOpen(fs, fd, errno, FileStep::transfer);
}

// The channel's file on `fd`, which host file it is asked of the file itself.
std::unique_ptr<OpenRecordFile> openedFile(FileSystem& fs, int fd) {
  auto opened = std::make_unique<OpenRecordFile>();
  FileStatus status;
  if (fs.fstat(fd, status) == 0) opened->identity = status.identity;
  return opened;
}

// A named pipe, a socket, a folder or a device where a record file is expected would wait for
// ever or never end: only a plain file is a record file.
[[noreturn]] void refuseNonPlainFile() {
  throw RunFailure(message::pathFileAccessError);
}

void requireRecordFile(FileSystem& fs, int fd) {
  FileStatus status;
  if (fs.fstat(fd, status) != 0) failOpen(fs, fd, errno, FileStep::transfer);
  if (status.kind != FileKind::regular) {
    fs.close(fd);
    refuseNonPlainFile();
  }
}

// Asked of the name as well before the open, which a socket (and, for writing, a named pipe with
// nobody reading it) refuses with the errno of a missing device.
void requireRecordFileNamed(FileSystem& fs, const HostFile& file) {
  FileStatus status;
  if (file.exists && fs.stat(file.path.c_str(), status) == 0 && status.kind != FileKind::regular &&
      status.kind != FileKind::folder) {
    refuseNonPlainFile();
  }
}

std::unique_ptr<OpenRecordFile> openForInput(FileSystem& fs, const HostFile& file,
                                             const OpenWait& wait,
                                             const std::function<void()>& watch) {
  if (!file.exists) throw RunFailure(message::fileNotFound);
  requireRecordFileNamed(fs, file);
  const int fd =
      openLockedFile(fs, file, OpenFlags::read | OpenFlags::noWaitOnOpen, wait, FileStep::findFile);
  requireRecordFile(fs, fd);
  auto opened = openedFile(fs, fd);
  opened->reader.emplace(fs, fd, watch);
  return opened;
}

int openForWriting(FileSystem& fs, const HostFile& file, OpenFlags flags, const OpenWait& wait) {
  requireWritableDrive(fs, file.folder);
  requireRecordFileNamed(fs, file);
  const int fd = openLockedFile(fs, file, flags | OpenFlags::create | OpenFlags::noWaitOnOpen, wait,
                                file.exists ? FileStep::openFile : FileStep::changeDrive);
  requireRecordFile(fs, fd);
  return fd;
}

// Every byte of the file, read from its start; false with errno when a read fails.
bool readWholeFile(FileSystem& fs, int fd, std::string& bytes) {
  std::string piece(std::size_t{64} << 10, '\0');
  for (;;) {
    const std::int64_t got = fs.read(fd, piece.data(), piece.size());
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(piece.data(), static_cast<std::size_t>(got));
  }
}

// The records the file holds, handed to `keep` through the descriptor that holds the lock, and
// the descriptor back at the start for the records that follow. Any failure leaves the file
// whole and closed.
void keepPresentRecords(FileSystem& fs, int fd, const RecordFiles::KeepRecords& keep) {
  std::string records;
  if (!readWholeFile(fs, fd, records) || fs.seek(fd, 0) != 0) {
    failOpen(fs, fd, errno, FileStep::transfer);
  }
  if (records.empty()) return;
  try {
    keep(records);
  } catch (...) {
    fs.close(fd);
    throw;
  }
}

std::unique_ptr<OpenRecordFile> openForOutput(FileSystem& fs, const HostFile& file,
                                              const OpenWait& wait,
                                              const RecordFiles::KeepRecords& keep) {
  // Records to be kept are read through the open that holds the lock, so it reads as well.
  const OpenFlags flags = keep ? OpenFlags::read | OpenFlags::write : OpenFlags::write;
  const int fd = openForWriting(fs, file, flags, wait);
  if (keep) keepPresentRecords(fs, fd, keep);
  emptyLockedFile(fs, fd);
  auto opened = openedFile(fs, fd);
  opened->writer.emplace(fs, fd, 0);
  return opened;
}

// Where appended data begins: at the first Control-Z within the window at the end of the file,
// else after the last character.
std::int64_t endOfData(FileSystem& fs, int fd, std::int64_t size) {
  constexpr auto windowLength = static_cast<std::int64_t>(controlZWindow);
  const std::int64_t window = size < windowLength ? size : windowLength;
  char tail[controlZWindow];
  if (!readBytes(fs, fd, size - window, tail, static_cast<std::size_t>(window))) {
    failOpen(fs, fd, errno, FileStep::transfer);
  }
  const void* z = std::memchr(tail, controlZ, static_cast<std::size_t>(window));
  if (z == nullptr) return size;
  return size - window + (static_cast<const char*>(z) - tail);
}

// A last line written elsewhere without its line end is ended first, so that the new record
// does not run on from it.
std::string_view lineEndToAdd(FileSystem& fs, int fd, std::int64_t end) {
  if (end == 0) return {};
  char last = 0;
  if (!readBytes(fs, fd, end - 1, &last, 1)) failOpen(fs, fd, errno, FileStep::transfer);
  return missingLineEnd(last);
}

std::unique_ptr<OpenRecordFile> openForAppend(FileSystem& fs, const HostFile& file,
                                              const OpenWait& wait) {
  const int fd = openForWriting(fs, file, OpenFlags::read | OpenFlags::write, wait);
  FileStatus status;
  if (fs.fstat(fd, status) != 0) failOpen(fs, fd, errno, FileStep::transfer);
  const std::int64_t end = endOfData(fs, fd, status.size);
  const std::string_view unfinished = lineEndToAdd(fs, fd, end);
  // What lies behind the Control-Z is not data; cut away, it cannot leave a Control-Z behind
  // a record shorter than itself.
  if (end < status.size && fs.ftruncate(fd, end) != 0) {
    failOpen(fs, fd, errno, FileStep::transfer);
  }
  if (fs.seek(fd, end) != end) failOpen(fs, fd, errno, FileStep::transfer);
  auto opened = openedFile(fs, fd);
  opened->writer.emplace(fs, fd, end);
  if (!unfinished.empty()) opened->writer->endUnfinishedLine(unfinished);
  return opened;
}

// A failure of `step` names the file it concerns, for the line after the run.
template <class Step>
decltype(auto) onFile(const FailedFile& file, Step&& step) {
  try {
    return step();
  } catch (const RunFailure& failure) {
    throw failure.aboutFile(file);
  }
}

using OpenFiles = std::vector<std::unique_ptr<OpenRecordFile>>;

// A file is open on one channel at most.
void requireNotOpen(FileSystem& fs, const OpenFiles& open, const HostFile& file) {
  FileStatus status;
  if (!file.exists || fs.stat(file.path.c_str(), status) != 0) return;
  for (const auto& opened : open) {
    if (opened && opened->identity == status.identity) {
      throw RunFailure(message::fileAlreadyOpen);
    }
  }
}

// What removing an existing file, or putting another in its place, asks of it.
void requireRemovable(FileSystem& fs, const OpenFiles& open, const HostFile& file) {
  // Removing a file that a channel still writes would lose whatever the channel writes later.
  requireNotOpen(fs, open, file);
  FileStatus status;
  if (fs.stat(file.path.c_str(), status) != 0) raiseFileFailure(errno, FileStep::findFile);
  if (status.kind == FileKind::folder || status.readOnly) {
    throw RunFailure(message::pathFileAccessError);
  }
}

void deleteOne(FileSystem& fs, const OpenFiles& open, const HostFile& file) {
  if (!file.exists) throw RunFailure(message::fileNotFound);
  requireRemovable(fs, open, file);
  requireWritableDrive(fs, file.folder);
  if (fs.unlink(file.path.c_str()) != 0) {
    const int error = errno;
    raiseFileFailure(error, error == ENOENT ? FileStep::findFile : FileStep::changeDrive);
  }
}

}  // namespace

RecordFiles::RecordFiles(DriveFolders drives, FileSystem& fs)
    : drives_(std::move(drives)), fs_(fs), open_(channels), channelFiles_(channels) {}

// The runtime closes every file at every way out; this only keeps an early return from
// leaking descriptors.
RecordFiles::~RecordFiles() {
  try {
    closeAll();
  } catch (const RunFailure&) {
  }
}

inline OpenRecordFile& RecordFiles::openChannel(int channel) {
  if (channel < 1 || channel > channels || !open_[channel - 1]) {
    throw RunFailure(message::badFileNameOrNumber);
  }
  return *open_[channel - 1];
}

// The name as the program gave it, and the host file it stands for when it is a file name.
FailedFile RecordFiles::fileNamed(std::string_view name) const {
  const std::optional<DosName> dos = parseDosName(name);
  if (!dos) return {std::string(name), ""};
  return {std::string(name), drives_.of(dos->drive).path + "/" + dos->name};
}

void RecordFiles::openRecordFile(std::string_view mode, int channel, std::string_view name) {
  openOnChannel(mode, channel, name, {});
}

void RecordFiles::openForOutputKeeping(int channel, std::string_view name,
                                       const KeepRecords& keep) {
  openOnChannel("O", channel, name, keep);
}

void RecordFiles::openOnChannel(std::string_view mode, int channel, std::string_view name,
                                const KeepRecords& keep) {
  const FileMode fileMode = fileModeOf(mode);
  if (channel < 1 || channel > channels) throw RunFailure(message::badFileNameOrNumber);
  if (open_[channel - 1]) throw RunFailure(message::fileAlreadyOpen);
  FailedFile named = fileNamed(name);
  const HostFile file = onFile(named, [&] { return resolveFileName(drives_, name, fs_); });
  named.hostPath = file.path;  // the spelling found on the disk
  onFile(named, [&] {
    requireNotOpen(fs_, open_, file);
    const OpenWait wait{lockWait_, *lockClock_};
    switch (fileMode) {
      case FileMode::input:
        open_[channel - 1] = openForInput(fs_, file, wait, readWatch_);
        break;
      case FileMode::output:
        open_[channel - 1] = openForOutput(fs_, file, wait, keep);
        break;
      case FileMode::append:
        open_[channel - 1] = openForAppend(fs_, file, wait);
        break;
    }
  });
  channelFiles_[channel - 1] = std::move(named);
}

RecordWriter& RecordFiles::writerOn(int channel) {
  std::optional<RecordWriter>& writer = openChannel(channel).writer;
  if (!writer) throw RunFailure(message::badFileMode);
  return *writer;
}

void RecordFiles::writeRecord(int channel, std::span<const Value> items) {
  RecordWriter& writer = writerOn(channel);
  onFile(channelFiles_[channel - 1], [&] { writer.writeRecord(items); });
}

void RecordFiles::commitRecords(int channel) {
  RecordWriter& writer = writerOn(channel);
  onFile(channelFiles_[channel - 1], [&] { writer.commit(); });
}

std::vector<Value> RecordFiles::readFields(int channel, std::span<const ItemKind> kinds) {
  std::vector<Value> values;
  readFields(channel, kinds, values);
  return values;
}

void RecordFiles::readFields(int channel, std::span<const ItemKind> kinds,
                             std::vector<Value>& values) {
  std::optional<RecordReader>& reader = openChannel(channel).reader;
  if (!reader) throw RunFailure(message::badFileMode);
  onFile(channelFiles_[channel - 1], [&] { reader->readFields(kinds, values); });
}

bool RecordFiles::atEnd(int channel) {
  std::optional<RecordReader>& reader = openChannel(channel).reader;
  if (!reader) throw RunFailure(message::badFileMode);
  return onFile(channelFiles_[channel - 1], [&] { return reader->atEnd(); });
}

// The channel is free again even when the close fails.
void RecordFiles::closeChannel(int channel) {
  openChannel(channel);
  std::unique_ptr<OpenRecordFile> file = std::move(open_[channel - 1]);
  onFile(channelFiles_[channel - 1], [&] { file->close(); });
}

// Every file is closed; the first failure is reported after all of them.
void RecordFiles::closeAll() {
  std::optional<RunFailure> first;
  for (std::size_t i = 0; i < open_.size(); ++i) {
    if (!open_[i]) continue;
    std::unique_ptr<OpenRecordFile> file = std::move(open_[i]);
    try {
      onFile(channelFiles_[i], [&] { file->close(); });
    } catch (const RunFailure& failure) {
      if (!first) first = failure;
    }
  }
  if (first) throw *first;
}

void RecordFiles::deleteFile(std::string_view name) {
  onFile(fileNamed(name), [&] { deleteFiles(name); });
}

void RecordFiles::deleteFiles(std::string_view name) {
  if (!hasWildcards(name)) {
    deleteOne(fs_, open_, resolveFileName(drives_, name, fs_));
    return;
  }
  // A pattern removes the files it matches; folders are not files and are passed over.
  std::vector<HostFile> files;
  for (HostFile& match : matchFileNames(drives_, name, fs_)) {
    FileStatus status;
    if (fs_.stat(match.path.c_str(), status) == 0 && status.kind != FileKind::folder) {
      files.push_back(std::move(match));
    }
  }
  if (files.empty()) throw RunFailure(message::fileNotFound);
  for (const HostFile& file : files) deleteOne(fs_, open_, file);
}

void RecordFiles::renameFile(std::string_view oldName, std::string_view newName) {
  onFile(fileNamed(oldName), [&] { renameFiles(oldName, newName); });
}

void RecordFiles::renameFiles(std::string_view oldName, std::string_view newName) {
  const std::optional<DosName> from = parseDosName(oldName);
  const std::optional<DosName> to = parseDosName(newName);
  if (!from || !to) throw RunFailure(message::badFileName);
  if (from->drive != to->drive) throw RunFailure(message::renameAcrossDisks);
  const HostFile oldFile = resolveFileName(drives_, oldName, fs_);
  const HostFile newFile = resolveFileName(drives_, newName, fs_);
  if (!oldFile.exists) throw RunFailure(message::fileNotFound);
  if (newFile.exists) {
    throw RunFailure(message::fileAlreadyExists).aboutFile({std::string(newName), newFile.path});
  }
  requireWritableDrive(fs_, oldFile.folder);
  if (fs_.renameNoReplace(oldFile.path.c_str(), newFile.path.c_str()) != 0) {
    const int error = errno;
    raiseFileFailure(error, error == ENOENT ? FileStep::findFile : FileStep::changeDrive);
  }
}

void RecordFiles::replaceFile(std::string_view name, std::string_view replacement) {
  const std::optional<DosName> target = parseDosName(name);
  const std::optional<DosName> from = parseDosName(replacement);
  if (!target || !from) throw RunFailure(message::badFileName);
  if (target->drive != from->drive) throw RunFailure(message::renameAcrossDisks);
  const HostFile file = resolveFileName(drives_, name, fs_);
  const HostFile replacing = resolveFileName(drives_, replacement, fs_);
  if (!replacing.exists) throw RunFailure(message::fileNotFound);
  requireNotOpen(fs_, open_, replacing);
  if (file.exists) requireRemovable(fs_, open_, file);
  requireWritableDrive(fs_, file.folder);
  std::string replaced;
  if (!replacedPath(fs_, file, replaced)) raiseFileFailure(errno, FileStep::findFile);
  if (fs_.rename(replacing.path.c_str(), replaced.c_str()) != 0) {
    const int error = errno;
    raiseFileFailure(error, error == ENOENT ? FileStep::findFile : FileStep::changeDrive);
  }
}

}  // namespace shelfmark
