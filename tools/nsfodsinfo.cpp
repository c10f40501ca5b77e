/*
 * Reports on a database in Notes' own file format by reading the file itself, without a session.
 * ReadOdsInfo gathers header values and a summary of the notes into one JSON object, and
 * OdsInfoToText renders that same object, so JSON and text show the same facts. The keys tie the
 * two together: one renamed on only one side would silently read as empty or 0. Notes that cannot
 * be read do not fail the report; NotesToJson then returns the reason in place of the counts.
 */
#include "tools/nsfodsinfo.h"

#include "manager/notes/messages.h"
#include "manager/notes/notes_own_format.h"
#include "platform/odsfile/ods_file.h"
#include "platform/odsfile/ods_views.h"
#include "tools/nsfodslist.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

#include <map>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Encodes the path the way the platform's file functions expect it, which need not be the UTF-8
// that toStdString gives.
std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// What the indexes lead to: documents, design notes by class, views and folders; the
// reason instead when the notes cannot be read.
QJsonValue NotesToJson(const QString& path) {
  vq::ods::OdsNotes notes;
  QString error;
  // One read of all notes feeds every figure below. `notNotesFormat` is not asked for, since any
  // failure here is reported by its text alone.
  if (!ReadOdsNoteList(path, vq::ods::OdsNoteSet::kAll, &notes, &error))
    return QJsonObject{{QStringLiteral("unread"), error}};
  qint64 documents = 0, designNotes = 0, stubs = 0;
  std::map<uint16_t, qint64> byClass;
  std::vector<vq::ods::OdsNote> design;
  for (vq::ods::OdsNote& note : notes.notes) {
    // Tested before the class, so a deletion stub counts as a stub whatever class it carries. Each
    // note lands in exactly one of the three counts.
    if (note.stub) {
      ++stubs;
    } else if (note.IsDocument()) {
      ++documents;
    } else {
      ++designNotes;
      // The mask drops the other bits, so notes that differ only in those share one count. The map
      // keeps the classes in numeric order, which fixes their order in the report.
      ++byClass[note.noteClass & vq::ods::kOdsNoteClassMask];
      // Comes last because the note is moved away; its class has been read by then.
      design.push_back(std::move(note));
    }
  }
  QJsonArray classes, views, folders;
  for (const auto& [noteClass, count] : byClass)
    classes.append(QJsonObject{{QStringLiteral("class"), Q(vq::ods::OdsNoteClassName(noteClass))},
                               {QStringLiteral("notes"), count}});
  // Works only on the design notes set aside above; each view found goes by its `folder` flag into
  // one list or the other.
  for (const vq::ods::OdsView& view : vq::ods::OdsViewsOf(design))
    (view.folder ? folders : views).append(Q(view.name));
  return QJsonObject{{QStringLiteral("documents"), documents},
                     {QStringLiteral("designNotes"), designNotes},
                     {QStringLiteral("deletionStubs"), stubs},
                     {QStringLiteral("classes"), classes},
                     {QStringLiteral("otherObjects"), static_cast<qint64>(notes.objects)},
                     {QStringLiteral("views"), views},
                     {QStringLiteral("folders"), folders}};
}

// The names of a JSON array of texts, printable, joined by ", ".
QString Names(const QJsonValue& array) {
  QStringList names;
  for (const QJsonValue& name : array.toArray()) names << OdsPrintable(name.toString().toStdString());
  return names.join(QStringLiteral(", "));
}

}  // namespace

bool IsOdsInfoFile(const QString& path) { return vq::ods::IsOdsFile(Local(path)); }

