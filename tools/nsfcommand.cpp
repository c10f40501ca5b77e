/*
 * Turns one command line into one job on a database file and one exit code. RunNsfCommand hands
 * the arguments to Run, which picks a command function by the first word; that function checks the
 * rest with Parse, does its work through the tools' readers and writers, and prints to `out`. A
 * step that fails fills the one Failure passed down from RunNsfCommand and returns its code, and
 * only RunNsfCommand writes to `err`. Commands check their arguments before they touch a file, so
 * wrong usage ends with exit code 2 and leaves the disk alone.
 */
#include "tools/nsfcommand.h"

#include "platform/lcppn/lnrecovercheck.h"
#include "tools/mailgenerator.h"
#include "tools/nsfinspect.h"
#include "tools/nsfodsinfo.h"
#include "tools/nsfodslist.h"
#include "tools/nsfreport.h"
#include "tools/nsfstatus.h"
#include "tools/nsfwriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <limits>

namespace {

// Only marked for translation here. A constant is fixed at compile time, before a translator can
// be installed, so Run passes it through Tr when the help is printed.
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "quendra-nsf",
    "Usage: quendra-nsf COMMAND ...\n"
    "  build DESCRIPTION.json OUT.nsf           make a database from a JSON description\n"
    "  generate OUT.nsf --docs N [--seed S] [--years 2015-2024] [--folders N]\n"
    "           [--attachment-bytes N] [--body-bytes N] [--title T]\n"
    "                                    make a realistic mail file\n"
    "  info FILE [--json]                title, views and folders, document count, ACL\n"
    "  docs FILE [--view NAME] [--json]  the documents (of one view or folder)\n"
    "  list FILE [--json] [--class document|design|all]\n"
    "                                    the notes of a database in Notes' own format\n"
    "  recover FILE                      roll back what a writer left mid-write (a journal\n"
    "                                    beside FILE, e.g. a killed split), so FILE opens\n"
    "  --version                         print the program's version\n"
    "OUT files are never overwritten.\n");

// The context must stay the same as in the QT_TRANSLATE_NOOP marks. With another one the lookup
// finds nothing and the English source text comes back.
QString Tr(const char* text) { return QCoreApplication::translate("quendra-nsf", text); }

// A failure that ends the command: the exit code and its one-line message.
struct Failure {
  // Doubles as the flag for whether anything failed: RunNsfCommand prints the message only when
  // this is not kNsfExitOk.
  int code;
  // May contain line breaks, for example from a parser; RunNsfCommand folds them into spaces
  // before printing.
  QString message;
};

// For mistakes in the arguments themselves, with exit code 2 and a pointer to the help. Trouble
// with files or the layer is built by hand with kNsfExitFailure instead.
Failure Usage(const QString& message) {
  return {kNsfExitUsage,
          Tr(QT_TRANSLATE_NOOP("quendra-nsf", "%1 (see quendra-nsf --help)")).arg(message)};
}

// Made by the caller and filled in place by Parse, because a QCommandLineParser cannot be copied
// or returned by value. The caller needs it afterwards to ask for option values.
struct Parsed {
  QCommandLineParser parser;
  QStringList positional;
};

