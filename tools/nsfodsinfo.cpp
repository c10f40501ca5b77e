/*
 * Reports on a file in Notes' own format in two stages: ReadOdsInfo turns the parsed header into a
 * JSON object, and OdsInfoToText makes its lines from that object alone, without going back to the
 * file. The JSON keys are therefore the contract between the two, and a key renamed in one must be
 * renamed in the other. The note index is read separately from the header, and its failure costs
 * only that part of the report.
 */
#include "tools/nsfodsinfo.h"

#include "manager/notes/messages.h"
#include "manager/notes/notes_own_format.h"
#include "platform/odsfile/ods_file.h"
#include "platform/odsfile/ods_note_index.h"

#include <QJsonArray>

#include <QFile>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The ods functions take a std::string path, so the name is converted with Qt's file name encoding
// for the platform.
std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The design notes the note index leads to, by class; null when the index cannot be read.
QJsonValue NoteIndexToJson(const QString& path, const vq::ods::OdsFile& file) {
  vq::ods::OdsNoteIndex index;
  // Null rather than an error: ReadOdsInfo still returns true with all the header fields, and
  // OdsInfoToText tests for this case.
  if (!vq::ods::ReadOdsNoteIndex(Local(path), file.header, file.fileSize, &index))
    return QJsonValue::Null;
  QJsonArray classes;
  for (const auto& [noteClass, count] : index.notesByClass)
    classes.append(QJsonObject{{QStringLiteral("class"), Q(vq::ods::OdsNoteClassName(noteClass))},
                               {QStringLiteral("notes"), static_cast<qint64>(count)}});
  return QJsonObject{{QStringLiteral("designNotes"), static_cast<qint64>(index.notes)},
                     {QStringLiteral("classes"), classes},
                     {QStringLiteral("otherObjects"), static_cast<qint64>(index.objects)},
                     {QStringLiteral("unresolved"), static_cast<qint64>(index.unresolved)}};
}

}  // namespace

bool IsOdsInfoFile(const QString& path) { return vq::ods::IsOdsFile(Local(path)); }

// Both pointers must be valid, as neither is checked. A refusal writes only `error` and leaves
// `info` untouched.
bool ReadOdsInfo(const QString& path, QJsonObject* info, QString* error) {
  vq::ods::OdsFile file;
  const vq::ods::OdsRefusal refusal = vq::ods::ReadOdsFile(Local(path), &file);
  // Both texts go into one arg call, so a path that itself contains "%2" is not mistaken for the
  // place of the second text.
  if (refusal != vq::ods::ODS_READ_OK) {
    *error = QString(kMsgNotesOwnFormatUnread).arg(path, OdsRefusalText(refusal, file));
    return false;
  }
  // The ids given out are counted in steps of 4 from the first id: with a first id of 100 and a
  // next id of 140 the result is 40 / 4 = 10. A next id below the first gives 0 instead of a
  // meaningless difference. The last modification is chosen from two stamps, one for data and one
  // for the rest.
  const vq::ods::OdsHeader& h = file.header;
  *info = QJsonObject{
      {QStringLiteral("file"), path},
      {QStringLiteral("format"), QStringLiteral("notes-ods")},
      {QStringLiteral("ods"), static_cast<qint64>(h.odsVersion)},
      {QStringLiteral("headerSize"), static_cast<qint64>(h.headerSize)},
      {QStringLiteral("fileSize"), static_cast<qint64>(file.fileSize)},
      {QStringLiteral("title"), Q(h.title)},
      {QStringLiteral("categories"), Q(h.categories)},
      {QStringLiteral("class"), Q(h.databaseClassName)},
      {QStringLiteral("designTemplate"), Q(h.designTemplate)},
      {QStringLiteral("replicaId"), Q(vq::ods::TimedateToReplicaId(h.replicaId))},
      {QStringLiteral("created"), Q(vq::ods::TimedateToIso(h.created))},
      {QStringLiteral("lastModified"),
       Q(vq::ods::TimedateToIso(vq::ods::LaterTimedate(h.dataModified, h.nonDataModified)))},
      {QStringLiteral("documentIdsGivenOut"),
       static_cast<qint64>(
           h.nextDataRrvId >= h.firstDataRrvId ? (h.nextDataRrvId - h.firstDataRrvId) / 4 : 0)},
      {QStringLiteral("noteIndex"), NoteIndexToJson(path, file)},
  };
  return true;
}

// A key missing from `info` does not fail: it reads as empty text or as 0, so the line is still
// printed.
QString OdsInfoToText(const QJsonObject& info) {
  QString text;
  const auto line = [&](const char* label, const QString& value) {
    text += QLatin1String(label) + QStringLiteral(": ") + value + QLatin1Char('\n');
  };
  line("File", info.value(QStringLiteral("file")).toString());
  text += QString(kMsgOdsFormatLine).arg(info.value(QStringLiteral("ods")).toInteger()) +
          QLatin1Char('\n');
  text += QString(kMsgOdsOwnFormatLine) + QLatin1Char('\n');
  line("Title", info.value(QStringLiteral("title")).toString());
  line("Categories", info.value(QStringLiteral("categories")).toString());
  line("Class", info.value(QStringLiteral("class")).toString());
  line("Design template", info.value(QStringLiteral("designTemplate")).toString());
  line("Replica ID", info.value(QStringLiteral("replicaId")).toString());
  line("Created", info.value(QStringLiteral("created")).toString());
  line("Last modified", info.value(QStringLiteral("lastModified")).toString());
  line("File size", QString::number(info.value(QStringLiteral("fileSize")).toInteger()) +
                        QStringLiteral(" bytes"));
  line("Header size", QString::number(info.value(QStringLiteral("headerSize")).toInteger()) +
                          QStringLiteral(" bytes"));
  line("Document IDs given out",
       QString::number(info.value(QStringLiteral("documentIdsGivenOut")).toInteger()));
  const QJsonValue index = info.value(QStringLiteral("noteIndex"));
  // Holds null when the index could not be read. The report then says so and ends here, rather
  // than showing a count of 0.
  if (!index.isObject()) {
    line("Design notes", QStringLiteral("the note index cannot be read"));
    return text;
  }
  // Each class becomes its name and count, so 12 notes split into A with 3 and B with 9 print as
  // "12 (A 3, B 9)". The other objects and unresolved entries appear in the JSON only.
  QStringList classes;
  for (const QJsonValue& c : index.toObject().value(QStringLiteral("classes")).toArray())
    classes << c.toObject().value(QStringLiteral("class")).toString() + u' ' +
                   QString::number(c.toObject().value(QStringLiteral("notes")).toInteger());
  line("Design notes",
       QString::number(index.toObject().value(QStringLiteral("designNotes")).toInteger()) +
           QStringLiteral(" (") + classes.join(QStringLiteral(", ")) + u')');
  return text;
}
