/*
 * Formats the database and document descriptions as either JSON or aligned text, without reading
 * any database itself. JSON keys are fixed and values stay raw, while the text form runs its
 * labels through Tr and pads them into columns. Both forms share the small converters at the top,
 * so a new kind of item value has to be handled in ItemToJson and in ItemToText. The functions
 * keep no state and depend only on the structure passed in.
 */
#include "tools/nsfreport.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Looks up the text at run time, so the translation tools cannot see the literal here; callers
// mark it with QT_TRANSLATE_NOOP under the same context.
QString Tr(const char* text) { return QCoreApplication::translate("quendra-nsf", text); }

QString YesNo(bool on) {
  return on ? Tr(QT_TRANSLATE_NOOP("quendra-nsf", "yes"))
            : Tr(QT_TRANSLATE_NOOP("quendra-nsf", "no"));
}

// A document's line label, its values in one column: "  created:  ".
QString Label(const char* label) {
  // Nine characters fit the longest English label, "attached:". With the indent and the closing
  // space a value starts after 12 characters; a longer translation is not cut but pushes its value
  // to the right.
  return QStringLiteral("  ") + Tr(label).leftJustified(9) + u' ';
}

QJsonArray TextList(const std::vector<std::string>& list) {
  QJsonArray array;
  for (const std::string& text : list) array.append(Q(text));
  return array;
}

// Tries string, then double; whatever remains must be a list of strings, since std::get throws for
// another alternative.
QJsonValue ItemToJson(const LNItemValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return Q(*text);
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return TextList(std::get<std::vector<std::string>>(value));
}

QString ItemToText(const LNItemValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return Q(*text);
  // Fifteen significant digits hide binary rounding noise: the sum 0.1 + 0.2 prints as 0.3. Whole
  // numbers of up to 15 digits print without an exponent.
  if (const auto* number = std::get_if<double>(&value)) return QString::number(*number, 'g', 15);
  QStringList parts;
  for (const std::string& text : std::get<std::vector<std::string>>(value)) parts << Q(text);
  return parts.join(QStringLiteral(", "));
}

// Builds the date and the time only when the value has them, then adds the zone in every case. 7
// March 2024, 9:05 gives "2024-03-07 09:05:00.00" followed by zone and kind.
QString CreatedToText(const LNDatetime& dt) {
  LNINT year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  // GetDate hands back month, day, year in that order, not in the order printed below.
  dt.GetDate(&month, &day, &year);
  dt.GetTime(&hour, &minute, &second, &hundredths);
  QStringList parts;
  if (dt.HasDate())
    parts << QStringLiteral("%1-%2-%3").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'))
                 .arg(day, 2, 10, QLatin1Char('0'));
  if (dt.HasTime())
    parts << QStringLiteral("%1:%2:%3.%4").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'))
                 .arg(second, 2, 10, QLatin1Char('0')).arg(hundredths, 2, 10, QLatin1Char('0'));
  if (parts.isEmpty()) parts << Tr(QT_TRANSLATE_NOOP("quendra-nsf", "(no date, no time)"));
  // The DST text brings its own leading space, so without DST no double space is left before
  // "kind".
  parts << Tr(QT_TRANSLATE_NOOP("quendra-nsf", "zone %1%2 kind %3"))
               .arg(dt.GetTimeZone())
               .arg(dt.GetIsDST() ? QStringLiteral(" DST") : QString())
               .arg(dt.GetKind());
  return parts.join(QLatin1Char(' '));
}

}  // namespace

// Style and ACL level go out as plain numbers and the keys are never translated, so a program
// reading this gets the same names in every language.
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

