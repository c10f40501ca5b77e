#include "manager/engine/output_path_check.h"

#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "platform/lcppn/lnfileheader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <sys/stat.h>

namespace {

// The path with its folder's links resolved, as far as they exist, and a
// link in its last level followed.
QString ResolvedPath(const QString& path) {
  QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
  if (info.isSymLink()) info = QFileInfo(info.symLinkTarget());
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
}

bool SameFile(const QString& a, const QString& b) {
  struct stat first {};
  struct stat second {};
  return stat(QFile::encodeName(a).constData(), &first) == 0 &&
         stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Whether the run may name a target file `name`: any name with the targets'
// extension (folder names and length cuts make every stem possible), or
// without one the source's base name, after a folder name, with a counter.
bool MayBeTargetName(const QString& name, const QString& sourceFileName) {
  QString base;
  QString extension;
  SplitTargetFileName(sourceFileName, base, extension);
  if (!extension.isEmpty()) return name.endsWith(u'.' + extension);
  const QRegularExpression pattern(QStringLiteral("^(.*_)?%1[0-9]*$")
                                       .arg(QRegularExpression::escape(base)));
  return pattern.match(name).hasMatch();
}

bool IsDatabaseFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  if (info.suffix().compare(QLatin1String("nsf"), Qt::CaseInsensitive) == 0) return true;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  std::array<unsigned char, lnfileheader::kSize> header{};
  const qint64 read = file.read(reinterpret_cast<char*>(header.data()), lnfileheader::kSize);
  return read > 0 && lnfileheader::Check(header.data(), info.size(), false) == LNNOERROR;
}

// A name ending in "-journal" whose database exists or may be a target:
// writing it would take a rollback journal's place.
bool IsJournalOf(const QString& path, const QString& sourceFileName, const QString& targetFolder) {
  const QString suffix = QStringLiteral("-journal");
  if (!path.endsWith(suffix)) return false;
  const QFileInfo database(path.chopped(suffix.size()));
  if (IsDatabaseFile(database.filePath())) return true;
  return !targetFolder.isEmpty() && database.absolutePath() == targetFolder &&
         MayBeTargetName(database.fileName(), sourceFileName);
}

bool Refuse(QLatin1String text, const QString& path, QString& error) {
  error = QString(text).replace(kMsgPathPlaceholder, path);
  return false;
}

}  // namespace

bool CheckReportOutputPath(const QString& outputPath, const QString& sourcePath,
                           const QString& targetFolder, QString& error) {
  const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(outputPath));
  const QString source = QDir::cleanPath(QDir::current().absoluteFilePath(sourcePath));
  if (!sourcePath.isEmpty() && absolute == source) return Refuse(kMsgOutputIsSource, outputPath, error);
  const QString resolved = ResolvedPath(outputPath);
  if (!sourcePath.isEmpty() && (resolved == ResolvedPath(sourcePath) || SameFile(absolute, source)))
    return Refuse(kMsgOutputLinksToSource, outputPath, error);
  const QString sourceName = QFileInfo(sourcePath).fileName();
  const QString folder = targetFolder.trimmed().isEmpty()
                             ? QString()
                             : ResolvedPath(TargetFolderPath(targetFolder.trimmed()));
  const QFileInfo output(resolved);
  if (!folder.isEmpty() && output.absolutePath() == folder &&
      MayBeTargetName(output.fileName(), sourceName))
    return Refuse(kMsgOutputIsTargetName, outputPath, error);
  if (IsDatabaseFile(resolved)) return Refuse(kMsgOutputIsDatabase, outputPath, error);
  if (IsJournalOf(resolved, sourceName, folder))
    return Refuse(kMsgOutputIsJournal, outputPath, error);
  // A FIFO would hold the run until a reader comes; a device or a folder holds no report.
  if (output.exists() && !output.isFile()) return Refuse(kMsgOutputNotRegular, outputPath, error);
  return true;
}
