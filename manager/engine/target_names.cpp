#include "manager/engine/target_names.h"

#include "manager/engine/file_system.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>

namespace {

QString WithoutTrailingSlashes(QString path) {
  while (path.endsWith(u'/')) path.chop(1);
  return path;
}

QString TrimEnd(QString text) {
  qsizetype n = text.size();
  while (n > 0 && text.at(n - 1).isSpace()) --n;
  text.truncate(n);
  return text;
}

QString TrimStart(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && text.at(n).isSpace()) ++n;
  return text.mid(n);
}

// The first `count` code units of `text`, one less when the cut would split
// a surrogate pair.
QString LeftWhole(const QString& text, qsizetype count) {
  if (count <= 0) return {};
  // For a letter and an emoji (three code units) and count 2, the cut would fall inside the pair,
  // so count drops to 1.
  if (count < text.size() && text.at(count - 1).isHighSurrogate()) --count;
  return text.left(count);
}

bool EntryExists(const QString& path) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link whose target is missing still counts as an
  // entry.
  return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString JoinName(const QString& folder, const QString& base, const QString& extension) {
  QString path = folder + u'/' + base;
  if (!extension.isEmpty()) path += u'.' + extension;
  return path;
}

}  // namespace

QString CleanFileNamePart(const QString& text) {
  // Characters are dropped, not replaced, so different names can become one: a/b and ab both give
  // ab.
  static const QString kRemoved = QStringLiteral("\n\t\r*/?<>\"|:\\");
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (!kRemoved.contains(c)) out += c;
  }
  out = TrimStart(TrimEnd(out));
  out.removeIf([](QChar c) { return c.unicode() < 32; });
  return out;
}

bool TargetFileExists(const QString& folder, const QString& baseName, const QString& extension) {
  const QString trimmedFolder = folder.trimmed();
  const QString base = baseName.trimmed();
  if (base.isEmpty() || trimmedFolder.isEmpty()) return false;
  const QString path = JoinName(WithoutTrailingSlashes(trimmedFolder), base, extension.trimmed());
  // A journal without its database is a killed writer's: a new file of that
  // name would have it played into it, or lose it.
  return EntryExists(path) || EntryExists(path + QStringLiteral("-journal"));
}

namespace {

// What EnsureSubFolder returns, made nothing.
QString SubFolderPath(const QString& parent, const QString& child) {
  QString name = CleanFileNamePart(child);
  const QString base = WithoutTrailingSlashes(parent);
  // The 1 is the joining slash: a parent of 200 code units leaves 240 - 200 - 1 = 39 for the
  // child.
  const qsizetype room = kMaxTargetPath - base.size() - 1;
  if (base.size() + 1 + name.size() > kMaxTargetPath && room > 0) {
    const QString cut = TrimEnd(LeftWhole(name, room));
    if (!cut.isEmpty()) name = cut;
  }
  return WithoutTrailingSlashes(base + u'/' + name);
}

// What EnsureFolderPath returns, made nothing.
QString FolderPath(const QString& folder) {
  const QString path = WithoutTrailingSlashes(folder);
  const qsizetype slash = path.lastIndexOf(u'/');
  // For /data/out the level out is cleaned and /data kept as given; /data alone has its slash at 0
  // and is used whole, uncleaned.
  if (slash > 0) return SubFolderPath(path.left(slash), path.mid(slash + 1));
  return SubFolderPath(path, QString());
}

// `path`, its last level made when missing. A failure shows later, when the
// database cannot be created there.
QString MadeFolder(const QString& path) {
  if (!path.isEmpty() && !EntryExists(path)) mkdir(QFile::encodeName(path).constData(), 0777);
  return path;
}

}  // namespace

QString EnsureSubFolder(const QString& parent, const QString& child) {
  return MadeFolder(SubFolderPath(parent, child));
}

QString EnsureFolderPath(const QString& folder) { return MadeFolder(FolderPath(folder)); }

QString TargetFolderPath(const QString& folder) {
  // A relative folder loses its inner slashes in cleaning: out/2020 becomes the single folder
  // out2020.
  return folder.startsWith(u'/') ? FolderPath(folder) : SubFolderPath(GetAppDirectory(), folder);
}

