/*
 * Turns a JSON text into an NsfDescription, or into one message that names the place of the first
 * mistake. ParseNsfDescription walks the tree from the top and hands its parts to the Parse
 * functions, which check the keys and read the values through the small Read helpers. Each helper
 * is told the path of its value and returns false through Fail, so the first error ends the whole
 * walk. Views have to be read before documents, because the folders a document names are checked
 * against those declared there. The caller's object is filled only once everything has passed.
 */
#include "tools/nsfdescription.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

namespace {

// Always returns false, so a caller can report and leave in one statement. error may be null. An
// empty where stands for the file as a whole and drops the prefix.
bool Fail(QString* error, const QString& where, const QString& what) {
  if (error) *error = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
  return false;
}

// Builds, together with Element, paths such as documents[2].created.month. At the top level where
// is empty and the key stands alone, without a leading dot.
QString Member(const QString& where, const QString& key) {
  return where.isEmpty() ? key : where + QLatin1Char('.') + key;
}

// The index counts from 0, so documents[2] is the third document.
QString Element(const QString& where, qsizetype index) {
  return where + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// Unknown keys are refused so that a misspelt field is not silently ignored.
bool OnlyKeys(const QJsonObject& object, std::initializer_list<const char*> allowed,
              const QString& where, QString* error) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    // The comparison respects letter case: "Title" is not accepted for "title".
    for (const char* key : allowed) known = known || it.key() == QLatin1String(key);
    if (!known) return Fail(error, Member(where, it.key()), QStringLiteral("unknown field"));
  }
  return true;
}

// JSON numbers arrive as doubles, so a whole number is told by its value and not its spelling: 3,
// 3.0 and 3e0 pass, 2.5 does not. Both bounds are inclusive. *out is written only on success,
// which lets callers keep a default in it.
bool ReadInt64(const QJsonValue& value, std::int64_t low, std::int64_t high, const QString& where,
               std::int64_t* out, QString* error) {
  const double d = value.toDouble();
  if (!value.isDouble() || std::floor(d) != d)
    return Fail(error, where, QStringLiteral("expected an integer"));
  // The range is tested on the double, before the cast, because converting a double that does not
  // fit the integer type is undefined. A columns value of 1001 ends in the message "1001 is out of
  // range (0 to 1000)".
  if (d < static_cast<double>(low) || d > static_cast<double>(high))
    return Fail(
        error, where,
        QStringLiteral("%1 is out of range (%2 to %3)").arg(d, 0, 'f', 0).arg(low).arg(high));
  *out = static_cast<std::int64_t>(d);
  return true;
}

// Applies the limits of LNINT, so the narrowing cast below cannot change the value.
bool ReadInt(const QJsonValue& value, const QString& where, LNINT* out, QString* error) {
  std::int64_t v = 0;
  if (!ReadInt64(value, std::numeric_limits<LNINT>::min(), std::numeric_limits<LNINT>::max(), where,
                 &v, error))
    return false;
  *out = static_cast<LNINT>(v);
  return true;
}

// Only JSON's own true and false count; 0, 1 and the text "true" are refused.
bool ReadBool(const QJsonValue& value, const QString& where, bool* out, QString* error) {
  if (!value.isBool()) return Fail(error, where, QStringLiteral("expected true or false"));
  *out = value.toBool();
  return true;
}

// A missing field arrives as an undefined value and fails as not being a text, which is how
// required names are enforced without a separate test. Callers pass false for allowEmpty where the
// text must have content.
bool ReadString(const QJsonValue& value, const QString& where, std::string* out, QString* error,
                bool allowEmpty = true) {
  if (!value.isString()) return Fail(error, where, QStringLiteral("expected a text"));
  if (!allowEmpty && value.toString().isEmpty())
    return Fail(error, where, QStringLiteral("must not be empty"));
  *out = value.toString().toStdString();
  return true;
}

