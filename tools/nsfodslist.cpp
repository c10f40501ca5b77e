/*
 * Opens a database with the vq::ods readers and turns its notes into JSON objects or tab-separated
 * lines. ReadOdsNoteList comes first: it fills an OdsNotes or explains the failure, and single
 * notes then go to OdsNoteToJson or OdsNoteToLine. The JSON form keeps each summary value typed
 * through Value, while the line form flattens a few chosen texts through OdsPrintable. Nothing is
 * kept between calls, so notes can be formatted in any order.
 */
#include "tools/nsfodslist.h"

#include "manager/notes/notes_own_format.h"
#include "platform/odsfile/ods_views.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

namespace {

using vq::ods::OdsItem;
using vq::ods::OdsNote;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Upper-cases the digits before the prefix is joined on, so the x stays small. Zeros pad to
// `digits` but longer values are not cut: with 4 digits, 0x1a2 gives "0x01A2" and 0x12345 gives
// "0x12345".
QString Hex(uint32_t value, int digits) {
  return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

// ISO text, or the two stored words when the value is no date.
QString Time(const vq::ods::OdsTimedate& t) {
  const std::string iso = vq::ods::TimedateToIso(t);
  return iso.empty() ? QStringLiteral("@") + Q(vq::ods::TimedateToReplicaId(t)) : Q(iso);
}

// Picks the JSON type from the item type. The single-value cases take front(), so a decoded item
// must hold at least one value; a list with one entry still becomes an array.
QJsonValue Value(const OdsItem& item) {
  if (!item.decoded) return QJsonValue::Null;
  QJsonArray list;
  switch (item.type) {
    case vq::ods::ODS_TYPE_TEXT: return Q(item.texts.front());
    case vq::ods::ODS_TYPE_NUMBER: return item.numbers.front();
    case vq::ods::ODS_TYPE_TIME: return Time(item.times.front());
    case vq::ods::ODS_TYPE_TEXT_LIST:
      for (const std::string& t : item.texts) list.append(Q(t));
      return list;
    case vq::ods::ODS_TYPE_NUMBER_LIST:
      for (double n : item.numbers) list.append(n);
      return list;
    case vq::ods::ODS_TYPE_TIME_LIST:
      for (const auto& t : item.times) list.append(Time(t));
      return list;
    case vq::ods::ODS_TYPE_NOTE_REFS:
      for (const std::string& u : item.unids) list.append(Q(u));
      return list;
    case vq::ods::ODS_TYPE_OBJECT:
      return QJsonObject{{QStringLiteral("objectId"), Hex(item.attachment.objectId, 4)},
                         {QStringLiteral("name"), Q(item.attachment.name)},
                         {QStringLiteral("size"), static_cast<qint64>(item.attachment.size)}};
    // A type without a case reads as null, just like an undecoded item; its type and size still
    // appear beside it in OdsNoteToJson.
    default: return QJsonValue::Null;
  }
}

}  // namespace

QString OdsPrintable(const std::string& text) {
  QString out = Q(text);
  // Replaces one character by one, so the text keeps its length.
  for (QChar& c : out)
    if (c.category() == QChar::Other_Control) c = u' ';
  return out;
}

bool ReadOdsNoteList(const QString& path, vq::ods::OdsNoteSet which, vq::ods::OdsNotes* notes,
                     QString* error, bool* notNotesFormat) {
  vq::ods::OdsDatabase db;
  std::string reason;
  const vq::ods::OdsRefusal refusal =
      vq::ods::OpenOdsDatabase(QFile::encodeName(path).toStdString(), &db, &reason);
  // The notes are read only after a successful open. If that second step fails, `refusal` is still
  // ODS_READ_OK and `reason` carries the explanation.
  if (refusal == vq::ods::ODS_READ_OK && vq::ods::ReadOdsNotes(db, which, notes, &reason))
    return true;
  // Written only on failure; after success the caller's value is untouched. A file that could not
  // be opened, or one with fewer header bytes than a signature, counts as not Notes format too.
  if (notNotesFormat)
    *notNotesFormat = refusal == vq::ods::ODS_CANNOT_OPEN ||
                      refusal == vq::ods::ODS_NOT_NOTES_FORMAT ||
                      db.file.headerBytes.size() < vq::ods::kOdsSignatureBytes;
  *error = OdsNotesUnreadText(path, refusal, db.file, reason);
  return false;
}

QJsonObject OdsNoteToJson(const OdsNote& note) {
  QJsonArray items;
  for (const OdsItem& item : note.items) {
    QJsonObject o{{QStringLiteral("name"), Q(item.name)},
                  {QStringLiteral("type"), Hex(item.type, 4)},
                  {QStringLiteral("flags"), Hex(item.flags, 4)},
                  {QStringLiteral("size"), static_cast<qint64>(item.valueSize)},
                  {QStringLiteral("summary"), (item.flags & vq::ods::kOdsItemSummary) != 0}};
    // A non-summary item gets no "value" key at all, which differs from a summary item whose value
    // is null.
    if (item.flags & vq::ods::kOdsItemSummary) o.insert(QStringLiteral("value"), Value(item));
    items.append(o);
  }
  // Flag bits outside the class mask are dropped before the name is looked up. A parentId of 0
  // means no parent and is written as null, not as "0x0000".
  return QJsonObject{
      {QStringLiteral("noteId"), Hex(note.noteId, 4)},
      {QStringLiteral("class"),
       Q(vq::ods::OdsNoteClassName(note.noteClass & vq::ods::kOdsNoteClassMask))},
      {QStringLiteral("unid"), Q(note.unid)},
      {QStringLiteral("sequence"), static_cast<qint64>(note.sequence)},
      {QStringLiteral("created"), Time(note.created)},
      {QStringLiteral("modified"), Time(note.modified)},
      {QStringLiteral("added"), Time(note.added)},
      {QStringLiteral("parentId"), note.parentId ? QJsonValue(Hex(note.parentId, 4)) : QJsonValue()},
      {QStringLiteral("responses"), static_cast<qint64>(note.responses)},
      {QStringLiteral("size"), static_cast<qint64>(note.size)},
      {QStringLiteral("nonSummarySize"), static_cast<qint64>(note.nonSummarySize)},
      {QStringLiteral("stub"), note.stub},
      {QStringLiteral("items"), items},
  };
}

// The nine names must stay in the order of the columns built in OdsNoteToLine, and a translation
// has to keep the tabs.
QString OdsNoteListHeader() {
  return QCoreApplication::translate(
      "quendra-nsf", "NoteID\tClass\tUNID\tModified\tForm\tSubject\tFrom\tDate\tSize\n");
}

QString OdsNoteToLine(const OdsNote& note) {
  std::string subject = note.Text("Subject");
  // Notes without a Subject show their $TITLE in the same column.
  if (subject.empty()) subject = note.Text("$TITLE");
  const QStringList columns = {
      Hex(note.noteId, 4),
      Q(vq::ods::OdsNoteClassName(note.noteClass & vq::ods::kOdsNoteClassMask)),
      Q(note.unid),
      Time(note.modified),
      OdsPrintable(note.Text("Form")),
      OdsPrintable(subject),
      OdsPrintable(note.Text("From")),
      note.IsDocument() ? Time(vq::ods::OdsDocumentDate(note)) : QString(),
      QString::number(note.size + note.nonSummarySize),
  };
  // A tab inside a text would shift the columns.
  QStringList cleaned;
  // Works on a copy of each column because replace() edits in place and `columns` is const.
  for (QString c : columns) cleaned << c.replace(u'\t', u' ');
  return cleaned.join(u'\t') + u'\n';
}