// Demands exactly as many positional arguments as `positionalNames` has entries; the names serve
// only for messages. After true, `positional.at(i)` is valid for each of those names, which the
// commands rely on. After false, `failure` is filled and the caller returns its code.
bool Parse(const QString& command, const QStringList& arguments, const QList<QCommandLineOption>& options,
           const QStringList& positionalNames, Parsed* parsed, Failure* failure) {
  QCommandLineParser& parser = parsed->parser;
  parser.addOptions(options);
  // QCommandLineParser skips the first entry as the program name, so one is put in front; without
  // it the first real argument would be lost. parse() reports an error by returning false, while
  // process() would end the program itself.
  if (!parser.parse(QStringList{QStringLiteral("quendra-nsf")} + arguments)) {
    *failure = Usage(command + QStringLiteral(": ") + parser.errorText());
    return false;
  }
  parsed->positional = parser.positionalArguments();
  // The number of arguments present is also the index of the first missing one: `build a.json` has
  // 1 of 2, so name 1, OUT.nsf, is reported.
  if (parsed->positional.size() < positionalNames.size()) {
    *failure = Usage(Tr(QT_TRANSLATE_NOOP("quendra-nsf", "%1: missing %2"))
                         .arg(command, positionalNames.at(parsed->positional.size())));
    return false;
  }
  // The first surplus argument sits right after the expected ones: for `info a.nsf b.nsf` that is
  // index 1, b.nsf.
  if (parsed->positional.size() > positionalNames.size()) {
    *failure = Usage(Tr(QT_TRANSLATE_NOOP("quendra-nsf", "%1: unexpected argument '%2'"))
                         .arg(command, parsed->positional.at(positionalNames.size())));
    return false;
  }
  return true;
}

// Reads an optional whole number, with both `low` and `high` allowed. If the option is absent it
// returns true and leaves `*value` alone, so the caller must put the default there first. A bad
// number leaves `*value` alone too.
bool NumberOption(const QCommandLineParser& parser, const QString& name, std::int64_t low, std::int64_t high,
                  std::int64_t* value, Failure* failure) {
  if (!parser.isSet(name)) return true;
  bool ok = false;
  // `ok` turns false for text such as 12x, for an empty value and for a number too large for 64
  // bits, so none of these slips through as 0.
  const std::int64_t number = parser.value(name).toLongLong(&ok);
  if (!ok || number < low || number > high) {
    *failure = Usage(
        Tr(QT_TRANSLATE_NOOP("quendra-nsf", "--%1 wants a whole number from %2 to %3, not '%4'"))
            .arg(name)
            .arg(low)
            .arg(high)
            .arg(parser.value(name)));
    return false;
  }
  *value = number;
  return true;
}