// Replaces what *out held. An error points at the element, for instance folders[1], and leaves the
// elements before it in *out.
bool ReadStringList(const QJsonValue& value, const QString& where, std::vector<std::string>* out,
                    QString* error) {
  if (!value.isArray()) return Fail(error, where, QStringLiteral("expected a list of texts"));
  const QJsonArray array = value.toArray();
  out->clear();
  for (qsizetype i = 0; i < array.size(); ++i) {
    std::string text;
    if (!ReadString(array.at(i), Element(where, i), &text, error)) return false;
    out->push_back(std::move(text));
  }
  return true;
}

// An absent key is a success that leaves *out as it was, so callers pass an empty array and their
// loops simply do not run. An explicit null is not absent and is refused.
bool ReadArray(const QJsonObject& object, const char* key, const QString& where, QJsonArray* out,
               QString* error) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) return true;
  if (!value.isArray())
    return Fail(error, Member(where, QLatin1String(key)), QStringLiteral("expected a list"));
  *out = value.toArray();
  return true;
}

bool ReadObject(const QJsonValue& value, const QString& where, QJsonObject* out, QString* error) {
  if (!value.isObject()) return Fail(error, where, QStringLiteral("expected an object"));
  *out = value.toObject();
  return true;
}

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS[.hh]"; digits are kept as written, in
// or out of range.
bool ParseCreatedText(const QString& text, const QString& where, LNDatetime* out, QString* error) {
  // Static, so the pattern is set up once. The time is all or nothing: "2024-03-05 14:30" fails
  // because the seconds are missing.
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,2}))?)?$)"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch())
    return Fail(
        error, where,
        QStringLiteral("expected \"YYYY-MM-DDTHH:MM:SS\" or an object, got \"%1\"").arg(text));
  LNDatetime dt;
  // SetDate takes month, day and year, hence the captures in the order 2, 3, 1.
  dt.SetDate(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
  // A text with only a date never reaches SetTime, so no midnight is made up for it.
  if (m.hasCaptured(4)) {
    // A single digit means tenths: ".5" gives 50 hundredths, while ".05" gives 5 and ".25" gives
    // 25.
    const QString fraction = m.captured(7);
    const int hundredths =
        fraction.isEmpty() ? 0 : fraction.toInt() * (fraction.size() == 1 ? 10 : 1);
    dt.SetTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), hundredths);
  }
  *out = dt;
  return true;
}

// The object form holds what a text cannot: partial and out-of-range values.
bool ParseCreatedObject(const QJsonObject& object, const QString& where, LNDatetime* out,
                        QString* error) {
  if (!OnlyKeys(object,
                {"year", "month", "day", "hour", "minute", "second", "hundredths", "hasDate",
                 "hasTime", "kind"},
                where, error))
    return false;
  // The order is fixed: three date parts, then four time parts. The test i < 3 and the two calls
  // after the loop rely on it. Parts that are not given stay 0.
  LNINT parts[7] = {};
  const char* names[7] = {"year", "month", "day", "hour", "minute", "second", "hundredths"};
  bool anyDate = false;
  bool anyTime = false;
  for (int i = 0; i < 7; ++i) {
    const QJsonValue value = object.value(QLatin1String(names[i]));
    if (value.isUndefined()) continue;
    if (!ReadInt(value, Member(where, QLatin1String(names[i])), &parts[i], error)) return false;
    (i < 3 ? anyDate : anyTime) = true;
  }
  LNDatetime dt;
  // One given part is enough to set its half, with the others passed as 0: {"hour": 9} leads to
  // SetTime(9, 0, 0, 0) and no SetDate, and {"year": 2020} to SetDate(0, 0, 2020).
  if (anyDate) dt.SetDate(parts[1], parts[2], parts[0]);
  if (anyTime) dt.SetTime(parts[3], parts[4], parts[5], parts[6]);
  // The flags and the kind are applied after the parts, so an explicit value has the last word
  // over what SetDate and SetTime left behind.
  bool flag = false;
  if (object.contains(QLatin1String("hasDate"))) {
    if (!ReadBool(object.value(QLatin1String("hasDate")), Member(where, QStringLiteral("hasDate")),
                  &flag, error))
      return false;
    dt.SetHasDate(flag);
  }
  if (object.contains(QLatin1String("hasTime"))) {
    if (!ReadBool(object.value(QLatin1String("hasTime")), Member(where, QStringLiteral("hasTime")),
                  &flag, error))
      return false;
    dt.SetHasTime(flag);
  }
  if (object.contains(QLatin1String("kind"))) {
    LNINT kind = 0;
    if (!ReadInt(object.value(QLatin1String("kind")), Member(where, QStringLiteral("kind")), &kind,
                 error))
      return false;
    dt.SetKind(kind);
  }
  *out = dt;
  return true;
}

