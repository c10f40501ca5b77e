#include "tools/nsfodsinfo.h"

#include "manager/notes/messages.h"
#include "manager/notes/notes_own_format.h"
#include "platform/odsfile/ods_file.h"

#include <QFile>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

bool IsOdsInfoFile(const QString& path) { return vq::ods::IsOdsFile(Local(path)); }

bool ReadOdsInfo(const QString& path, QJsonObject* info, QString* error) {
  vq::ods::OdsFile file;
  const vq::ods::OdsRefusal refusal = vq::ods::ReadOdsFile(Local(path), &file);
  if (refusal != vq::ods::ODS_READ_OK) {
    *error = QString(kMsgNotesOwnFormatUnread).arg(path, OdsRefusalText(refusal, file));
    return false;
  }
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
  };
  return true;
}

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
  return text;
}