// toJson gives UTF-8 bytes, hence the decoding. The indented form ends with a line break of its
// own, so none is added.
void WriteJson(QTextStream& out, const QJsonDocument& document) {
  out << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

// Reads and checks the whole description before BuildNsfDatabase is given the output path, so a
// bad description ends the command with no output begun.
int Build(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, Failure* failure) {
  Parsed parsed;
  if (!Parse(QStringLiteral("build"), arguments, {},
             {QStringLiteral("DESCRIPTION.json"), QStringLiteral("OUT.nsf")}, &parsed, failure))
    return failure->code;
  const QString descriptionPath = parsed.positional.at(0);
  const QString outPath = parsed.positional.at(1);
  QFile file(descriptionPath);
  // Exit code 1 and not 2: the arguments were well formed, it is the file that failed.
  if (!file.open(QIODevice::ReadOnly)) {
    *failure = {kNsfExitFailure,
                QStringLiteral("cannot read %1: %2").arg(descriptionPath, file.errorString())};
    return failure->code;
  }
  NsfDescription description;
  QString error;
  // The parser's message names the place inside the JSON but not the file, so the path is put in
  // front.
  if (!ParseNsfDescription(file.readAll(), &description, &error)) {
    *failure = {kNsfExitFailure, descriptionPath + QStringLiteral(": ") + error};
    return failure->code;
  }
  if (!BuildNsfDatabase(session, description, outPath, &error)) {
    *failure = {kNsfExitFailure, error};
    return failure->code;
  }
  // The counts come from the description, not from reading the new database back.
  out << "Built " << outPath << ": " << description.views.size() << " views and folders, "
      << description.documents.size() << " documents\n";
  return kNsfExitOk;
}

// Starts from the defaults in MailGeneratorOptions and replaces a field only when its option is
// given. Every option is checked before GenerateMailDatabase runs, so a bad one never leads to a
// file.
int Generate(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, Failure* failure) {
  // The third argument names a value, which makes the option take one. Without it, as with `json`
  // in Info, the option is a plain switch.
  const QCommandLineOption docs(QStringLiteral("docs"), QString(), QStringLiteral("N"));
  const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("S"));
  const QCommandLineOption years(QStringLiteral("years"), QString(), QStringLiteral("FROM-TO"));
  const QCommandLineOption folders(QStringLiteral("folders"), QString(), QStringLiteral("N"));
  const QCommandLineOption attachmentBytes(QStringLiteral("attachment-bytes"), QString(), QStringLiteral("N"));
  const QCommandLineOption bodyBytes(QStringLiteral("body-bytes"), QString(), QStringLiteral("N"));
  const QCommandLineOption title(QStringLiteral("title"), QString(), QStringLiteral("T"));
  Parsed parsed;
  if (!Parse(QStringLiteral("generate"), arguments, {docs, seed, years, folders, attachmentBytes, bodyBytes, title},
             {QStringLiteral("OUT.nsf")}, &parsed, failure))
    return failure->code;
  const QCommandLineParser& parser = parsed.parser;
  // Needs its own test, because NumberOption counts an absent option as success.
  if (!parser.isSet(docs)) {
    *failure = Usage(Tr(QT_TRANSLATE_NOOP("quendra-nsf", "generate: missing --docs N")));
    return failure->code;
  }

  MailGeneratorOptions options;
  std::int64_t number = 0;
  // Zero documents are allowed; the upper bound is just the largest value the type holds.
  if (!NumberOption(parser, QStringLiteral("docs"), 0, std::numeric_limits<std::int64_t>::max(), &options.documents, failure))
    return failure->code;
  // Parsed as an unsigned 64-bit number, so seeds above the signed limit of NumberOption are
  // accepted as well.
  if (parser.isSet(seed)) {
    bool ok = false;
    options.seed = parser.value(seed).toULongLong(&ok);
    if (!ok) {
      *failure = Usage(Tr(QT_TRANSLATE_NOOP("quendra-nsf", "--seed wants a whole number, not '%1'"))
                           .arg(parser.value(seed)));
      return failure->code;
    }
  }
  if (parser.isSet(years)) {
    // One year or two, of one to four digits each: 2015-2024 captures both, while 2015 alone
    // captures only the first and then stands for both ends. Being static, the pattern is compiled
    // once.
    static const QRegularExpression range(QStringLiteral(R"(^(\d{1,4})(?:-(\d{1,4}))?$)"));
    const QRegularExpressionMatch m = range.match(parser.value(years));
    // Reading the captures before hasMatch() is harmless: without a match they are empty, toInt()
    // gives 0, and the test below refuses the value.
    const int from = m.captured(1).toInt();
    const int to = m.hasCaptured(2) ? m.captured(2).toInt() : from;
    // Refuses text that does not fit the pattern, the year 0, and a range that runs backwards such
    // as 2024-2015.
    if (!m.hasMatch() || from < 1 || to < from) {
      *failure = Usage(
          Tr(QT_TRANSLATE_NOOP("quendra-nsf", "--years wants FROM-TO such as 2015-2024, not '%1'"))
              .arg(parser.value(years)));
      return failure->code;
    }
    options.firstYear = from;
    options.lastYear = to;
  }
  // NumberOption works on 64 bits but this field is an int, so the value goes through `number`. It
  // must hold the default first, because an absent --folders leaves it as it is. The limit of
  // 100000 keeps the cast back to int exact.
  number = options.userFolders;
  if (!NumberOption(parser, QStringLiteral("folders"), 0, 100000, &number, failure)) return failure->code;
  options.userFolders = static_cast<int>(number);
  // With kNsfMaxFillerBytes at 1 << 30, whole-number division gives limits of 107374182 for
  // --attachment-bytes and 10737418 for --body-bytes. The `||` stops at the first bad option, so
  // its message is the one reported.
  if (!NumberOption(parser, QStringLiteral("attachment-bytes"), 0, kNsfMaxFillerBytes / 10, &options.attachmentBytes,
                    failure) ||
      !NumberOption(parser, QStringLiteral("body-bytes"), 0, kNsfMaxFillerBytes / 100, &options.bodyBytes, failure))
    return failure->code;
  // Asks whether the option was given, not whether it has text, so an explicit empty title
  // replaces the default.
  if (parser.isSet(title)) options.title = parser.value(title).toStdString();

  const QString outPath = parsed.positional.at(0);
  QString error;
  if (!GenerateMailDatabase(session, options, outPath, &error)) {
    *failure = {kNsfExitFailure, error};
    return failure->code;
  }
  out << "Generated " << outPath << ": " << options.documents << " documents\n";
  return kNsfExitOk;
}