// Each entry needs a name that is not empty; level may be left out and then keeps the default of
// LNAclEntry.
bool ParseAcl(const QJsonArray& array, NsfDescription* description, QString* error) {
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QString where = Element(QStringLiteral("acl"), i);
    QJsonObject object;
    if (!ReadObject(array.at(i), where, &object, error) ||
        !OnlyKeys(object, {"name", "level"}, where, error))
      return false;
    LNAclEntry entry;
    if (!ReadString(object.value(QLatin1String("name")), Member(where, QStringLiteral("name")),
                    &entry.name, error, false))
      return false;
    if (object.contains(QLatin1String("level")) &&
        !ReadInt(object.value(QLatin1String("level")), Member(where, QStringLiteral("level")),
                 &entry.level, error))
      return false;
    description->acl.push_back(std::move(entry));
  }
  return true;
}

// Only name is required. An absent field keeps the value a new LNViewDesign starts with, and the
// views are appended in the order of the file.
bool ParseViews(const QJsonArray& array, NsfDescription* description, QString* error) {
  QSet<QString> names;
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QString where = Element(QStringLiteral("views"), i);
    QJsonObject object;
    if (!ReadObject(array.at(i), where, &object, error) ||
        !OnlyKeys(object,
                  {"name", "folder", "calendar", "style", "designRefresh", "columns", "forms"},
                  where, error))
      return false;
    LNViewDesign design;
    if (!ReadString(object.value(QLatin1String("name")), Member(where, QStringLiteral("name")),
                    &design.name, error, false))
      return false;
    const QString name = QString::fromStdString(design.name);
    // Views and folders share one set of names, because documents refer to a folder by its name
    // alone. Names are compared exactly, letter case included.
    if (names.contains(name))
      return Fail(error, Member(where, QStringLiteral("name")),
                  QStringLiteral("\"%1\" is named twice").arg(name));
    names.insert(name);
    struct Flag {
      const char* key;
      bool* target;
    };
    // The pointers lead into this round's design, so each flag is read straight into its field and
    // one loop serves all three. The key doubles as the name in the error path.
    for (const Flag& f : {Flag{"folder", &design.folder}, Flag{"calendar", &design.calendar},
                          Flag{"designRefresh", &design.designRefresh}}) {
      if (object.contains(QLatin1String(f.key)) &&
          !ReadBool(object.value(QLatin1String(f.key)), Member(where, QLatin1String(f.key)),
                    f.target, error))
        return false;
    }
    if (object.contains(QLatin1String("style")) &&
        !ReadInt(object.value(QLatin1String("style")), Member(where, QStringLiteral("style")),
                 &design.style, error))
      return false;
    if (object.contains(QLatin1String("columns"))) {
      std::int64_t columns = 0;
      // Read with its own limits, since ReadInt would let a negative count through; at 1000 or
      // less the cast to LNINT is exact.
      if (!ReadInt64(object.value(QLatin1String("columns")), 0, 1000,
                     Member(where, QStringLiteral("columns")), &columns, error))
        return false;
      design.columns = static_cast<LNINT>(columns);
    }
    if (object.contains(QLatin1String("forms"))) {
      if (!ReadStringList(object.value(QLatin1String("forms")),
                          Member(where, QStringLiteral("forms")), &design.forms, error))
        return false;
    }
    description->views.push_back(std::move(design));
  }
  return true;
}