// Works in two passes: it measures the names and headings first, then writes heading and rows with
// those widths. Widths count QString characters after conversion, not the bytes of the stored
// names.
QString NsfInfoToText(const NsfDatabaseInfo& info) {
  // Starting from the heading keeps the column wide enough when both lists are empty. View and ACL
  // names share one width: with "Inbox" and "All Documents" it becomes 13.
  qsizetype width = Tr("name").size();
  for (const NsfViewInfo& view : info.views) width = std::max(width, Q(view.design.name).size());
  for (const LNAclEntry& entry : info.acl) width = std::max(width, Q(entry.name).size());
  const int w = static_cast<int>(width);
  // The columns after the name, each at least as wide as its heading.
  const QString headings[] = {Tr(QT_TRANSLATE_NOOP("quendra-nsf", "kind")),
                              Tr(QT_TRANSLATE_NOOP("quendra-nsf", "calendar")),
                              Tr(QT_TRANSLATE_NOOP("quendra-nsf", "style")),
                              Tr(QT_TRANSLATE_NOOP("quendra-nsf", "refresh")),
                              Tr(QT_TRANSLATE_NOOP("quendra-nsf", "columns")),
                              Tr(QT_TRANSLATE_NOOP("quendra-nsf", "entries")),
                              Tr(QT_TRANSLATE_NOOP("quendra-nsf", "forms"))};
  // The first minimum is 6 because the cells hold "folder", which is longer than the heading
  // "kind". The others equal the English heading lengths, so a shorter translation does not narrow
  // them.
  const int least[] = {6, 8, 5, 7, 7, 7};
  int widths[6];
  // Only six of the seven headings get a width; forms is the last column and needs no padding.
  for (int i = 0; i < 6; ++i) widths[i] = std::max(least[i], static_cast<int>(headings[i].size()));

  QString text;
  // Pads to 11 so that the title and the document count start in the same column.
  text += Tr(QT_TRANSLATE_NOOP("quendra-nsf", "Title:")).leftJustified(11) + u' ' + Q(info.title) +
          QLatin1Char('\n');
  text += Tr(QT_TRANSLATE_NOOP("quendra-nsf", "Documents:")).leftJustified(11) + u' ' +
          QString::number(info.documents) + QLatin1Char('\n');
  text += Tr(QT_TRANSLATE_NOOP("quendra-nsf", "Views and folders:")) + u' ' +
          QString::number(info.views.size()) + QLatin1Char('\n');
  QString heading =
      QStringLiteral("  ") + Tr(QT_TRANSLATE_NOOP("quendra-nsf", "name")).leftJustified(w);
  for (int i = 0; i < 6; ++i) {
    // Columns 2, 4 and 5 (style, columns, entries) hold numbers and align right. The rows below
    // spell out the same choice by hand, so both places must change together.
    const bool right = i == 2 || i == 4 || i == 5;
    heading += QStringLiteral("  ") + (right ? headings[i].rightJustified(widths[i])
                                             : headings[i].leftJustified(widths[i]));
  }
  text += heading + QStringLiteral("  ") + headings[6] + QLatin1Char('\n');
  for (const NsfViewInfo& view : info.views) {
    const LNViewDesign& d = view.design;
    QStringList forms;
    for (const std::string& form : d.forms) forms << Q(form);
    const QString kind = d.folder ? Tr(QT_TRANSLATE_NOOP("quendra-nsf", "folder"))
                                  : Tr(QT_TRANSLATE_NOOP("quendra-nsf", "view"));
    // The cells follow the order of `headings`, each using the width with its index. A view
    // without forms shows "-" so the last column is never blank for it.
    QString line = QStringLiteral("  ") + Q(d.name).leftJustified(w) + QStringLiteral("  ") +
                   kind.leftJustified(widths[0]) + QStringLiteral("  ") +
                   YesNo(d.calendar).leftJustified(widths[1]) + QStringLiteral("  ") +
                   QString::number(d.style).rightJustified(widths[2]) + QStringLiteral("  ") +
                   YesNo(d.designRefresh).leftJustified(widths[3]) + QStringLiteral("  ") +
                   QString::number(d.columns).rightJustified(widths[4]) + QStringLiteral("  ") +
                   QString::number(view.entries).rightJustified(widths[5]) + QStringLiteral("  ") +
                   (forms.isEmpty() ? QStringLiteral("-") : forms.join(QStringLiteral(", ")));
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    text += line + QLatin1Char('\n');
  }
  text += Tr(QT_TRANSLATE_NOOP("quendra-nsf", "ACL:")) + u' ' + QString::number(info.acl.size()) +
          QLatin1Char('\n');
  // Uses the name width measured above, so the levels line up with each other and with the kind
  // column of the views.
  for (const LNAclEntry& entry : info.acl)
    text += QStringLiteral("  ") + Q(entry.name).leftJustified(w) + QStringLiteral("  ") +
            Tr(QT_TRANSLATE_NOOP("quendra-nsf", "level %1")).arg(entry.level) + QLatin1Char('\n');
  return text;
}

