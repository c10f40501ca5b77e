/*
 * Formats what NsfInspector has read, as JSON for programs and as text for people; it opens
 * nothing and changes none of its input. There is one pair of functions for the database and one
 * for a single document, and each pair takes the same struct, so a new field usually needs adding
 * to both. The JSON form writes its fixed keys even when a value is empty or absent, while the
 * text form may leave such a part out or print a placeholder. Layer strings pass through Q, which
 * reads them as UTF-8.
 */
#include "tools/nsfreport.h"

#include <QJsonArray>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString YesNo(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }

// An empty list gives an empty array, not null, so readers can loop over it without a test.
QJsonArray TextList(const std::vector<std::string>& list) {
  QJsonArray array;
  for (const std::string& text : list) array.append(Q(text));
  return array;
}

// Keeps the type of the value: text stays a string, a number stays a number and a list becomes an
// array.
QJsonValue ItemToJson(const LNItemValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return Q(*text);
  if (const auto* number = std::get_if<double>(&value)) return *number;
  // Only the list type is left at this point. If LNItemValue gained another alternative, std::get
  // would throw std::bad_variant_access here and in ItemToText, so both need a new branch first.
  return TextList(std::get<std::vector<std::string>>(value));
}

QString ItemToText(const LNItemValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return Q(*text);
  // The default precision of 6 digits would turn 1234567 into 1.23457e+06. With 15 digits it
  // prints in full, and 0.1 still prints as 0.1 without binary rounding noise.
  if (const auto* number = std::get_if<double>(&value)) return QString::number(*number, 'g', 15);
  QStringList parts;
  for (const std::string& text : std::get<std::vector<std::string>>(value)) parts << Q(text);
  return parts.join(QStringLiteral(", "));
}

// Prints only the halves that are present, then the zone. 5 March 2024 at 14:05:09 and 7
// hundredths, in zone 5 with daylight saving, starts "2024-03-05 14:05:09.07 zone 5 DST kind ".
QString CreatedToText(const LNDatetime& dt) {
  LNINT year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  // GetDate takes month, day, year in that order, while the text below is written year first.
  dt.GetDate(&month, &day, &year);
  dt.GetTime(&hour, &minute, &second, &hundredths);
  QStringList parts;
  if (dt.HasDate())
    parts << QStringLiteral("%1-%2-%3").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'))
                 .arg(day, 2, 10, QLatin1Char('0'));
  if (dt.HasTime())
    parts << QStringLiteral("%1:%2:%3.%4").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'))
                 .arg(second, 2, 10, QLatin1Char('0')).arg(hundredths, 2, 10, QLatin1Char('0'));
  // Must be tested before the zone is added, because after that the list is never empty.
  if (parts.isEmpty()) parts << QStringLiteral("(no date, no time)");
  parts << QStringLiteral("zone %1%2 kind %3").arg(dt.GetTimeZone()).arg(dt.GetIsDST() ? QStringLiteral(" DST") : QString()).arg(dt.GetKind());
  return parts.join(QLatin1Char(' '));
}

}  // namespace

// Views keep the order they have in `info`, which ReadInfo fills with folders first.
QJsonObject NsfInfoToJson(const NsfDatabaseInfo& info) {
  QJsonArray views;
  for (const NsfViewInfo& view : info.views) {
    const LNViewDesign& d = view.design;
    QJsonObject object{{QStringLiteral("name"), Q(d.name)},
                       {QStringLiteral("folder"), d.folder},
                       {QStringLiteral("calendar"), d.calendar},
                       {QStringLiteral("style"), d.style},
                       {QStringLiteral("designRefresh"), d.designRefresh},
                       {QStringLiteral("columns"), d.columns},
                       {QStringLiteral("entries"), view.entries}};
    object.insert(QStringLiteral("forms"), TextList(d.forms));
    views.append(object);
  }
  QJsonArray acl;
  for (const LNAclEntry& entry : info.acl)
    acl.append(QJsonObject{{QStringLiteral("name"), Q(entry.name)}, {QStringLiteral("level"), entry.level}});
  return QJsonObject{{QStringLiteral("title"), Q(info.title)},
                     {QStringLiteral("documents"), static_cast<qint64>(info.documents)},
                     {QStringLiteral("views"), views},
                     {QStringLiteral("acl"), acl}};
}