// The JSON type decides the type of the item: text, number or list of texts; true, null and nested
// objects are refused. QJsonObject is sorted by key, so the items come out in key order and not as
// written in the file.
bool ParseItems(const QJsonObject& object, const QString& where, std::vector<LNItem>* items,
                QString* error) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const QString at = Member(where, it.key());
    // These names are refused in any letter case, so "subject" is caught as well as "Subject". An
    // item by such a name would compete with the document's own field.
    for (const char* reserved : {"Form", "Subject", "FixtureId", "Body"}) {
      if (it.key().compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
        return Fail(error, at, QStringLiteral("set by its own field of the document"));
    }
    if (it.key().isEmpty()) return Fail(error, where, QStringLiteral("an item needs a name"));
    LNItem item{it.key().toStdString(), std::string()};
    if (it.value().isString()) {
      item.value = it.value().toString().toStdString();
    } else if (it.value().isDouble()) {
      item.value = it.value().toDouble();
    } else if (it.value().isArray()) {
      std::vector<std::string> list;
      if (!ReadStringList(it.value(), at, &list, error)) return false;
      item.value = std::move(list);
    } else {
      return Fail(error, at, QStringLiteral("expected a text, a number or a list of texts"));
    }
    items->push_back(std::move(item));
  }
  return true;
}

// Every field is optional, and an absent one keeps its default. folders holds the names of the
// declared folders. *doc is changed while the fields are read, so after a failure it may be half
// filled and has to be dropped, as the caller does.
bool ParseDocument(const QJsonObject& object, const QString& where, const QSet<QString>& folders,
                   NsfDocumentDescription* doc, QString* error) {
  if (!OnlyKeys(object,
                {"id", "form", "subject", "created", "zone", "dst", "bodyBytes", "attachments",
                 "items", "folders"},
                where, error))
    return false;
  auto field = [&](const char* key) { return object.value(QLatin1String(key)); };
  auto at = [&](const char* key) { return Member(where, QLatin1String(key)); };
  if (object.contains(QLatin1String("id")) &&
      !ReadString(field("id"), at("id"), &doc->fixtureId, error, false))
    return false;
  if (object.contains(QLatin1String("form")) &&
      !ReadString(field("form"), at("form"), &doc->form, error, false))
    return false;
  // An empty subject is allowed, unlike an empty id or form. The target is assigned only when the
  // key is there.
  if (object.contains(QLatin1String("subject"))) {
    std::string subject;
    if (!ReadString(field("subject"), at("subject"), &subject, error)) return false;
    doc->subject = std::move(subject);
  }
  if (object.contains(QLatin1String("created"))) {
    LNDatetime created;
    const QJsonValue value = field("created");
    // The JSON type picks the form: a text for ordinary date-times, an object for partial or
    // unusual ones. An explicit null is neither and fails, so a document without a date has to
    // leave the key out.
    if (value.isString()) {
      if (!ParseCreatedText(value.toString(), at("created"), &created, error)) return false;
    } else if (value.isObject()) {
      if (!ParseCreatedObject(value.toObject(), at("created"), &created, error)) return false;
    } else {
      return Fail(error, at("created"), QStringLiteral("expected a date-time text or an object"));
    }
    doc->created = created;
  }
  if (object.contains(QLatin1String("zone")) &&
      !ReadInt(field("zone"), at("zone"), &doc->zone, error))
    return false;
  if (object.contains(QLatin1String("dst")) && !ReadBool(field("dst"), at("dst"), &doc->dst, error))
    return false;
  if (object.contains(QLatin1String("bodyBytes")) &&
      !ReadInt64(field("bodyBytes"), 0, kNsfMaxFillerBytes, at("bodyBytes"), &doc->bodyBytes,
                 error))
    return false;
  QJsonArray attachments;
  if (!ReadArray(object, "attachments", where, &attachments, error)) return false;
  for (qsizetype i = 0; i < attachments.size(); ++i) {
    const QString place = Element(at("attachments"), i);
    QJsonObject a;
    if (!ReadObject(attachments.at(i), place, &a, error) ||
        !OnlyKeys(a, {"name", "bytes"}, place, error))
      return false;
    // Only the name is required; without bytes the size stays at the default of
    // NsfAttachmentDescription, and 0 is accepted.
    NsfAttachmentDescription attachment;
    if (!ReadString(a.value(QLatin1String("name")), Member(place, QStringLiteral("name")),
                    &attachment.name, error, false))
      return false;
    if (a.contains(QLatin1String("bytes")) &&
        !ReadInt64(a.value(QLatin1String("bytes")), 0, kNsfMaxFillerBytes,
                   Member(place, QStringLiteral("bytes")), &attachment.bytes, error))
      return false;
    doc->attachments.push_back(std::move(attachment));
  }
  if (object.contains(QLatin1String("items"))) {
    QJsonObject items;
    if (!ReadObject(field("items"), at("items"), &items, error) ||
        !ParseItems(items, at("items"), &doc->items, error))
      return false;
  }
  if (object.contains(QLatin1String("folders"))) {
    if (!ReadStringList(field("folders"), at("folders"), &doc->folders, error)) return false;
    QSet<QString> seen;
    // Naming a view that is not a folder fails with the same message as an unknown name, because
    // the set holds folders only. Naming one folder twice is refused too.
    for (const std::string& folder : doc->folders) {
      const QString name = QString::fromStdString(folder);
      if (!folders.contains(name))
        return Fail(error, at("folders"),
                    QStringLiteral("\"%1\" is not a folder of this description").arg(name));
      if (seen.contains(name))
        return Fail(error, at("folders"), QStringLiteral("\"%1\" is named twice").arg(name));
      seen.insert(name);
    }
  }
  return true;
}