// Two readers sit behind one command, and both build their result completely before anything is
// printed, so a failure leaves `out` without half a report.
int Info(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, Failure* failure) {
  const QCommandLineOption json(QStringLiteral("json"));
  Parsed parsed;
  if (!Parse(QStringLiteral("info"), arguments, {json}, {QStringLiteral("FILE")}, &parsed, failure))
    return failure->code;
  QString error;
  // Decides the route. A file recognised here is read directly from disk and never goes through
  // the session; any other path is left to NsfInspector, which also reports a file it cannot open.
  if (IsOdsInfoFile(parsed.positional.at(0))) {
    QJsonObject odsInfo;
    if (!ReadOdsInfo(parsed.positional.at(0), &odsInfo, &error)) {
      *failure = {kNsfExitFailure, error};
      return failure->code;
    }
    if (parsed.parser.isSet(json))
      WriteJson(out, QJsonDocument(odsInfo));
    else
      out << OdsInfoToText(odsInfo);
    return kNsfExitOk;
  }
  NsfInspector inspector(session);
  NsfDatabaseInfo info;
  // ReadInfo needs an open database, and the `||` keeps it from running after a failed Open.
  // `error` holds the message of whichever step failed.
  if (!inspector.Open(parsed.positional.at(0), &error) || !inspector.ReadInfo(&info, &error)) {
    *failure = {kNsfExitFailure, error};
    return failure->code;
  }
  if (parsed.parser.isSet(json)) {
    WriteJson(out, QJsonDocument(NsfInfoToJson(info)));
  } else {
    out << NsfInfoToText(info);
  }
  return kNsfExitOk;
}

// Text is printed document by document as it is read, while JSON is collected first because it
// must come out as one array. If reading fails half way, text mode has already printed the earlier
// documents and JSON mode has printed nothing.
int Docs(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, Failure* failure) {
  const QCommandLineOption json(QStringLiteral("json"));
  const QCommandLineOption view(QStringLiteral("view"), QString(), QStringLiteral("NAME"));
  Parsed parsed;
  if (!Parse(QStringLiteral("docs"), arguments, {json, view}, {QStringLiteral("FILE")}, &parsed, failure))
    return failure->code;
  const bool asJson = parsed.parser.isSet(json);
  // ReadDocuments takes an empty name to mean every document, so an explicit empty --view is
  // refused here; otherwise it would list the whole database.
  if (parsed.parser.isSet(view) && parsed.parser.value(view).isEmpty()) {
    *failure =
        Usage(Tr(QT_TRANSLATE_NOOP("quendra-nsf", "docs: --view wants a view or folder name")));
    return failure->code;
  }
  NsfInspector inspector(session);
  QString error;
  QJsonArray documents;
  // Without --view the parser's value is an empty string, which asks ReadDocuments for all
  // documents.
  const bool ok = inspector.Open(parsed.positional.at(0), &error) &&
                  inspector.ReadDocuments(parsed.parser.value(view),
                                          [&](const NsfDocumentInfo& doc) {
                                            if (asJson) {
                                              documents.append(NsfDocumentToJson(doc));
                                            } else {
                                              out << NsfDocumentToText(doc);
                                            }
                                            // False would end the walk early; this command wants
                                            // every document.
                                            return true;
                                          },
                                          &error);
  if (!ok) {
    *failure = {kNsfExitFailure, error};
    return failure->code;
  }
  if (asJson) WriteJson(out, QJsonDocument(documents));
  return kNsfExitOk;
}

