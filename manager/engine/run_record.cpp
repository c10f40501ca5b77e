/*
 * Saves the state of a split run as JSON in the target folder and reads it back. RunRequestKey
 * reduces a request to the values that tell one run from another, and the record carries that key
 * along with the files made and their status rows. WriteRunRecord and ReadRunRecord must agree on
 * key names and types, and the reader turns down a record whose version, request or file entries
 * do not fit.
 */
#include "manager/engine/run_record.h"

#include "manager/engine/output_file.h"
#include "manager/engine/range_text.h"
#include "manager/engine/target_names.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// ReadRunRecord accepts this number alone, so raising it makes every record written before
// unreadable.
constexpr int kRecordVersion = 1;

QJsonObject RowJson(const StatusRowValues& row) {
  return QJsonObject{{QStringLiteral("folder"), row.folderName},
                     {QStringLiteral("itemCount"), row.itemCount},
                     {QStringLiteral("processed"), row.processed},
                     {QStringLiteral("filtered"), row.filtered},
                     {QStringLiteral("failed"), row.failed}};
}

// The reverse of RowJson, with the same keys. A missing or mistyped value becomes 0 or an empty
// text and does not cause the record to be refused.
StatusRowValues RowOf(const QJsonObject& json) {
  StatusRowValues row;
  row.folderName = json.value(QStringLiteral("folder")).toString();
  row.itemCount = json.value(QStringLiteral("itemCount")).toInt();
  row.processed = json.value(QStringLiteral("processed")).toInt();
  row.filtered = json.value(QStringLiteral("filtered")).toInt();
  row.failed = json.value(QStringLiteral("failed")).toInt();
  return row;
}

}  // namespace

QString RunRecordPath(const QString& targetFolder) {
  return TargetFolderPath(targetFolder) + u'/' + QLatin1String(kRunRecordName);
}

// Two requests give equal keys when source path, size and modification time, operation, ranges,
// checked folders and the other values below agree. Settings the chosen operation does not use
// must not make keys differ, so ranges are taken just for splits by date or year, and the size
// limit is 0 unless the operation makes size parts.
QJsonObject RunRequestKey(const SplitRequest& request) {
  const ST_SPLIT_OPTIONS& options = request.options;
  const QFileInfo source(options.sourcePath);
  QJsonArray ranges;
  if (options.operation == SplitOperation::ByDate) {
    for (const ST_SPLIT_DATE_RANGE& range : options.dateRanges) ranges.append(RangeText(range));
  } else if (options.operation == SplitOperation::ByYear) {
    for (const ST_SPLIT_YEAR_RANGE& range : options.yearRanges) ranges.append(RangeText(range));
  }
  QJsonArray folders;
  // The folders keep the snapshot's order, so the same folders checked in another order give a
  // different key.
  for (const FolderSnapshotItem& item : request.folders.items) {
    if (item.checked) folders.append(item.displayPath);
  }
  return QJsonObject{
      {QStringLiteral("source"), source.absoluteFilePath()},
      {QStringLiteral("sourceBytes"), static_cast<qint64>(source.size())},
      {QStringLiteral("sourceModified"), source.lastModified().toUTC().toString(Qt::ISODateWithMs)},
      {QStringLiteral("operation"), OperationRule(options.operation).Name()},
      {QStringLiteral("sizeLimit"),
       static_cast<qint64>(OperationRule(options.operation).SizeParts() ? options.sizeLimit : 0)},
      {QStringLiteral("ranges"), ranges},
      {QStringLiteral("filePerRange"), options.filePerRange},
      {QStringLiteral("folders"), folders},
      {QStringLiteral("sample"), request.samplePath},
  };
}

// Fields are filled in while reading, before the later checks, so after false `record` may hold
// part of the data and must not be used.
bool ReadRunRecord(const QString& path, RunRecord* record) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Text that is not valid JSON gives an empty object, whose version reads as 0 and is refused by
  // the next check.
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  if (root.value(QStringLiteral("version")).toInt() != kRecordVersion) return false;
  record->request = root.value(QStringLiteral("request")).toObject();
  record->filesDone = root.value(QStringLiteral("filesDone")).toInt();
  record->ended = root.value(QStringLiteral("ended")).toBool();
  record->files.clear();
  for (const QJsonValue& value : root.value(QStringLiteral("files")).toArray()) {
    const QJsonObject json = value.toObject();
    RunRecordFile made;
    made.name = json.value(QStringLiteral("name")).toString();
    // The default of -1 tells a missing number from 0, which is a valid one; the check below
    // refuses it.
    made.planned = json.value(QStringLiteral("planned")).toInt(-1);
    made.title = json.value(QStringLiteral("title")).toString();
    made.finished = json.value(QStringLiteral("finished")).toBool();
    for (const QJsonValue& row : json.value(QStringLiteral("rows")).toArray())
      made.rows.push_back(RowOf(row.toObject()));
    // A name that leads out of the folder is no file of this record.
    if (made.name.isEmpty() || made.name.contains(u'/') || made.name.startsWith(u'.') ||
        made.planned < 0)
      return false;
    record->files.push_back(std::move(made));
  }
  // A record without a request could not be matched to any run, so it counts as unreadable.
  return !record->request.isEmpty();
}

// Names are not checked here, but the reader refuses the whole record for one bad entry: a name
// that is empty, starts with a dot or contains a slash, such as "sub/a.nsf", or a negative
// `planned`. Callers must pass bare file names.
bool WriteRunRecord(const QString& path, const RunRecord& record, QString& errorText) {
  QJsonArray files;
  for (const RunRecordFile& made : record.files) {
    QJsonArray rows;
    for (const StatusRowValues& row : made.rows) rows.append(RowJson(row));
    files.append(QJsonObject{{QStringLiteral("name"), made.name},
                             {QStringLiteral("planned"), made.planned},
                             {QStringLiteral("title"), made.title},
                             {QStringLiteral("finished"), made.finished},
                             {QStringLiteral("rows"), rows}});
  }
  const QJsonObject root{{QStringLiteral("version"), kRecordVersion},
                         {QStringLiteral("request"), record.request},
                         {QStringLiteral("filesDone"), record.filesDone},
                         {QStringLiteral("ended"), record.ended},
                         {QStringLiteral("files"), files}};
  return WriteOutputFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), errorText);
}