QString JsonErrorPlace(const QByteArray& json, int offset) {
  int line = 1;
  int column = 1;
  for (int i = 0; i < offset && i < json.size(); ++i) {
    if (json.at(i) == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

}  // namespace

// On false *description is untouched and *error, if given, holds the first mistake. Parts are
// looked up by key, so title, acl, views and documents are checked in this order however the file
// arranges them.
bool ParseNsfDescription(const QByteArray& json, NsfDescription* description, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    return Fail(error, QString(),
                QStringLiteral("bad JSON at %1: %2")
                    .arg(JsonErrorPlace(json, parseError.offset), parseError.errorString()));
  // An array at the top is valid JSON and passes the test above, so it needs this one.
  if (!document.isObject())
    return Fail(error, QString(), QStringLiteral("expected a JSON object at the top"));
  const QJsonObject root = document.object();
  if (!OnlyKeys(root, {"title", "acl", "views", "documents"}, QString(), error)) return false;

  NsfDescription result;
  // The only required field at the top. It is tested apart from ReadString so that the message
  // says it is missing; an empty title is accepted.
  if (!root.contains(QLatin1String("title")))
    return Fail(error, QStringLiteral("title"), QStringLiteral("missing"));
  if (!ReadString(root.value(QLatin1String("title")), QStringLiteral("title"), &result.title,
                  error))
    return false;

  QJsonArray acl, views, documents;
  if (!ReadArray(root, "acl", QString(), &acl, error) || !ParseAcl(acl, &result, error))
    return false;
  if (!ReadArray(root, "views", QString(), &views, error) || !ParseViews(views, &result, error))
    return false;

  // Collected once from the finished views and shared by all documents. Designs without the folder
  // flag stay out, so a document cannot be filed in a plain view.
  QSet<QString> folders;
  for (const LNViewDesign& design : result.views) {
    if (design.folder) folders.insert(QString::fromStdString(design.name));
  }
  if (!ReadArray(root, "documents", QString(), &documents, error)) return false;
  for (qsizetype i = 0; i < documents.size(); ++i) {
    const QString where = Element(QStringLiteral("documents"), i);
    QJsonObject object;
    // A new object in each round, so a field that one document sets does not carry over to the
    // next one that leaves it out.
    NsfDocumentDescription doc;
    if (!ReadObject(documents.at(i), where, &object, error) ||
        !ParseDocument(object, where, folders, &doc, error))
      return false;
    result.documents.push_back(std::move(doc));
  }
  *description = std::move(result);
  return true;
}
