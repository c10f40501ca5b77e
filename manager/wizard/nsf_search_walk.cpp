/*
 * Walks a folder tree depth first with readdir and reports folders and NSF files to a sink.
 * SearchFolder hands over to FolderWalk, whose Folder method calls itself for sub-folders, sorts
 * entries with KindOf and passes files through IsNsfFile. The walk runs on the caller's thread,
 * and the sink is called from there.
 */
#include "manager/wizard/nsf_search_walk.h"

#include "manager/engine/file_system.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

namespace {

enum class EntryKind { Folder, File, Other };

EntryKind KindOf(const QByteArray& path, unsigned char type) {
  struct stat info {};
  switch (type) {
    case DT_DIR: return EntryKind::Folder;
    case DT_REG: return EntryKind::File;
    case DT_LNK:
      // A link to a file is the file; a link to a folder is not walked.
      if (stat(path.constData(), &info) != 0) return EntryKind::Other;
      return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
    case DT_UNKNOWN:
      // Some file systems leave the type unknown. lstat does not follow a link, so a link to a
      // folder still shows as a link and goes to the DT_LNK rule instead of being walked.
      if (lstat(path.constData(), &info) != 0) return EntryKind::Other;
      if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
      if (S_ISREG(info.st_mode)) return EntryKind::File;
      return S_ISLNK(info.st_mode) ? KindOf(path, DT_LNK) : EntryKind::Other;
    default: return EntryKind::Other;
  }
}

class FolderWalk {
 public:
  FolderWalk(bool subFolders, const std::atomic<bool>& stop, INsfSearchSink& sink)
      : subFolders_(subFolders), stop_(stop), sink_(sink) {}

  void Folder(const QString& path) {
    if (path.isEmpty()) return;
    sink_.SetStatusText(path);
    // The root already ends in a slash, so its entries become "/a" and not "//a".
    const QString prefix = path.endsWith(u'/') ? path : path + u'/';
    const QByteArray encodedPrefix = QFile::encodeName(prefix);
    DIR* dir = opendir(QFile::encodeName(path).constData());
    if (dir == nullptr) return;  // unreadable: the walk goes on with the rest
    // The loop is left by its condition or the break, without a return, so closedir is reached for
    // each opened folder.
    while (!stop_.load(std::memory_order_relaxed)) {
      const dirent* entry = readdir(dir);
      if (entry == nullptr) break;
      const QByteArray name(entry->d_name);
      if (name == "." || name == "..") continue;
      const QByteArray encoded = encodedPrefix + name;
      switch (KindOf(encoded, entry->d_type)) {
        case EntryKind::Folder:
          if (subFolders_) Folder(prefix + QFile::decodeName(name));
          break;
        case EntryKind::File: {
          const QString full = prefix + QFile::decodeName(name);
          if (IsNsfFile(full)) sink_.AddFile(full, GetFileSize64(full));
          break;
        }
        case EntryKind::Other: break;
      }
    }
    closedir(dir);
  }

 private:
  bool subFolders_;
  const std::atomic<bool>& stop_;
  INsfSearchSink& sink_;
};

}  // namespace

bool IsNsfFile(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  // For "/data/mail.Nsf" the dot is at 10 and "Nsf" matches. In "/x.nsf/readme" the text after the
  // dot is "nsf/readme", so a dot in a folder name gives no match.
  if (dot <= 0) return false;
  QStringView extension = QStringView(path).mid(dot + 1);
  while (!extension.isEmpty() && extension.front().isSpace()) extension = extension.mid(1);
  return extension.compare(QLatin1String("NSF"), Qt::CaseInsensitive) == 0;
}

void SearchFolder(const QString& folder, bool subFolders, const std::atomic<bool>& stop,
                  INsfSearchSink& sink) {
  FolderWalk(subFolders, stop, sink).Folder(folder);
}
