/*
 * Keeps one run's progress in memory as current_ and rewrites the whole record file from it at
 * each Save. Load comes first: when the stored request matches and its run had not ended, it seeds
 * current_ with the earlier files, so the first Save keeps what the earlier run recorded. Load and
 * Save both go through Lock, which is taken once and held until destruction.
 */
#include "manager/engine/run_record_book.h"

#include "manager/engine/target_names.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

RunRecordBook::RunRecordBook(const SplitRequest& request)
    : enabled_(!request.options.copyPerFolder && !request.options.sourcePath.isEmpty()),
      folder_(TargetFolderPath(request.options.targetFolder)),
      path_(RunRecordPath(request.options.targetFolder)) {
  current_.request = RunRequestKey(request);
}

RunRecordBook::~RunRecordBook() {
  // Closing the descriptor also releases the flock.
  if (lock_ >= 0) ::close(lock_);
}

void RunRecordBook::Load() {
  if (!enabled_ || !QFileInfo::exists(path_) || !Lock()) return;
  RunRecord record;
  if (!ReadRunRecord(path_, &record) || record.ended) return;
  if (record.request != current_.request) {
    setAside_ = true;
    return;
  }
  continuing_ = true;
  previous_ = record;
  current_.filesDone = record.filesDone;
  current_.files = record.files;
}

std::vector<RunRecordFile> RunRecordBook::MadeFor(int planned) const {
  std::vector<RunRecordFile> made;
  if (!continuing_) return made;
  for (const RunRecordFile& file : previous_.files) {
    if (file.planned == planned) made.push_back(file);
  }
  return made;
}

QString RunRecordBook::PathOf(const RunRecordFile& file) const {
  return folder_ + u'/' + file.name;
}

void RunRecordBook::Claim(int planned, const QString& path, const QString& title) {
  const QString name = QFileInfo(path).fileName();
  // Claimed again after another writer took the name: the record names the file it makes.
  auto& files = current_.files;
  // Only unfinished entries of this planned file go; parts written whole stay. With a finished A
  // and an unfinished B for file 2, claiming C leaves A and C.
  std::erase_if(
      files, [&](const RunRecordFile& file) { return file.planned == planned && !file.finished; });
  files.push_back(RunRecordFile{name, planned, title, false, {}});
  Save();
}

void RunRecordBook::Finished(const QString& path, const QString& title,
                             const std::vector<StatusRowValues>& rows) {
  const QString name = QFileInfo(path).fileName();
  for (RunRecordFile& file : current_.files) {
    if (file.name != name) continue;
    file.title = title;
    file.finished = true;
    file.rows = rows;
  }
  Save();
}

void RunRecordBook::Forget(int planned) {
  // Changes memory only; the record on disk follows at the next Save.
  std::erase_if(current_.files, [&](const RunRecordFile& file) { return file.planned == planned; });
}

void RunRecordBook::PlannedDone(int planned) {
  // planned counts from 0, so file 2 done means 3 files done.
  current_.filesDone = planned + 1;
  Save();
}

void RunRecordBook::End() {
  current_.ended = true;
  // A run that made no file leaves the folder as it found it.
  if (lock_ >= 0 || !current_.files.empty()) Save();
}

bool RunRecordBook::Lock() {
  if (refused_) return false;
  if (lock_ >= 0) return true;
  // A folder that does not exist yet fails here without setting refused_, so a later Save tries
  // again.
  const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB returns at once instead of waiting; the refusal then lasts for the whole run, even if
  // the other run lets go later.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    refused_ = true;
    return false;
  }
  lock_ = fd;
  return true;
}

void RunRecordBook::Save() {
  if (!enabled_ || !Lock()) return;
  QString dropped;  // a record that cannot be written leaves the run as runs were without one
  WriteRunRecord(path_, current_, dropped);
}