QString NsfInfoToText(const NsfDatabaseInfo& info) {
  // Starts at 4, the length of the heading "name", so that the heading fits even when there are no
  // views and no ACL entries. The names are measured after conversion to QString: "é" is two bytes
  // in UTF-8 but one unit here, and leftJustified pads by the same units.
  qsizetype width = 4;
  for (const NsfViewInfo& view : info.views) width = std::max(width, Q(view.design.name).size());
  for (const LNAclEntry& entry : info.acl) width = std::max(width, Q(entry.name).size());
  const int w = static_cast<int>(width);

  QString text;
  text += QStringLiteral("Title:      ") + Q(info.title) + QLatin1Char('\n');
  text += QStringLiteral("Documents:  ") + QString::number(info.documents) + QLatin1Char('\n');
  text += QStringLiteral("Views and folders: ") + QString::number(info.views.size()) + QLatin1Char('\n');
  // The spacing of this heading matches the padding of the rows below, so a width changed in one
  // place must change in the other. For example, "kind" is followed by four spaces: two fill the
  // column to the 6 letters of "folder" and two separate it from the next.
  text += QStringLiteral("  ") + QStringLiteral("name").leftJustified(w) +
          QStringLiteral("  kind    calendar  style  refresh  columns  entries  forms\n");
  for (const NsfViewInfo& view : info.views) {
    const LNViewDesign& d = view.design;
    QStringList forms;
    for (const std::string& form : d.forms) forms << Q(form);
    // Numbers are aligned to the right and words to the left. The forms column comes last and is
    // not padded, so a long list of forms cannot push other columns out of line. Trailing spaces
    // are cut afterwards, as they would remain if the only form name were empty.
    QString line = QStringLiteral("  ") + Q(d.name).leftJustified(w) + QStringLiteral("  ") +
                   (d.folder ? QStringLiteral("folder") : QStringLiteral("view")).leftJustified(6) +
                   QStringLiteral("  ") + YesNo(d.calendar).leftJustified(8) + QStringLiteral("  ") +
                   QString::number(d.style).rightJustified(5) + QStringLiteral("  ") +
                   YesNo(d.designRefresh).leftJustified(7) + QStringLiteral("  ") +
                   QString::number(d.columns).rightJustified(7) + QStringLiteral("  ") +
                   QString::number(view.entries).rightJustified(7) + QStringLiteral("  ") +
                   (forms.isEmpty() ? QStringLiteral("-") : forms.join(QStringLiteral(", ")));
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    text += line + QLatin1Char('\n');
  }
  text += QStringLiteral("ACL: ") + QString::number(info.acl.size()) + QLatin1Char('\n');
  // Uses the same width as the view table, so names line up across both parts of the report.
  for (const LNAclEntry& entry : info.acl)
    text += QStringLiteral("  ") + Q(entry.name).leftJustified(w) + QStringLiteral("  level ") +
            QString::number(entry.level) + QLatin1Char('\n');
  return text;
}