// Takes no session: the notes are read straight from the file by ReadOdsNoteList.
int List(const QStringList& arguments, QTextStream& out, Failure* failure) {
  const QCommandLineOption json(QStringLiteral("json"));
  const QCommandLineOption noteClass(QStringLiteral("class"), QString(), QStringLiteral("CLASS"));
  Parsed parsed;
  if (!Parse(QStringLiteral("list"), arguments, {json, noteClass}, {QStringLiteral("FILE")}, &parsed,
             failure))
    return failure->code;
  const QString which = parsed.parser.isSet(noteClass) ? parsed.parser.value(noteClass)
                                                       : QStringLiteral("document");
  // Already the right set for `document`, so that word needs no assignment below and the last test
  // only has to catch unknown words.
  vq::ods::OdsNoteSet set = vq::ods::OdsNoteSet::kDocuments;
  if (which == QLatin1String("design")) {
    set = vq::ods::OdsNoteSet::kDesign;
  } else if (which == QLatin1String("all")) {
    set = vq::ods::OdsNoteSet::kAll;
  } else if (which != QLatin1String("document")) {
    *failure = Usage(Tr(QT_TRANSLATE_NOOP("quendra-nsf",
                                          "list: --class wants document, design or all, not '%1'"))
                         .arg(which));
    return failure->code;
  }
  const QString path = parsed.positional.at(0);
  vq::ods::OdsNotes notes;
  QString error;
  // Tells a file of another format apart from other read errors. Only in that case is the message
  // replaced by one that points to `docs`.
  bool notNotesFormat = false;
  if (!ReadOdsNoteList(path, set, &notes, &error, &notNotesFormat)) {
    if (notNotesFormat)
      error = QStringLiteral(
                  "%1 is not a database in Notes' own format; docs lists the documents "
                  "of a database of ours")
                  .arg(path);
    *failure = {kNsfExitFailure, error};
    return failure->code;
  }
  if (parsed.parser.isSet(json)) {
    QJsonArray array;
    for (const vq::ods::OdsNote& note : notes.notes) array.append(OdsNoteToJson(note));
    WriteJson(out, QJsonDocument(array));
  } else {
    // The header is printed even when no note matches; in JSON the same case gives an empty array.
    out << OdsNoteListHeader();
    for (const vq::ods::OdsNote& note : notes.notes) out << OdsNoteToLine(note);
  }
  return kNsfExitOk;
}

