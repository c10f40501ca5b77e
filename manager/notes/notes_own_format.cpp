/*
 * Turns what the file reader reports about a file in Notes' own format into the text a user sees.
 * One function refuses such a file even when its header reads well; the others word the reader's
 * refusals, also for a caller that went on to read the notes.
 */
#include "manager/notes/notes_own_format.h"

#include "manager/notes/messages.h"

#include <QFile>

bool RefuseNotesOwnFormat(const QString& path, QString& errorText) {
  const std::string local = QFile::encodeName(path).toStdString();
  if (!vq::ods::IsOdsFile(local)) return false;
  vq::ods::OdsFile file;
  const vq::ods::OdsRefusal refusal = vq::ods::ReadOdsFile(local, &file);
  if (refusal == vq::ods::ODS_READ_OK) {
    errorText = QString(kMsgNotesOwnFormat)
                    .arg(path, QString::number(file.header.odsVersion),
                         QString::fromStdString(file.header.title).trimmed());
  } else {
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a place to
    // fill.
    errorText = Translated(kMsgNotesOwnFormatUnread).arg(path, OdsRefusalText(refusal, file));
  }
  return true;
}

QString OdsRefusalText(vq::ods::OdsRefusal refusal, const vq::ods::OdsFile& file) {
  switch (refusal) {
    case vq::ods::ODS_READ_OK: return QString();
    case vq::ods::ODS_CANNOT_OPEN: return Translated(kMsgOdsCannotOpen);
    case vq::ods::ODS_NOT_NOTES_FORMAT: return Translated(kMsgOdsNotNotesFormat);
    case vq::ods::ODS_HEADER_CUT: return Translated(kMsgOdsHeaderCut);
    case vq::ods::ODS_VERSION_UNKNOWN:
      return Translated(kMsgOdsVersionUnknown).arg(file.header.odsVersion);
    case vq::ods::ODS_ENCRYPTED: return Translated(kMsgOdsEncrypted);
    case vq::ods::ODS_FILE_CUT: return Translated(kMsgOdsFileCut);
    case vq::ods::ODS_STRUCTURE_UNREAD: return Translated(kMsgOdsStructureUnread);
  }
  // Each case above returns, so only a value outside them gets here.
  return Translated(kMsgOdsNotNotesFormat);
}

QString OdsNotesUnreadText(const QString& path, vq::ods::OdsRefusal refusal,
                           const vq::ods::OdsFile& file, const std::string& reason) {
  // ODS_READ_OK can arrive here when the file opened but its notes could not be read; only
  // `reason` explains that.
  if (refusal != vq::ods::ODS_READ_OK && refusal != vq::ods::ODS_STRUCTURE_UNREAD)
    return Translated(kMsgNotesOwnFormatUnread).arg(path, OdsRefusalText(refusal, file));
  return Translated(kMsgOdsNotesUnread).arg(path, QString::fromStdString(reason));
}
