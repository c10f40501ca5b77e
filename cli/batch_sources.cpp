#include "cli/batch_sources.h"

#include "manager/notes/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

bool IsUtf8Name(const QByteArray& bytes) {
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QString KeyOf(const QString& name) {
  return name.endsWith(QLatin1String(".nsf"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

BatchSource SourceAt(const QString& path, const QString& name) {
  BatchSource source;
  source.path = path;
  source.name = name;
  source.key = KeyOf(name);
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    source.problem =
        QString(kMsgBatchUnreadableEntry).arg(path, QString::fromLocal8Bit(std::strerror(errno)));
  } else if (!S_ISREG(info.st_mode)) {
    source.problem = QString(kMsgBatchUnreadableEntry).arg(path, kMsgBatchNotAFile);
  } else {
    source.bytes = info.st_size;
  }
  return source;
}

// Walks `folder` (raw names, so that one in another encoding is seen, not
// replaced); a folder that cannot be opened becomes a source with its reason,
// so the summary names it. Links to folders are not followed: no loops.
void Walk(const QByteArray& folder, const QString& prefix, bool recursive,
          QList<BatchSource>& found) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
  if (!dir) {
    BatchSource entry;
    entry.path = QFile::decodeName(folder);
    entry.name = prefix.isEmpty() ? QStringLiteral(".") : prefix.chopped(1);
    entry.key = entry.name;
    entry.problem = QString(kMsgBatchUnreadableEntry)
                        .arg(entry.path, QString::fromLocal8Bit(std::strerror(errno)));
    found.append(entry);
    return;
  }
  while (const dirent* item = ::readdir(dir.get())) {
    const QByteArray raw(item->d_name);
    if (raw == "." || raw == "..") continue;
    const QByteArray full = folder + '/' + raw;
    const QString name = prefix + QFile::decodeName(raw);
    struct stat link {};
    if (::lstat(full.constData(), &link) != 0) continue;  // gone since the listing
    if (S_ISDIR(link.st_mode)) {
      if (recursive && raw != kBatchStateFolder) Walk(full, name + u'/', true, found);
      continue;
    }
    if (!name.endsWith(QLatin1String(".nsf"), Qt::CaseInsensitive)) continue;
    BatchSource source = SourceAt(QFile::decodeName(full), name);
    if (!IsUtf8Name(raw)) source.problem = QString(kMsgNameNotUtf8).arg(source.path);
    found.append(source);
  }
}

bool ReadList(const QString& listPath, QList<BatchSource>& found, QString& error) {
  QFile file(listPath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    error = QString(kMsgBatchCannotReadList).arg(listPath, file.errorString());
    return false;
  }
  const QDir base = QFileInfo(listPath).absoluteDir();
  const QString basePath = base.absolutePath() + u'/';
  while (!file.atEnd()) {
    const QByteArray raw = file.readLine().trimmed();
    if (raw.isEmpty() || raw.startsWith('#')) continue;
    const QString path = QDir::cleanPath(base.absoluteFilePath(QFile::decodeName(raw)));
    // Below the list's folder a source is named from there; elsewhere by its whole path,
    // so that no name can climb out of the target root.
    const QString name = path.startsWith(basePath) ? path.mid(basePath.size()) : path.mid(1);
    BatchSource source = SourceAt(path, name);
    if (!IsUtf8Name(raw)) source.problem = QString(kMsgNameNotUtf8).arg(path);
    found.append(source);
  }
  return true;
}

// The target root as it will be once made: its nearest existing folder resolved.
QString ResolvedPath(const QString& path) {
  QString existing = path;
  QString tail;
  while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
    tail = u'/' + QFileInfo(existing).fileName() + tail;
    existing = QFileInfo(existing).path();
  }
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + tail);
}

bool IsAtOrBelow(const QString& path, const QString& folder) {
  return path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + u'/');
}

// Two sources may not share a target folder, nor may one's lie inside another's:
// setting one aside would take the other's files with it.
void MarkClashes(QList<BatchSource>& sources) {
  QMap<QString, qsizetype> byKey;
  for (qsizetype i = 0; i < sources.size(); ++i) {
    BatchSource& source = sources[i];
    if (source.key.section(u'/', 0, 0) == QLatin1String(kBatchStateFolder)) {
      source.problem = QString(kMsgBatchReservedName).arg(source.path);
      continue;
    }
    byKey.insert(source.key, i);
  }
  auto clash = [&](qsizetype a, qsizetype b) {
    if (sources[a].problem.isEmpty())
      sources[a].problem = QString(kMsgBatchSameTarget).arg(sources[a].path, sources[b].path);
    if (sources[b].problem.isEmpty())
      sources[b].problem = QString(kMsgBatchSameTarget).arg(sources[b].path, sources[a].path);
  };
  QHash<QString, qsizetype> seen;
  for (qsizetype i = 0; i < sources.size(); ++i) {
    const QString key = sources[i].key;
    if (key.section(u'/', 0, 0) == QLatin1String(kBatchStateFolder)) continue;
    if (seen.contains(key)) clash(seen.value(key), i);
    seen.insert(key, i);
    // A key that is a folder above another key: the map is sorted, so those below follow it.
    for (auto it = byKey.lowerBound(key + u'/');
         it != byKey.end() && it.key().startsWith(key + u'/'); ++it)
      clash(i, it.value());
  }
}

}  // namespace

bool CollectBatchSources(const BatchArgs& args, QList<BatchSource>& sources, QString& error) {
  const QFileInfo info(args.sources);
  QList<BatchSource> found;
  if (info.isDir()) {
    const QString folder = ResolvedPath(args.sources);
    const QString root = ResolvedPath(args.targetRoot);
    if (IsAtOrBelow(root, folder)) {
      error = QString(kMsgBatchTargetInSources).arg(args.targetRoot, args.sources);
      return false;
    }
    Walk(QFile::encodeName(args.sources), QString(), args.recursive, found);
  } else if (!ReadList(args.sources, found, error)) {
    return false;
  }
  if (found.isEmpty()) {
    error = QString(kMsgBatchNoSources).arg(args.sources);
    return false;
  }
  std::sort(found.begin(), found.end(),
            [](const BatchSource& a, const BatchSource& b) { return a.name < b.name; });
  MarkClashes(found);
  sources = found;
  return true;
}

int ShardOfName(const QString& name, int count) {
  // FNV-1a over the UTF-8 bytes: the same on every machine and in every run.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name.toUtf8()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return static_cast<int>(hash % static_cast<std::uint64_t>(count)) + 1;
}

QList<BatchSource> SourcesOfShard(const QList<BatchSource>& sources, const BatchShard& shard) {
  QList<BatchSource> mine;
  for (const BatchSource& source : sources)
    if (ShardOfName(source.name, shard.count) == shard.index) mine.append(source);
  return mine;
}
