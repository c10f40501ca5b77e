// quendra-split --plan's text as a test reads it back: the table's rows cut at the heading's
// columns (File, Title, Documents, MB, Folders), the line of documents in no file, the
// warnings and the totals line. `parsed` is false when the text is not laid out so.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct PlanRowSeen {
  QString path;
  QString title;
  qint64 documents = -1;
  QString megabytes;  // "-" for a file not made
  QString folders;    // the last column: the folders, or why the file is not made
};

struct PlanTextSeen {
  bool parsed = false;
  QList<PlanRowSeen> rows;
  qint64 notInAnyFile = -1;
  QStringList warnings;
  QString totals;

  // The row of `path`, or null.
  const PlanRowSeen* Row(const QString& path) const {
    for (const PlanRowSeen& row : rows) {
      if (row.path == path) return &row;
    }
    return nullptr;
  }
};

inline PlanTextSeen ReadPlanText(const QString& out) {
  PlanTextSeen seen;
  QStringList lines = out.split(u'\n');
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.size() < 3) return seen;
  const QString& heading = lines.first();
  const QList<qsizetype> at{0, heading.indexOf(QStringLiteral("  Title")) + 2,
                            heading.indexOf(QStringLiteral("  Documents")) + 2,
                            heading.indexOf(QStringLiteral("  MB")) + 2,
                            heading.indexOf(QStringLiteral("  Folders")) + 2};
  if (!heading.startsWith(QStringLiteral("File  ")) || at.contains(1)) return seen;
  static const QRegularExpression notInAnyFile(QStringLiteral("^Documents in no file: (\\d+)$"));
  qsizetype line = 1;
  for (; line < lines.size(); ++line) {
    const QRegularExpressionMatch match = notInAnyFile.match(lines[line]);
    if (match.hasMatch()) {
      seen.notInAnyFile = match.captured(1).toLongLong();
      break;
    }
    const QString& text = lines[line];
    const auto cell = [&](int column) {
      const qsizetype end = column + 1 < at.size() ? at[column + 1] : text.size();
      return text.mid(at[column], end - at[column]).trimmed();
    };
    bool number = false;
    PlanRowSeen row{cell(0), cell(1), cell(2).toLongLong(&number), cell(3), cell(4)};
    if (!number) return seen;
    seen.rows.append(row);
  }
  if (line >= lines.size() - 1) return seen;
  for (++line; line < lines.size() - 1; ++line) {
    if (!lines[line].startsWith(QStringLiteral("Warning: "))) return seen;
    seen.warnings.append(lines[line]);
  }
  seen.totals = lines.last();
  seen.parsed = true;
  return seen;
}
