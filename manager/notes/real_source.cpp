#include "manager/notes/real_source.h"

#include "manager/notes/notes_own_format.h"
#include "platform/odsfile/ods_database.h"

#include <QFile>

#include <cstdio>

LNDatetime RealDatetime(const vq::ods::OdsTimedate& value) {
  LNDatetime result;
  const std::string iso = vq::ods::TimedateToIso(value);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  if (iso.empty() || std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &year, &month, &day, &hour,
                                 &minute, &second, &hundredths) != 7)
    return result;
  result.SetDate(month, day, year);
  result.SetTime(hour, minute, second, hundredths);
  result.SetTimeZone(0);
  return result;
}

bool ReadRealSource(const QString& path, RealSource* source, QString* error) {
  *source = RealSource();
  vq::ods::OdsDatabase db;
  vq::ods::OdsNotes notes;
  std::string reason;
  const vq::ods::OdsRefusal refusal =
      vq::ods::OpenOdsDatabase(QFile::encodeName(path).toStdString(), &db, &reason);
  if (refusal != vq::ods::ODS_READ_OK ||
      !vq::ods::ReadOdsNotes(db, vq::ods::OdsNoteSet::kAll, &notes, &reason)) {
    *error = OdsNotesUnreadText(path, refusal, db.file, reason);
    return false;
  }
  source->title = QString::fromStdString(db.file.header.title);
  std::vector<vq::ods::OdsNote> design;
  for (vq::ods::OdsNote& note : notes.notes) {
    if (note.stub) continue;
    if (!note.IsDocument()) {
      design.push_back(std::move(note));
      continue;
    }
    LNNoteSummary summary;
    summary.id = static_cast<NOTEID>(note.noteId);
    summary.created = RealDatetime(vq::ods::OdsDocumentDate(note));
    summary.storedBytes = static_cast<std::int64_t>(note.size) + note.nonSummarySize;
    source->documents.push_back(summary);
  }
  source->views = vq::ods::OdsViewsOf(design);
  return true;
}