QJsonObject NsfDocumentToJson(const NsfDocumentInfo& doc) {
  // Starting at 0 gives each part a defined value even if a getter leaves it unset. A reader has
  // to look at hasDate and hasTime to tell a missing time from midnight.
  LNINT year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  doc.created.GetDate(&month, &day, &year);
  doc.created.GetTime(&hour, &minute, &second, &hundredths);
  const QJsonObject created{{QStringLiteral("year"), year},
                            {QStringLiteral("month"), month},
                            {QStringLiteral("day"), day},
                            {QStringLiteral("hour"), hour},
                            {QStringLiteral("minute"), minute},
                            {QStringLiteral("second"), second},
                            {QStringLiteral("hundredths"), hundredths},
                            {QStringLiteral("zone"), doc.created.GetTimeZone()},
                            {QStringLiteral("dst"), doc.created.GetIsDST()},
                            {QStringLiteral("hasDate"), doc.created.HasDate()},
                            {QStringLiteral("hasTime"), doc.created.HasTime()},
                            {QStringLiteral("kind"), doc.created.GetKind()}};
  QJsonArray attachments;
  for (const NsfAttachmentDescription& a : doc.attachments)
    attachments.append(QJsonObject{{QStringLiteral("name"), Q(a.name)}, {QStringLiteral("bytes"), static_cast<qint64>(a.bytes)}});
  QJsonObject items;
  // Object keys are unique, so of two items with the same name the later one stays.
  // NsfDocumentToText prints a line for each.
  for (const LNItem& item : doc.items) items.insert(Q(item.name), ItemToJson(item.value));
  // A bodyBytes of -1 is passed on as it is and means that there is no Body item, which differs
  // from 0.
  return QJsonObject{{QStringLiteral("noteId"), static_cast<qint64>(doc.noteId)},
                     {QStringLiteral("unid"), Q(doc.unid)},
                     {QStringLiteral("created"), created},
                     {QStringLiteral("form"), Q(doc.form)},
                     {QStringLiteral("subject"), Q(doc.subject)},
                     {QStringLiteral("fixtureId"), Q(doc.fixtureId)},
                     {QStringLiteral("bytes"), static_cast<qint64>(doc.bytes)},
                     {QStringLiteral("bodyBytes"), static_cast<qint64>(doc.bodyBytes)},
                     {QStringLiteral("attachments"), attachments},
                     {QStringLiteral("items"), items},
                     {QStringLiteral("folders"), TextList(doc.folders)}};
}

QString NsfDocumentToText(const NsfDocumentInfo& doc) {
  QString text = QStringLiteral("Note ") + QString::number(doc.noteId) + QStringLiteral("  UNID ") + Q(doc.unid) +
                 QLatin1Char('\n');
  text += QStringLiteral("  created:  ") + CreatedToText(doc.created) + QLatin1Char('\n');
  text += QStringLiteral("  form:     ") + Q(doc.form) + QLatin1Char('\n');
  text += QStringLiteral("  subject:  ") + Q(doc.subject) + QLatin1Char('\n');
  if (!doc.fixtureId.empty()) text += QStringLiteral("  fixture:  ") + Q(doc.fixtureId) + QLatin1Char('\n');
  text += QStringLiteral("  bytes:    ") + QString::number(doc.bytes);
  // Zero still prints as "(body 0)"; only a negative size, meaning no Body item, leaves the part
  // out.
  if (doc.bodyBytes >= 0) text += QStringLiteral(" (body ") + QString::number(doc.bodyBytes) + QLatin1Char(')');
  text += QLatin1Char('\n');
  for (const NsfAttachmentDescription& a : doc.attachments)
    text += QStringLiteral("  attached: ") + Q(a.name) + QStringLiteral(" (") + QString::number(a.bytes) +
            QStringLiteral(" bytes)\n");
  for (const LNItem& item : doc.items)
    text += QStringLiteral("  item:     ") + Q(item.name) + QStringLiteral(" = ") + ItemToText(item.value) +
            QLatin1Char('\n');
  // Joined with "; " where list items and forms use ", ", and "(none)" marks a document that is in
  // no folder.
  QStringList folders;
  for (const std::string& folder : doc.folders) folders << Q(folder);
  text += QStringLiteral("  folders:  ") +
          (folders.isEmpty() ? QStringLiteral("(none)") : folders.join(QStringLiteral("; "))) + QLatin1Char('\n');
  return text;
}