// `*info` is written only once the file has been read. `error` must not be null, as it is set
// without a test.
bool ReadOdsInfo(const QString& path, QJsonObject* info, QString* error) {
  vq::ods::OdsFile file;
  const vq::ods::OdsRefusal refusal = vq::ods::ReadOdsFile(Local(path), &file);
  if (refusal != vq::ods::ODS_READ_OK) {
    *error = Translated(kMsgNotesOwnFormatUnread).arg(path, OdsRefusalText(refusal, file));
    return false;
  }
  // Document IDs are counted in steps of 4 from the first to the next one: first 100 and next 140
  // give 40 / 4 = 10. A next ID below the first gives 0 instead of a negative or wrapped
  // difference. The last modification is the later of the data and non-data times.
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
      {QStringLiteral("noteIndex"), NotesToJson(path)},
  };
  return true;
}

// Expects the object that ReadOdsInfo builds. An empty value still gets its line, with nothing
// after the label.
QString OdsInfoToText(const QJsonObject& info) {
  QString text;
  // Translates the label here, while the call marks it with QT_TRANSLATE_NOOP so that the
  // translation tools can find the text.
  const auto line = [&](const char* label, const QString& value) {
    text += QCoreApplication::translate("quendra-nsf", label) + QStringLiteral(": ") + value +
            QLatin1Char('\n');
  };
  line(QT_TRANSLATE_NOOP("quendra-nsf", "File"), info.value(QStringLiteral("file")).toString());
  text += Translated(kMsgOdsFormatLine).arg(info.value(QStringLiteral("ods")).toInteger()) +
          QLatin1Char('\n');
  text += Translated(kMsgOdsOwnFormatLine) + QLatin1Char('\n');
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Title"),
       OdsPrintable(info.value(QStringLiteral("title")).toString().toStdString()));
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Categories"),
       info.value(QStringLiteral("categories")).toString());
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Class"), info.value(QStringLiteral("class")).toString());
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Design template"),
       info.value(QStringLiteral("designTemplate")).toString());
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Replica ID"),
       info.value(QStringLiteral("replicaId")).toString());
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Created"),
       info.value(QStringLiteral("created")).toString());
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Last modified"),
       info.value(QStringLiteral("lastModified")).toString());
  // toInteger keeps 64 bits; with toInt a size beyond the int range would come out as 0.
  line(QT_TRANSLATE_NOOP("quendra-nsf", "File size"),
       QString::number(info.value(QStringLiteral("fileSize")).toInteger()) +
           QCoreApplication::translate("quendra-nsf", " bytes"));
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Header size"),
       QString::number(info.value(QStringLiteral("headerSize")).toInteger()) +
           QCoreApplication::translate("quendra-nsf", " bytes"));
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Document IDs given out"),
       QString::number(info.value(QStringLiteral("documentIdsGivenOut")).toInteger()));
  const QJsonObject index = info.value(QStringLiteral("noteIndex")).toObject();
  // The reason takes the place of the document count, and the text ends here because the object
  // then holds no other note figures.
  if (index.contains(QStringLiteral("unread"))) {
    line(QT_TRANSLATE_NOOP("quendra-nsf", "Documents"),
         index.value(QStringLiteral("unread")).toString());
    return text;
  }
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Documents"),
       QString::number(index.value(QStringLiteral("documents")).toInteger()));
  // Puts the count of each class behind the total: 3 notes of class A and 12 of class B read "15
  // (A 3, B 12)". Without design notes the line reads "0 ()".
  QStringList classes;
  for (const QJsonValue& c : index.value(QStringLiteral("classes")).toArray())
    classes << c.toObject().value(QStringLiteral("class")).toString() + u' ' +
                   QString::number(c.toObject().value(QStringLiteral("notes")).toInteger());
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Design notes"),
       QString::number(index.value(QStringLiteral("designNotes")).toInteger()) +
           QStringLiteral(" (") + classes.join(QStringLiteral(", ")) + u')');
  // Names makes each name printable before joining, and a database without views gets an empty
  // list after the label.
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Views"), Names(index.value(QStringLiteral("views"))));
  line(QT_TRANSLATE_NOOP("quendra-nsf", "Folders"), Names(index.value(QStringLiteral("folders"))));
  return text;
}