QJsonObject NsfDocumentToJson(const NsfDocumentInfo& doc) {
  // Zeroed first so each number is defined even if a call leaves it unset; hasDate and hasTime
  // below tell whether the numbers stand for a date or a time at all.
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
  // Items are keyed by name, so a later item with the same name replaces the earlier one here,
  // whereas the text form prints a line for each.
  for (const LNItem& item : doc.items) items.insert(Q(item.name), ItemToJson(item.value));
  // Every key is present in each document: an empty fixtureId and a negative bodyBytes are written
  // as they are, though the text form leaves them out.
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

// Writes one heading line, then one labelled line per fact. Attachments and items repeat their
// label on each line and add nothing when there are none.
QString NsfDocumentToText(const NsfDocumentInfo& doc) {
  QString text = Tr(QT_TRANSLATE_NOOP("quendra-nsf", "Note %1  UNID %2"))
                     .arg(QString::number(doc.noteId), Q(doc.unid)) +
                 QLatin1Char('\n');
  text += Label(QT_TRANSLATE_NOOP("quendra-nsf", "created:")) + CreatedToText(doc.created) +
          QLatin1Char('\n');
  text += Label(QT_TRANSLATE_NOOP("quendra-nsf", "form:")) + Q(doc.form) + QLatin1Char('\n');
  text += Label(QT_TRANSLATE_NOOP("quendra-nsf", "subject:")) + Q(doc.subject) + QLatin1Char('\n');
  if (!doc.fixtureId.empty())
    text +=
        Label(QT_TRANSLATE_NOOP("quendra-nsf", "fixture:")) + Q(doc.fixtureId) + QLatin1Char('\n');
  text += Label(QT_TRANSLATE_NOOP("quendra-nsf", "bytes:")) + QString::number(doc.bytes);
  // A negative bodyBytes means there is no body size to show; 0 is a real size and prints as
  // "(body 0)". The line break comes after this, so both sizes share one line.
  if (doc.bodyBytes >= 0)
    text += Tr(QT_TRANSLATE_NOOP("quendra-nsf", " (body %1)")).arg(doc.bodyBytes);
  text += QLatin1Char('\n');
  // Giving both texts to one arg() call fills the places in a single pass, so a "%2" inside a file
  // name is kept as it stands.
  for (const NsfAttachmentDescription& a : doc.attachments)
    text += Label(QT_TRANSLATE_NOOP("quendra-nsf", "attached:")) +
            Tr(QT_TRANSLATE_NOOP("quendra-nsf", "%1 (%2 bytes)"))
                .arg(Q(a.name), QString::number(a.bytes)) +
            QLatin1Char('\n');
  for (const LNItem& item : doc.items)
    text += Label(QT_TRANSLATE_NOOP("quendra-nsf", "item:")) + Q(item.name) +
            QStringLiteral(" = ") + ItemToText(item.value) + QLatin1Char('\n');
  // Unlike attachments and items, the folders line is always written, with "(none)" for a document
  // that is in no folder.
  QStringList folders;
  for (const std::string& folder : doc.folders) folders << Q(folder);
  text += Label(QT_TRANSLATE_NOOP("quendra-nsf", "folders:")) +
          (folders.isEmpty() ? Tr(QT_TRANSLATE_NOOP("quendra-nsf", "(none)"))
                             : folders.join(QStringLiteral("; "))) +
          QLatin1Char('\n');
  return text;
}
