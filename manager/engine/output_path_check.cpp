#include "manager/engine/output_path_check.h"

#include "manager/engine/run_record.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "platform/lcppn/lnfileheader.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <sys/stat.h>

namespace {

// `absolute` with every link followed as far as its entries exist: a link that leads
// nowhere yet (to a folder the run will make) is followed too. `hops` bounds a loop of links.
QString Resolve(const QString& absolute, int hops) {
  const QFileInfo info(absolute);
  if (info.exists()) return info.canonicalFilePath();
  if (hops <= 0) return absolute;
  if (info.isSymLink()) return Resolve(QDir::cleanPath(info.symLinkTarget()), hops - 1);
  const qsizetype slash = absolute.lastIndexOf(u'/');
  if (slash <= 0) return absolute;
  const QString joined = Resolve(absolute.left(slash), hops - 1) + absolute.mid(slash);
  return joined == absolute ? absolute : Resolve(joined, hops - 1);
}

QString ResolvedPath(const QString& path) {
  constexpr int kMaxLinks = 40;  // as the kernel's own bound on links in one path
  return Resolve(QDir::cleanPath(QDir::current().absoluteFilePath(path)), kMaxLinks);
}

bool StartsWith(const QString& path, QByteArrayView magic) {
  if (!QFileInfo(path).isFile()) return false;  // a FIFO would hold the read
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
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
// without one the source's base name, after a folder name, before a part or
// range, with a counter or a " (N)".
bool MayBeTargetName(const QString& name, const QString& sourceFileName) {
  QString base;
  QString extension;
  SplitTargetFileName(sourceFileName, base, extension);
  if (!extension.isEmpty()) return name.endsWith(u'.' + extension);
  const QRegularExpression pattern(QStringLiteral("^(.*_)?%1(_.*)?([0-9]*| \\([0-9]+\\))$")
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
  error = Translated(text).replace(kMsgPathPlaceholder, path);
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
  // The run writes its record there as it goes: a report in its place would end it.
  if (!folder.isEmpty() && output.absolutePath() == folder &&
      output.fileName() == QLatin1String(kRunRecordName))
    return Refuse(kMsgOutputIsRunRecord, outputPath, error);
  if (IsDatabaseFile(resolved)) return Refuse(kMsgOutputIsDatabase, outputPath, error);
  if (IsJournalOf(resolved, sourceName, folder) || StartsAsJournal(resolved))
    return Refuse(kMsgOutputIsJournal, outputPath, error);
  // A FIFO would hold the run until a reader comes; a device or a folder holds no report.
  if (output.exists() && !output.isFile()) return Refuse(kMsgOutputNotRegular, outputPath, error);
  return true;
}

bool CheckOutputPlace(const QString& outputPath, const QString& targetFolder, QString& error) {
  const QString folder = targetFolder.trimmed().isEmpty()
                             ? QString()
                             : ResolvedPath(TargetFolderPath(targetFolder.trimmed()));
  const QFileInfo output(ResolvedPath(outputPath));
  if (!folder.isEmpty() && output.filePath() == folder)
    return Refuse(kMsgOutputIsTargetFolder, outputPath, error);
  // Found missing only after the whole run otherwise.
  if (!QFileInfo(output.absolutePath()).isDir() && output.absolutePath() != folder)
    return Refuse(kMsgOutputFolderMissing, outputPath, error);
  return true;
}

bool CheckOutputPathsDiffer(const QString& jsonPath, const QString& reportPath, QString& error) {
  if (jsonPath.isEmpty() || reportPath.isEmpty()) return true;
  const QString json = ResolvedPath(jsonPath);
  const QString report = ResolvedPath(reportPath);
  if (json == report || SameFile(json, report))
    return Refuse(kMsgOutputGivenTwice, reportPath, error);
  return true;
}

bool CheckOutputPathAfterRun(const QString& outputPath, const QStringList& targets,
                             QString& error) {
  const QString resolved = ResolvedPath(outputPath);
  for (const QString& target : targets) {
    const QString made = ResolvedPath(target);
    const QString journal = made + QStringLiteral("-journal");
    if (resolved == made || resolved == journal || SameFile(resolved, made) ||
        SameFile(resolved, journal))
      return Refuse(kMsgOutputIsTarget, outputPath, error);
  }
  return true;
}

bool StartsAsDatabase(const QString& path) {
  return StartsWith(path, QByteArrayView("SQLite format 3", 16));
}

bool StartsAsJournal(const QString& path) {
  return StartsWith(path, QByteArrayView("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
}
