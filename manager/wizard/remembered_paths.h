// Where the wizard's file and folder dialogs start: the last source folder, target folder
// and report folder, kept across runs by whoever the sheet is given (the frame keeps them in
// the user's settings), and the operation page's last choices (operation, size, unit) kept
// the same way. A sheet given nothing remembers nothing; the dialogs then start in the
// user's documents folder.
#pragma once

#include <QString>

class IRememberedPaths {
 public:
  virtual ~IRememberedPaths() = default;
  // Empty when nothing is stored under `name`.
  virtual QString Path(const QString& name) const = 0;
  virtual void SetPath(const QString& name, const QString& path) = 0;
};

inline const QString kLastSourceFolder = QStringLiteral("LastSourceFolder");
inline const QString kLastTargetFolder = QStringLiteral("LastTargetFolder");
inline const QString kLastReportFolder = QStringLiteral("LastReportFolder");
// The operation page's last committed choices: the operation's number, the size as typed
// and the unit's index.
inline const QString kLastOperation = QStringLiteral("LastOperation");
inline const QString kLastSizeValue = QStringLiteral("LastSizeValue");
inline const QString kLastSizeUnit = QStringLiteral("LastSizeUnit");

// The stored folder of `name`, or empty without a store.
QString RememberedFolder(const IRememberedPaths* paths, const QString& name);
// Where a dialog starts when nothing of its own is remembered: the user's documents folder.
QString DocumentsFolder();
// Stores the folder `path` lies in (`path` itself when `isFolder`); nothing without a store.
void RememberFolderOf(IRememberedPaths* paths, const QString& name, const QString& path,
                      bool isFolder);
