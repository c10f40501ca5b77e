/*
 * Holds a hive as a list of lines and finds keys and values by scanning that list on each call,
 * with no index to keep in step. findKey gives the range of lines that belong to a key, findValue
 * searches within it, and reading and setting a value build on these two. A range holds line
 * numbers, so it is valid only until lines are added; setValue therefore adds the key first and
 * looks up the range afterwards.
 */
#include "platform/os/registryhive.h"

namespace vq::os {
namespace {

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A zero character is refused as well, since it would cut the text short for a reader of
// zero-terminated strings.
bool holdsLineBreak(const QString& text) {
  return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0));
}

// The key named by a "[...]" line, or nothing for any other line.
std::optional<QString> keyOfLine(const QString& line) {
  const QString trimmed = line.trimmed();
  if (trimmed.size() < 2 || !trimmed.startsWith(u'[') || !trimmed.endsWith(u']')) return {};
  return RegistryHive::normalizedKeyPath(trimmed.mid(1, trimmed.size() - 2));
}

bool isComment(const QString& line) {
  const QString trimmed = line.trimmed();
  return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// Name and data of a "name=value" line.
std::optional<std::pair<QString, QString>> valueOfLine(const QString& line) {
  // Tested before the "=", or ";a=1" would count as a value named ";a".
  if (isComment(line)) return {};
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return {};
  // The name is trimmed but the data is not: "a = b=c" gives the name "a" and the data " b=c".
  return std::pair{line.left(equals).trimmed(), line.mid(equals + 1)};
}

}  // namespace

RegistryHive RegistryHive::fromText(const QByteArray& utf8) {
  QByteArray text = utf8;
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  RegistryHive hive;
  hive.lines_ = QString::fromUtf8(text).split(u'\n');
  // Text ending in a line feed splits into one extra empty entry; kept, it would make toText add a
  // blank line at each load and save.
  if (!hive.lines_.isEmpty() && hive.lines_.last().isEmpty()) hive.lines_.removeLast();
  for (QString& line : hive.lines_) {
    // Files with CR LF line ends are accepted, but toText writes them back with LF alone.
    if (line.endsWith(u'\r')) line.chop(1);
  }
  return hive;
}

QByteArray RegistryHive::toText() const {
  QByteArray text;
  for (const QString& line : lines_) {
    text += line.toUtf8();
    text += '\n';
  }
  return text;
}

QString RegistryHive::normalizedKeyPath(const QString& keyPath) {
  QString path = keyPath;
  while (path.endsWith(u'\\')) path.chop(1);
  return path;
}

bool RegistryHive::isValidKeyPath(const QString& keyPath) {
  return !normalizedKeyPath(keyPath).isEmpty() && !holdsLineBreak(keyPath);
}

bool RegistryHive::isValidValueName(const QString& name) {
  // The name must read back as the same name of a value line.
  return !holdsLineBreak(name) && !name.contains(u'=') && name == name.trimmed() &&
         !name.startsWith(u'[') && !name.startsWith(u';') && !name.startsWith(u'#');
}

bool RegistryHive::isValidValueData(const QString& data) { return !holdsLineBreak(data); }

RegistryHive::Range RegistryHive::findKey(const QString& keyPath) const {
  const QString wanted = normalizedKeyPath(keyPath);
  Range range;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const std::optional<QString> key = keyOfLine(lines_[i]);
    if (!key) continue;
    // Once the key is found, the next key line of whatever name closes the range. If a key appears
    // twice, only its first section is used.
    if (range.header >= 0) {
      range.end = i;
      return range;
    }
    if (sameName(*key, wanted)) range.header = i;
  }
  range.end = lines_.size();
  return range;
}

qsizetype RegistryHive::findValue(const Range& key, const QString& name) const {
  // For a missing key findKey still sets `end` to the line count, so `header` is what must be
  // tested.
  if (key.header < 0) return -1;
  for (qsizetype i = key.header + 1; i < key.end; ++i) {
    const auto entry = valueOfLine(lines_[i]);
    if (entry && sameName(entry->first, name)) return i;
  }
  return -1;
}

bool RegistryHive::hasKey(const QString& keyPath) const { return findKey(keyPath).header >= 0; }

std::optional<QString> RegistryHive::value(const QString& keyPath, const QString& name) const {
  const qsizetype line = findValue(findKey(keyPath), name);
  if (line < 0) return {};
  // No check is needed before the dereference: findValue returns only lines that valueOfLine could
  // split.
  return valueOfLine(lines_[line])->second;
}

void RegistryHive::addKey(const QString& keyPath) {
  if (hasKey(keyPath)) return;
  // Puts one blank line before the new key, unless the hive is empty or already ends in a blank
  // line.
  if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_.append(QString());
  lines_.append(u'[' + normalizedKeyPath(keyPath) + u']');
}

void RegistryHive::setValue(const QString& keyPath, const QString& name, const QString& data) {
  addKey(keyPath);
  const Range key = findKey(keyPath);
  const qsizetype existing = findValue(key, name);
  if (existing >= 0) {
    // Keep the spelling the hive already uses for the name.
    lines_[existing] = valueOfLine(lines_[existing])->first + u'=' + data;
    return;
  }
  // After the key's last non-blank line, so blank lines keep separating the keys.
  qsizetype at = key.end;
  while (at > key.header + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
  lines_.insert(at, name + u'=' + data);
}

}  // namespace vq::os