void SplitTargetFileName(const QString& fileName, QString& base, QString& extension) {
  base = fileName;
  extension.clear();
  const qsizetype dot = fileName.lastIndexOf(u'.');
  // A dot at position 0 starts no extension: .nsf stays a base name, while mail.2020.nsf splits
  // into mail.2020 and nsf.
  if (dot > 0) {
    base = fileName.left(dot);
    extension = fileName.mid(dot + 1);
  }
  base = CleanFileNamePart(base);
  extension = CleanFileNamePart(extension);
  if (base.isEmpty()) base = QStringLiteral("Unknown");
  while (extension.startsWith(u'.')) extension.remove(0, 1);
  while (extension.endsWith(u'.')) extension.chop(1);
}

namespace {

QString Numbered(const QString& base, int counter, TargetNumbering numbering) {
  if (numbering == TargetNumbering::GLUED) return base + QString::number(counter);
  return base + QStringLiteral(" (%1)").arg(counter + 1);
}

// The path for `fileName` in the folder `dir`: cut to fit, and numbered past
// every name that exists or that `claimed` holds.
QString FreePath(const QString& dir, const QString& fileName, const QSet<QString>& claimed,
                 TargetNumbering numbering) {
  QString base;
  QString extension;
  SplitTargetFileName(fileName, base, extension);
  if (JoinName(dir, base, extension).size() > kMaxTargetPath) {
    const qsizetype keep = kMaxTargetPath - 1 - dir.size() - extension.size();
    // Trimmed so that the existence test and the returned path name one file.
    if (keep > 0) base = TrimEnd(LeftWhole(base, keep));
  }
  QString candidate = base;
  for (int counter = 1;
       TargetFileExists(dir, candidate, extension) || claimed.contains(JoinName(dir, candidate, extension));
       ++counter)
    candidate = Numbered(base, counter, numbering);
  return JoinName(dir, candidate, extension);
}

}  // namespace

QString GetUniqueTargetPath(const QString& folder, const QString& fileName,
                            TargetNumbering numbering) {
  const QString dir = folder.startsWith(u'/') ? EnsureFolderPath(folder)
                                              : EnsureSubFolder(GetAppDirectory(), folder);
  return FreePath(dir, fileName, {}, numbering);
}

QStringList PlannedTargetPaths(const QString& folder, const QStringList& fileNames,
                               TargetNumbering numbering) {
  const QString dir = TargetFolderPath(folder);
  QSet<QString> claimed;
  QStringList paths;
  for (const QString& fileName : fileNames) {
    paths.append(FreePath(dir, fileName, claimed, numbering));
    claimed.insert(paths.back());
  }
  return paths;
}

QString RangeFileName(const QString& sourceFileName, const QString& rangeText) {
  const qsizetype dot = sourceFileName.lastIndexOf(u'.');
  // Without an extension the range goes at the end: mail gives mail_2015-2017.
  if (dot <= 0) return sourceFileName + u'_' + rangeText;
  return sourceFileName.left(dot) + u'_' + rangeText + sourceFileName.mid(dot);
}

QString FolderFileName(const QString& sourceFileName, const QString& itemText) {
  return itemText + u'_' + sourceFileName;
}

QString FolderPathFileName(const QString& sourceFileName, const QString& notesName) {
  static const QString kUnfit = QStringLiteral("*/?<>\"|:");
  QStringList levels = notesName.split(u'\\', Qt::SkipEmptyParts);
  for (QString& level : levels) {
    for (QChar& c : level) {
      if (kUnfit.contains(c) || c.unicode() < 32) c = u'_';
    }
    level = level.trimmed();
  }
  levels.removeAll(QString());
  return levels.join(u'-') + u'_' + sourceFileName;
}

QString PartFileName(const QString& sourceFileName, int part) {
  return RangeFileName(sourceFileName, QStringLiteral("part%1").arg(part));
}

bool TargetFolderRenamed(const QString& requested, const QString& used) {
  const QString asked = WithoutTrailingSlashes(requested.trimmed());
  const QString made = WithoutTrailingSlashes(used);
  if (asked.isEmpty()) return false;
  // Without a slash lastIndexOf gives -1, so the whole name is compared. Out:2020 made as Out2020
  // is a rename; /data/out/ made as /data/out is not.
  return asked.mid(asked.lastIndexOf(u'/') + 1) != made.mid(made.lastIndexOf(u'/') + 1);
}