// Only a file that the layer refuses for a pending journal is written:
// opened with recovery, SQLite rolls the journal back under its locks (a
// journal another program is still writing is not touched).
int Recover(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, Failure* failure) {
  Parsed parsed;
  if (!Parse(QStringLiteral("recover"), arguments, {}, {QStringLiteral("FILE")}, &parsed, failure))
    return failure->code;
  const QString path = parsed.positional.at(0);
  LNDatabase db;
  LNSTATUS status = session.GetDatabase(LNString(path.toStdString()), &db);
  bool recovered = false;
  if (status == LNNOERROR) {
    // Tried without recovery first, so that the status shows whether there is a journal to roll
    // back at all.
    status = db.Open();
    if (status == LNERR_JOURNAL_PENDING) {
      // Set before the second Open is known to succeed. That is fine because it chooses the
      // message only when `status` ends up without an error.
      recovered = true;
      status = db.Open(LNDBOPEN_RECOVER);
    }
  }
  LNINT64 documents = 0;
  if (status == LNNOERROR) status = db.GetDocumentCount(&documents);
  // Closes the database even when counting failed. The result of Close counts only if nothing went
  // wrong before it, so the first error is the one reported.
  const LNSTATUS closed = db.IsOpen() ? db.Close() : LNNOERROR;
  if (status == LNNOERROR) status = closed;
  // Open in another program with no journal to play back: it may be writing its next
  // transaction, so this is no file left whole.
  if (status == LNNOERROR && !recovered && lnrecovercheck::InUseElsewhere(path.toStdString()))
    status = LNERR_IN_USE;
  if (status != LNNOERROR) {
    *failure = {kNsfExitFailure, path + QStringLiteral(": ") + NsfStatusText(status)};
    return failure->code;
  }
  // The two texts are filled by one arg() call with both values, so a path that itself contains %2
  // is not mistaken for a placeholder.
  out << (recovered
              ? Tr(QT_TRANSLATE_NOOP("quendra-nsf", "Recovered %1: %2 documents"))
              : Tr(QT_TRANSLATE_NOOP("quendra-nsf", "Nothing to recover in %1: %2 documents")))
             .arg(path, QString::number(documents))
      << '\n';
  return kNsfExitOk;
}

// Chooses the command and passes on the arguments after its name. The command's own return value
// is the exit code.
int Run(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, Failure* failure) {
  // Must come first, since first() may not be called on an empty list.
  if (arguments.isEmpty()) {
    *failure = Usage(Tr(QT_TRANSLATE_NOOP(
        "quendra-nsf", "missing command: build, generate, info, docs, list or recover")));
    return failure->code;
  }
  const QString command = arguments.first();
  const QStringList rest = arguments.mid(1);
  // --help is honoured anywhere after the command too. It has to be caught here: the commands do
  // not define it as an option, so Parse would refuse `info --help` as wrong usage.
  if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help") ||
      rest.contains(QStringLiteral("--help"))) {
    out << Tr(kUsage);
    return kNsfExitOk;
  }
  if (command == QLatin1String("build")) return Build(session, rest, out, failure);
  if (command == QLatin1String("generate")) return Generate(session, rest, out, failure);
  if (command == QLatin1String("info")) return Info(session, rest, out, failure);
  if (command == QLatin1String("docs")) return Docs(session, rest, out, failure);
  if (command == QLatin1String("recover")) return Recover(session, rest, out, failure);
  if (command == QLatin1String("list")) return List(rest, out, failure);
  *failure = Usage(Tr(QT_TRANSLATE_NOOP("quendra-nsf", "unknown command '%1'")).arg(command));
  return failure->code;
}

}  // namespace

// The one place where a failure becomes text and where exceptions from the layer are turned into
// exit codes.
int RunNsfCommand(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, QTextStream& err) {
  // Starts as "no failure"; a command that succeeds leaves it untouched.
  Failure failure{kNsfExitOk, QString()};
  int code = kNsfExitFailure;
  // While the layer's throw switch is on its failures arrive as exceptions.
  try {
    code = Run(session, arguments, out, &failure);
  } catch (LNSTATUS status) {
    // Replaces whatever the command had stored, so a thrown status ends like a returned one, with
    // one line and exit code 1.
    failure = {kNsfExitFailure, NsfStatusText(status)};
  } catch (const char* text) {
    failure = {kNsfExitFailure, QString::fromUtf8(text)};
  }
  // Flushed before the error is written, so that output already produced appears ahead of the
  // error line when both streams go to the same terminal.
  out.flush();
  if (failure.code != kNsfExitOk) {
    // simplified() folds line breaks and runs of spaces into single spaces, which keeps the
    // promise of one line per failure.
    err << "quendra-nsf: " << failure.message.simplified() << '\n';
    err.flush();
    return failure.code;
  }
  return code;
}
