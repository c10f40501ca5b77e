// quendra-split --batch and --batch-summary run as processes on folders and
// lists of generated mail files, with damaged, real, locked and unreadable
// sources among them.
#include "tests/cli/batch_test_support.h"
#include "tests/support/held_lock.h"
#include "tests/support/isolated_run.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

#include <unistd.h>

namespace {

// Two ranges with a file for each, which is why a finished source must list two files below. The
// batch and the single split it is compared with both take this list, so a change here reaches
// both sides.
const QStringList kByYear{QStringLiteral("--by"),
                          QStringLiteral("year"),
                          QStringLiteral("--range"),
                          QStringLiteral("2015:2019"),
                          QStringLiteral("--range"),
                          QStringLiteral("2020:2024"),
                          QStringLiteral("--file-per-range")};

// A source that is missing or gives no reason yields an empty string, so a check for expected
// words fails with a message rather than crashing.
QString Reason(const QJsonObject& source) { return source[QStringLiteral("reason")].toString(); }

// A folder of good mail files (one in a subfolder), a damaged one, a real Notes file,
// one held locked by another program, a link that leads nowhere and two names that map
// to one target folder: each good file is split once, each bad one is named with its
// reason, the sources stay as they were, and a rerun splits nothing again.
TEST_F(BatchTest, EveryGoodSourceIsSplitOnceAndEveryBadOneNamed) {
  // Names relative to src, as the summary reports them. They serve both as lookup keys and,
  // without ".nsf", as target folders below the archive.
  const QStringList good{QStringLiteral("mail/anna.nsf"), QStringLiteral("mail/bert.nsf"),
                         QStringLiteral("mail/old/carl.nsf")};
  // No two sources are generated from the same arguments: 40 and 1, 50 and 2, 60 and 3.
  for (int i = 0; i < good.size(); ++i)
    Generate(QStringLiteral("src/") + good[i], 40 + 10 * i, i + 1);
  const QString damaged = Path(QStringLiteral("src/mail/damaged.nsf"));
  {
    // The inner scope closes both files, so the cut copy is flushed to disk before its digest is
    // taken or the batch reads it. Its beginning is genuine and its last two thirds are missing.
    QFile whole(Path(QStringLiteral("src/mail/anna.nsf")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 3));
  }
  ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_REAL_NSF_DIR "/sample.nsf"),
                          Path(QStringLiteral("src/mail/real.nsf"))));
  const QString locked = Generate(QStringLiteral("src/mail/locked.nsf"), 10, 9);
  // The first argument is what the link points to, the second is the link itself. No src/gone.nsf
  // is ever made, so opening the link fails with "No such file or directory".
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("src/gone.nsf")),
                          Path(QStringLiteral("src/mail/dangling.nsf"))));
  // The two names differ only in the case of the extension. Without it both come to mail/dora, so
  // neither may claim that folder. This needs a file system that tells upper from lower case.
  Generate(QStringLiteral("src/mail/dora.nsf"), 5, 7);
  Generate(QStringLiteral("src/mail/dora.NSF"), 5, 8);
  // Taken before the first run, to prove at the end that the sources were not changed. QDir::Files
  // leaves out the link that leads nowhere and does not enter subfolders, so dangling.nsf and
  // old/carl.nsf have no digest here.
  QMap<QString, QByteArray> digests;
  for (const QString& name : QDir(Path(QStringLiteral("src/mail"))).entryList(QDir::Files))
    digests.insert(name, Digest(Path(QStringLiteral("src/mail/") + name)));

  // Held through the whole first run, so that locked.nsf is reported as in use. It is let go
  // before the rerun.
  HeldLock lock(locked);
  ASSERT_TRUE(lock.Held());
  const QString root = Path(QStringLiteral("archive"));
  const QString json = Path(QStringLiteral("summary.json"));
  const QStringList batch =
      QStringList{QStringLiteral("--batch"), Path(QStringLiteral("src")), root} + kByYear +
      QStringList{QStringLiteral("--recursive"), QStringLiteral("--jobs"), QStringLiteral("4"),
                  QStringLiteral("--json"), json};
  const ProgramRun run = Split(batch);
  EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
  // The six are the entries of the table of bad sources below. Together with the three good ones
  // they make the nine sources expected in the summary.
  EXPECT_TRUE(run.out.endsWith(
      QStringLiteral("Batch completed with 6 sources not split: see the \"Outcome\" column.\n")))
      << run.out.toStdString();
  QMap<QString, QJsonObject> sources = SummarySources(json);
  ASSERT_EQ(sources.size(), 9);
  for (const QString& name : good) {
    SCOPED_TRACE(name.toStdString());
    const QJsonObject source = sources.value(name);
    EXPECT_EQ(source[QStringLiteral("outcome")].toString(), QStringLiteral("done"))
        << Reason(source).toStdString();
    // Dropping the four characters of ".nsf" gives the target folder: mail/old/carl.nsf goes to
    // archive/mail/old/carl.
    const QString target = root + u'/' + name.chopped(4);
    EXPECT_EQ(source[QStringLiteral("target")].toString(), target);
    const QStringList docs = Documents(target);
    // The reference is a split of the same source on its own with the same options, so the batch
    // must neither lose nor repeat a document.
    EXPECT_EQ(docs, DocumentsOfOneSplit(Path(QStringLiteral("src/") + name), kByYear));
    EXPECT_EQ(source[QStringLiteral("documents")].toInt(), docs.size());
    EXPECT_EQ(source[QStringLiteral("files")].toArray().size(), 2);
    EXPECT_GT(source[QStringLiteral("bytesOut")].toInteger(), 0);
    EXPECT_EQ(source[QStringLiteral("bytesIn")].toInteger(),
              QFileInfo(Path(QStringLiteral("src/") + name)).size());
  }
  const struct {
    const char* name;
    // A fragment of the reason, since the full text may hold more, such as a path.
    const char* reason;
  } bad[] = {
      {"mail/damaged.nsf", "Database is damaged"},
      {"mail/real.nsf", "Notes database in Notes' own format"},
      {"mail/locked.nsf", "in use"},
      {"mail/dangling.nsf", "cannot be read: No such file or directory"},
      {"mail/dora.nsf", "maps to the target folder of another source"},
      {"mail/dora.NSF", "maps to the target folder of another source"},
  };
  for (const auto& b : bad) {
    const QJsonObject source = sources.value(QLatin1String(b.name));
    EXPECT_EQ(source[QStringLiteral("outcome")].toString(), QStringLiteral("failed")) << b.name;
    EXPECT_TRUE(Reason(source).contains(QLatin1String(b.reason)))
        << b.name << ": " << Reason(source).toStdString();
    // The printed summary must name the bad source too, not just the JSON.
    EXPECT_TRUE(run.out.contains(QLatin1String(b.name))) << b.name;
  }
  // A source that is refused must leave no target folder behind, or a later look at the archive
  // would take it for a result.
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/mail/dora")));
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/mail/real")));

  // A rerun starts nothing that is done or failed; the summary says the same.
  lock.Release();
  // locked.nsf could be split by now. The second exit code 4 and its count of zero below show that
  // a recorded failure is not tried again unasked.
  const ProgramRun again = Split(batch);
  EXPECT_EQ(again.exitCode, 4) << again.err.toStdString();
  sources = SummarySources(json);
  for (const QJsonObject& source : sources) {
    const QString name = source[QStringLiteral("name")].toString();
    // At most one start, not exactly one, because a source can fail without a split having been
    // started for it. A good source that was split again would show two.
    EXPECT_LE(source[QStringLiteral("starts")].toInt(), 1) << name.toStdString();
    EXPECT_EQ(source[QStringLiteral("timesDone")].toInt(), good.contains(name) ? 1 : 0)
        << name.toStdString();
  }
  const ProgramRun summary = Split({QStringLiteral("--batch-summary"), root});
  EXPECT_EQ(summary.exitCode, 4);
  // The summary is given nothing but the target root, so it has to rebuild the same text from what
  // the batch recorded there. Its exit code follows the recorded outcomes as well.
  EXPECT_EQ(summary.out, again.out);
  for (auto it = digests.cbegin(); it != digests.cend(); ++it)
    EXPECT_EQ(Digest(Path(QStringLiteral("src/mail/") + it.key())), it.value())
        << it.key().toStdString();
  // The digests catch a changed or removed file. An equal count also rules out an added one, such
  // as a leftover temporary file.
  EXPECT_EQ(QDir(Path(QStringLiteral("src/mail"))).entryList(QDir::Files).size(), digests.size());
}

// A subfolder the batch may not read is named with the reason, and the rest is split.
// Root reads every folder: its run is made as nobody.
TEST_F(BatchTest, AnUnreadableFolderIsNamedAndTheRestSplit) {
  const bool root = ::geteuid() == 0;
  // Asking for the version is a cheap probe for the tool. A plain user needs no setpriv, because
  // permissions already bind that user.
  if (root && RunProgram(QStringLiteral("setpriv"), {QStringLiteral("--version")}).exitCode != 0)
    GTEST_SKIP() << "root reads every folder, and there is no setpriv to run as another user";
  Generate(QStringLiteral("src/ok.nsf"), 10, 1);
  Generate(QStringLiteral("src/closed/x.nsf"), 10, 2);
  const QString out = Path(QStringLiteral("out"));
  // Made beforehand, because the other user may not create anything directly in the test's folder,
  // which is opened for reading and passing through but not for writing.
  ASSERT_TRUE(QDir().mkpath(out));
  // Mode 0755: the owner may do everything, others may read and enter.
  const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
  // The other user must be able to pass through the test's own folder to reach anything below it.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), all));
  // With mode 0777 the other user can create the archive and the JSON summary in here.
  ASSERT_TRUE(QFile::setPermissions(out, all | QFile::WriteGroup | QFile::WriteOther));
  ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("src")), all));
  ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("src/ok.nsf")), all));
  // No permission bits at all, which shuts out the owner too, so the case also holds when the test
  // runs as a plain user. It comes after x.nsf is generated, since nothing could be written into
  // the folder afterwards.
  ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("src/closed")), QFile::Permissions()));
  const QStringList batch{QStringLiteral("--batch"),        Path(QStringLiteral("src")),
                          out + QStringLiteral("/archive"), QStringLiteral("--by"),
                          QStringLiteral("single"),         QStringLiteral("--recursive"),
                          QStringLiteral("--json"),         out + QStringLiteral("/s.json")};
  // 65534 is the customary number of the user nobody. Clearing the supplementary groups keeps
  // root's group rights from carrying over to the run.
  const ProgramRun run =
      root ? RunProgram(
                 QStringLiteral("setpriv"),
                 QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                             QStringLiteral("--clear-groups"), QStringLiteral(QUENDRA_SPLIT)} +
                     batch)
           : Split(batch);
  // Opened again before any check, so that the folder can be cleaned up even when an expectation
  // fails. A plain user could not delete x.nsf inside a closed folder.
  QFile::setPermissions(Path(QStringLiteral("src/closed")), all);
  EXPECT_EQ(run.exitCode, 4) << run.out.toStdString() << run.err.toStdString();
  const QMap<QString, QJsonObject> sources = SummarySources(out + QStringLiteral("/s.json"));
  // The folder itself stands in the summary as a source, because the batch cannot list what lies
  // inside it.
  EXPECT_EQ(sources.value(QStringLiteral("closed"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("failed"));
  // Only the end is compared, since the path begins with the test's own folder, which is different
  // in each run.
  EXPECT_TRUE(Reason(sources.value(QStringLiteral("closed")))
                  .endsWith(QStringLiteral("/src/closed\" cannot be read: Permission denied")))
      << Reason(sources.value(QStringLiteral("closed"))).toStdString();
  EXPECT_EQ(sources.value(QStringLiteral("ok.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("done"));
}

// On a terminal one bar covers the batch: its bytes, the sources done of all, the time left.
TEST_F(BatchTest, OneProgressBarCoversTheBatchOnATerminal) {
  // script(1) runs a command on a pseudo-terminal. Run through an ordinary pipe, the program would
  // have no terminal to draw its bar on.
  if (RunProgram(QStringLiteral("script"), {QStringLiteral("--version")}).exitCode != 0)
    GTEST_SKIP() << "no script(1) here for a terminal";
  for (int i = 0; i < 3; ++i) Generate(QStringLiteral("src/u%1.nsf").arg(i), 10, i + 1);
  // This becomes one shell command line, hence the quotes around the paths. The three values are
  // filled in by a single arg call, so a "%2" that happened to be in a path would not be replaced
  // in turn.
  const QString command = QStringLiteral("\"%1\" --batch \"%2\" \"%3\" --by single")
                              .arg(QStringLiteral(QUENDRA_SPLIT), Path(QStringLiteral("src")),
                                   Path(QStringLiteral("out")));
  // The -e option passes on the exit code of the command. Without it the check below would see the
  // exit code of script itself. The typescript goes to /dev/null, as the output is read from the
  // terminal copy.
  const ProgramRun run = RunProgram(QStringLiteral("script"),
                                    {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("] 100%  3/3 sources"))) << run.out.toStdString();
  // The escape sequence erases to the end of the line, so a shorter text leaves no remains of the
  // longer one drawn before it.
  EXPECT_TRUE(run.out.contains(QStringLiteral(" left\x1b[K"))) << run.out.toStdString();
  // One bar: no split of its own draws one beside it.
  EXPECT_FALSE(run.out.contains(QStringLiteral("elapsed"))) << run.out.toStdString();
}

// A source's target folder inside another's: setting one aside would move the other's files,
// so neither is split; a name between them in sorted order is no such case.
TEST_F(BatchTest, SourcesWhoseFoldersWouldNestAreNeitherSplit) {
  // The targets are mail/anna, mail/anna-x and mail/anna/x. As "-" sorts before "/", anna-x falls
  // between the outer folder and the one nested in it, so a check that compared sorted neighbours
  // alone would miss the nesting.
  Generate(QStringLiteral("src/mail/anna.nsf"), 5, 1);
  Generate(QStringLiteral("src/mail/anna-x.nsf"), 5, 2);
  Generate(QStringLiteral("src/mail/anna/x.nsf"), 5, 3);
  const QString json = Path(QStringLiteral("s.json"));
  const ProgramRun run =
      Split({QStringLiteral("--batch"), Path(QStringLiteral("src")), Path(QStringLiteral("out")),
             QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--recursive"),
             QStringLiteral("--json"), json});
  EXPECT_EQ(run.exitCode, 4);
  const QMap<QString, QJsonObject> sources = SummarySources(json);
  for (const char* name : {"mail/anna.nsf", "mail/anna/x.nsf"}) {
    const QJsonObject source = sources.value(QLatin1String(name));
    EXPECT_EQ(source[QStringLiteral("outcome")].toString(), QStringLiteral("failed")) << name;
    EXPECT_TRUE(Reason(source).contains(QStringLiteral("maps to the target folder of another")))
        << name;
  }
  EXPECT_EQ(sources.value(QStringLiteral("mail/anna-x.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("done"));
  // Neither of the two nested sources may have made the folder, not even the outer one, whose own
  // files would have fitted there.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/mail/anna"))));
}

// In German the summary names its columns, outcomes, reasons and totals in German; its JSON
// keeps them English.
TEST_F(BatchTest, TheSummarySpeaksGermanAndItsJsonStaysEnglish) {
  // anna and anna/x nest and so both fail, while bert is split. That gives the total of three
  // sources, one done and two failed, in the German text below.
  Generate(QStringLiteral("src/mail/anna.nsf"), 5, 1);
  Generate(QStringLiteral("src/mail/anna/x.nsf"), 5, 3);
  Generate(QStringLiteral("src/mail/bert.nsf"), 5, 2);
  const QString json = Path(QStringLiteral("s.json"));
  const ProgramRun run = Split(
      {QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--batch"),
       Path(QStringLiteral("src")), Path(QStringLiteral("out")), QStringLiteral("--by"),
       QStringLiteral("single"), QStringLiteral("--recursive"), QStringLiteral("--json"), json});
  EXPECT_EQ(run.exitCode, 4);
  for (const char* text :
       {"Quelle", "Ergebnis", "Grund", "fehlgeschlagen", "erledigt",
        "ergibt denselben Zielordner wie eine andere Quelle",
        "Gesamt: 3 Quellen (1 erledigt, 2 fehlgeschlagen)",
        "Stapel abgeschlossen, 2 Quellen wurden nicht geteilt: siehe Spalte „Ergebnis“."}) {
    // Read as UTF-8 because of the German quotation marks around the column name, which a Latin-1
    // reading would garble.
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text << "\n" << run.out.toStdString();
  }
  // Its sizes with a decimal comma.
  EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("; \\d+,\\d KB gelesen, "))))
      << run.out.toStdString();
  // The same run that printed German must write English outcomes and reasons, so whatever reads
  // the JSON need not know the language chosen.
  const QJsonObject anna = SummarySources(json).value(QStringLiteral("mail/anna.nsf"));
  EXPECT_EQ(anna[QStringLiteral("outcome")].toString(), QStringLiteral("failed"));
  EXPECT_TRUE(Reason(anna).contains(QStringLiteral("maps to the target folder of another")));
}

// What failed is redone only when asked; then it is done once.
TEST_F(BatchTest, AFailedSourceIsRetriedOnlyWithRetryFailed) {
  Generate(QStringLiteral("src/a.nsf"), 20, 1);
  const QString b = Path(QStringLiteral("src/b.nsf"));
  {
    // 8192 bytes of "x" are no database, so the first run records b as failed. The scope closes
    // the file before the batch opens it.
    QFile junk(b);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
  }
  const QString root = Path(QStringLiteral("out"));
  const QString json = Path(QStringLiteral("s.json"));
  const QStringList batch{
      QStringLiteral("--batch"), Path(QStringLiteral("src")), root, QStringLiteral("--by"),
      QStringLiteral("single"),  QStringLiteral("--json"),    json};
  EXPECT_EQ(Split(batch).exitCode, 4);
  // A good database takes the place of the junk under the same name. From here on only the
  // recorded failure keeps b from being split.
  ASSERT_TRUE(QFile::remove(b));
  Generate(QStringLiteral("src/b.nsf"), 20, 2);
  EXPECT_EQ(Split(batch).exitCode, 4);
  // Still the one start of the first run: the second run went by the record and did not look
  // whether the file had become good.
  EXPECT_EQ(SummarySources(json).value(QStringLiteral("b.nsf"))[QStringLiteral("starts")].toInt(),
            1);
  const ProgramRun retried = Split(batch + QStringList{QStringLiteral("--retry-failed")});
  EXPECT_EQ(retried.exitCode, 0) << retried.out.toStdString();
  const QMap<QString, QJsonObject> sources = SummarySources(json);
  // The retry concerns failed sources alone, so a, which was done in the first run, is not started
  // again.
  EXPECT_EQ(sources.value(QStringLiteral("a.nsf"))[QStringLiteral("starts")].toInt(), 1);
  EXPECT_EQ(sources.value(QStringLiteral("b.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("done"));
  EXPECT_EQ(Documents(root + QStringLiteral("/b")),
            DocumentsOfOneSplit(b, {QStringLiteral("--by"), QStringLiteral("single")}));
  EXPECT_TRUE(retried.out.endsWith(QStringLiteral("Batch completed: every source was split.\n")));
}

// The lines of a list: relative ones from the list's folder, absolute ones elsewhere by
// their whole path; comments and blank lines skipped.
TEST_F(BatchTest, AListNamesEachSourceAndItsTargetFolder) {
  Generate(QStringLiteral("lists/mail/anna.nsf"), 10, 1);
  const QString elsewhere = Generate(QStringLiteral("other/bert.nsf"), 10, 2);
  const QString list = Path(QStringLiteral("lists/sources.txt"));
  {
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A comment, a relative path, a blank line and an absolute path. encodeName writes the path in
    // the bytes the file system uses, so that it can be opened as read.
    file.write("# mail of the sales team\nmail/anna.nsf\n\n" + QFile::encodeName(elsewhere) + "\n");
  }
  const QString root = Path(QStringLiteral("out"));
  const ProgramRun run = Split(
      {QStringLiteral("--batch"), list, root, QStringLiteral("--by"), QStringLiteral("single")});
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_EQ(QDir(root + QStringLiteral("/mail/anna")).entryList({QStringLiteral("*.nsf")}),
            QStringList{QStringLiteral("anna.nsf")});
  // The absolute path is appended whole: /t/other/bert.nsf goes to out/t/other/bert, so sources of
  // the same name from different folders stay apart.
  EXPECT_EQ(QDir(root + elsewhere.chopped(4)).entryList({QStringLiteral("*.nsf")}),
            QStringList{QStringLiteral("bert.nsf")});
}

// Refused before anything is made: a target root in the source folder (the batch would
// find its own output), and words that do not make a batch.
TEST_F(BatchTest, RefusesWhatCannotMakeABatch) {
  Generate(QStringLiteral("src/a.nsf"), 5, 1);
  const QString src = Path(QStringLiteral("src"));
  const ProgramRun inside =
      Split({QStringLiteral("--batch"), src, src + QStringLiteral("/archive"),
             QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--recursive")});
  // Exit code 1 is for a batch that is well formed but cannot be run as asked. Words that make no
  // batch give 2 below.
  EXPECT_EQ(inside.exitCode, 1);
  EXPECT_TRUE(inside.err.contains(QStringLiteral("lies in the source folder")))
      << inside.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(src + QStringLiteral("/archive")));
  // Each entry is added to a batch that is otherwise complete, so the refusal can only come from
  // these words. With three shards the numbers run from 1 to 3, and 0/3 and 4/3 lie just outside
  // on either side.
  const struct {
    QStringList words;
    const char* says;
  } usage[] = {
      {{QStringLiteral("--shard"), QStringLiteral("0/3")}, "--shard"},
      {{QStringLiteral("--shard"), QStringLiteral("4/3")}, "--shard"},
      {{QStringLiteral("--jobs"), QStringLiteral("0")}, "--jobs"},
      {{QStringLiteral("--plan")}, "--plan"},
      {{QStringLiteral("--limit"), QStringLiteral("1MB")}, "--limit"},
  };
  for (const auto& u : usage) {
    QStringList words{QStringLiteral("--batch"), src, Path(QStringLiteral("out")),
                      QStringLiteral("--by"), QStringLiteral("single")};
    const ProgramRun run = Split(words + u.words);
    EXPECT_EQ(run.exitCode, 2) << u.says;
    EXPECT_TRUE(run.err.contains(QLatin1String(u.says))) << run.err.toStdString();
  }
  // Checked after all the refused calls, so none of them may have made the target root.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out"))));
  EXPECT_EQ(Split({QStringLiteral("--batch-summary"), Path(QStringLiteral("nothing"))}).exitCode,
            1);
}

// SIGTERM stops the running splits cleanly: they are recorded interrupted, and what never
// started is named not done; the rerun finishes the rest.
TEST_F(BatchTest, SigtermStopsTheChildrenAndTheRerunFinishes) {
  Generate(QStringLiteral("src/a.nsf"), 10, 1);
  const QString held = Generate(QStringLiteral("src/b.nsf"), 10, 2);
  Generate(QStringLiteral("src/c.nsf"), 10, 3);
  HeldLock lock(held);  // b's split waits on it: the moment to stop the batch
  ASSERT_TRUE(lock.Held());
  const QString root = Path(QStringLiteral("out"));
  const QString json = Path(QStringLiteral("s.json"));
  // With one job the sources run in turn: a is finished and b is waiting on the lock when the
  // signal comes, and c has not been started. This gives the three different outcomes checked
  // below.
  const QStringList batch{
      QStringLiteral("--batch"), Path(QStringLiteral("src")), root,
      QStringLiteral("--by"),    QStringLiteral("single"),    QStringLiteral("--jobs"),
      QStringLiteral("1"),       QStringLiteral("--json"),    json};
  QProcess process;
  process.start(QStringLiteral(QUENDRA_SPLIT), batch);
  ASSERT_TRUE(process.waitForStarted());
  const QString state = root + QStringLiteral("/.quendra-batch/state.jsonl");
  QDeadlineTimer deadline(60000);
  // Opens the file afresh on each call, since the batch goes on writing it, and takes a missing
  // file as not started yet. The match is on the exact bytes, so it depends on "event" coming
  // directly before "key" without spaces. The key is the name without its extension.
  auto startedB = [&] {
    QFile file(state);
    return file.open(QIODevice::ReadOnly) &&
           file.readAll().contains("\"event\":\"start\",\"key\":\"b\"");
  };
  while (!startedB() && !deadline.hasExpired()) QThread::msleep(5);
  // The loop also ends when the minute is up, so this tells a start that was seen from a timeout.
  ASSERT_TRUE(startedB());
  // While it runs: a second batch of the same shard is refused, and the summary says that
  // b is running (its batch holds the state), not interrupted.
  const ProgramRun second = Split(batch);
  // Refused while the first batch runs, because two writers of one state file could both start the
  // same source.
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_TRUE(second.err.startsWith(QStringLiteral("Another batch is running into")))
      << second.err.toStdString();
  const QString live = Path(QStringLiteral("live.json"));
  // Reading the summary is allowed while the batch runs. The exit code is 4 because not every
  // source is done yet.
  EXPECT_EQ(
      Split({QStringLiteral("--batch-summary"), root, QStringLiteral("--json"), live}).exitCode, 4);
  EXPECT_EQ(
      SummarySources(live).value(QStringLiteral("b.nsf"))[QStringLiteral("outcome")].toString(),
      QStringLiteral("running"));
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  ASSERT_TRUE(process.waitForFinished(60000));
  // A batch stopped by a signal ends with 3, which sets it apart from one that ran through with
  // failures, which gives 4.
  EXPECT_EQ(process.exitCode(), 3);
  QMap<QString, QJsonObject> sources = SummarySources(json);
  EXPECT_EQ(sources.value(QStringLiteral("a.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("done"));
  EXPECT_EQ(sources.value(QStringLiteral("b.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("interrupted"));
  EXPECT_EQ(sources.value(QStringLiteral("c.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("not done"));

  lock.Release();
  // No --retry-failed is given: interrupted and not done sources are taken up by a plain rerun,
  // unlike failed ones.
  const ProgramRun rerun = Split(batch);
  EXPECT_EQ(rerun.exitCode, 0) << rerun.out.toStdString();
  sources = SummarySources(json);
  for (const char* name : {"a.nsf", "b.nsf", "c.nsf"}) {
    EXPECT_EQ(sources.value(QLatin1String(name))[QStringLiteral("timesDone")].toInt(), 1) << name;
  }
  // a was finished before the signal, so the rerun must not start it again.
  EXPECT_EQ(sources.value(QStringLiteral("a.nsf"))[QStringLiteral("starts")].toInt(), 1);
}

// The process ids of `pid`'s children.
QList<pid_t> ChildrenOf(qint64 pid) {
  QList<pid_t> children;
  // The kernel lists children under the thread that started them, so the lists of all threads are
  // joined to get those of the process.
  for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile file(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
    // A thread can end between the listing and this open, in which case there is nothing to read
    // for it.
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Splitting an empty list still gives one empty word. Kept, it would become process id 0, and
    // a signal sent to 0 goes to the caller's whole process group, here the test itself.
    for (const QByteArray& word : file.readAll().simplified().split(' '))
      if (!word.isEmpty()) children.append(static_cast<pid_t>(word.toInt()));
  }
  return children;
}

// A split that dies (here: killed while it waits on a locked source) ends its source
// alone: the others are split, and the summary says how it ended.
TEST_F(BatchTest, ASplitThatDiesEndsItsSourceAlone) {
  Generate(QStringLiteral("src/a.nsf"), 10, 1);
  const QString held = Generate(QStringLiteral("src/b.nsf"), 10, 2);
  Generate(QStringLiteral("src/c.nsf"), 10, 3);
  HeldLock lock(held);
  ASSERT_TRUE(lock.Held());
  const QString root = Path(QStringLiteral("out"));
  const QString json = Path(QStringLiteral("s.json"));
  QProcess process;
  process.start(QStringLiteral(QUENDRA_SPLIT),
                {QStringLiteral("--batch"), Path(QStringLiteral("src")), root,
                 QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--jobs"),
                 QStringLiteral("1"), QStringLiteral("--json"), json});
  ASSERT_TRUE(process.waitForStarted());
  const QString state = root + QStringLiteral("/.quendra-batch/state.jsonl");
  auto startedB = [&] {
    QFile file(state);
    return file.open(QIODevice::ReadOnly) &&
           file.readAll().contains("\"event\":\"start\",\"key\":\"b\"");
  };
  // The start can be recorded before the child process is there, so the loop waits for both. While
  // the record is missing the children are not asked for, and the list stays empty.
  QDeadlineTimer deadline(60000);
  QList<pid_t> children;
  while ((!startedB() || (children = ChildrenOf(process.processId())).isEmpty()) &&
         !deadline.hasExpired())
    QThread::msleep(5);
  // One job means one split at a time. The assertion also guards the kill below, which takes the
  // first entry of a list that must not be empty.
  ASSERT_EQ(children.size(), 1);
  ::kill(children.front(), SIGKILL);
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 4);
  const QMap<QString, QJsonObject> sources = SummarySources(json);
  EXPECT_EQ(sources.value(QStringLiteral("a.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("done"));
  // c comes after b, so its being done shows that the batch went on after the split died.
  EXPECT_EQ(sources.value(QStringLiteral("c.nsf"))[QStringLiteral("outcome")].toString(),
            QStringLiteral("done"));
  const QJsonObject b = sources.value(QStringLiteral("b.nsf"));
  EXPECT_EQ(b[QStringLiteral("outcome")].toString(), QStringLiteral("failed"));
  // SIGKILL is signal 9. The dead split could give no reason of its own, so the batch must name
  // the signal.
  EXPECT_EQ(Reason(b), QStringLiteral("quendra-split ended by signal 9"));
}

// The batch killed outright at a few moments, then run again: every source is split once,
// its target holds each document once, and a half-made target is set aside and named.
TEST_F(BatchTest, AKilledBatchRerunSplitsEachSourceOnce) {
  QStringList names;
  for (int i = 0; i < 6; ++i) {
    names.append(QStringLiteral("m%1.nsf").arg(i));
    Generate(QStringLiteral("src/") + names.last(), 150, i + 1);
  }
  const QStringList options{QStringLiteral("--by"), QStringLiteral("multiple")};
  const QString root = Path(QStringLiteral("out"));
  const QString json = Path(QStringLiteral("s.json"));
  const QStringList batch =
      QStringList{QStringLiteral("--batch"), Path(QStringLiteral("src")), root} + options +
      QStringList{QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--json"), json};
  const QString state = root + QStringLiteral("/.quendra-batch/state.jsonl");
  // The state file is kept from run to run, so this counts the starts of all runs so far, not
  // those of the current one. A file that does not exist yet counts as zero.
  auto starts = [&] {
    QFile file(state);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count("\"event\":\"start\"") : 0;
  };
  // Killed after the second, fourth and seventh start seen.
  for (const int after : {2, 4, 7}) {
    QProcess process;
    process.start(QStringLiteral(QUENDRA_SPLIT), batch);
    ASSERT_TRUE(process.waitForStarted());
    while (starts() < after && process.state() == QProcess::Running) QThread::usleep(200);
    // On Unix this sends SIGKILL, so the batch has no chance to record the interruption or tidy up
    // as it does on SIGTERM. The rerun has to manage with whatever was written by then.
    process.kill();
    process.waitForFinished();
  }
  const ProgramRun rerun = Split(batch);
  EXPECT_EQ(rerun.exitCode, 0) << rerun.out.toStdString() << rerun.err.toStdString();
  const QMap<QString, QJsonObject> sources = SummarySources(json);
  // How many targets are caught half made depends on the moment of each kill, so the number is
  // only recorded with the test result and not checked.
  int setAside = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QJsonObject source = sources.value(name);
    EXPECT_EQ(source[QStringLiteral("timesDone")].toInt(), 1);
    // The target must match an undisturbed split, so nothing from a killed attempt may be left in
    // it, neither missing nor doubled documents.
    EXPECT_EQ(Documents(root + u'/' + name.chopped(4)),
              DocumentsOfOneSplit(Path(QStringLiteral("src/") + name), options));
    // A source without folders set aside gives an empty array, and the loop does nothing. Those
    // that exist must still be on disk and be named in the output.
    for (const QJsonValue& folder : source[QStringLiteral("setAside")].toArray()) {
      EXPECT_TRUE(QFileInfo(folder.toString()).isDir());
      EXPECT_TRUE(rerun.out.contains(folder.toString()));
      ++setAside;
    }
  }
  EXPECT_EQ(QDir(Path(QStringLiteral("src"))).entryList(QDir::Files).size(), names.size());
  RecordProperty("setAside", setAside);
}

// A disk that fills: the source it stops is redone later, no new source starts, and the
// summary names what was not done.
TEST_F(BatchTest, AFullDiskStartsNoNewSource) {
  if (!CanIsolate()) GTEST_SKIP() << "no mount namespace here for a small file system";
  // The sources must be large enough that at least one fits on the 4 MB disk but not all six,
  // because the checks at the end need both outcomes.
  for (int i = 0; i < 6; ++i) Generate(QStringLiteral("src/m%1.nsf").arg(i), 20, i + 1, 50000);
  const QString disk = Path(QStringLiteral("disk"));
  ASSERT_TRUE(QDir().mkpath(disk));
  const QString json = Path(QStringLiteral("s.json"));
  // The small file system lives in a mount namespace of its own and is gone when the run ends, so
  // the result is copied here for the checks.
  const QString kept = Path(QStringLiteral("kept"));
  // The arguments are the mount point, the program, the source folder, the JSON file and the copy.
  // The JSON lies outside the small disk, so the summary can be written when that is full. The
  // exit code of the batch is saved before cp replaces it, and 90 marks a mount that failed.
  const QString script = QStringLiteral(
      "mount -t tmpfs -o size=4m tmpfs \"$1\" || exit 90\n"
      "\"$2\" --batch \"$3\" \"$1/out\" --by single --jobs 1 --json \"$4\"; rc=$?\n"
      "cp -a \"$1/out\" \"$5\"; exit $rc\n");
  const ProgramRun run = RunIsolated(
      script, {disk, QStringLiteral(QUENDRA_SPLIT), Path(QStringLiteral("src")), json, kept});
  ASSERT_NE(run.exitCode, 90) << run.err.toStdString();
  EXPECT_EQ(run.exitCode, 4) << run.out.toStdString() << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("/out\" is full: no new source was started.")))
      << run.out.toStdString();
  QMap<QString, int> outcomes;
  for (const QJsonObject& source : SummarySources(json)) {
    const QString outcome = source[QStringLiteral("outcome")].toString();
    ++outcomes[outcome];
    if (outcome != QLatin1String("done")) continue;
    const QString name = source[QStringLiteral("name")].toString();
    // As kept did not exist before, cp makes it the copy of out itself, so m0.nsf is found in
    // kept/m0 and not in kept/out/m0.
    EXPECT_EQ(Documents(kept + u'/' + name.chopped(4)),
              DocumentsOfOneSplit(Path(QStringLiteral("src/") + name),
                                  {QStringLiteral("--by"), QStringLiteral("single")}));
  }
  EXPECT_GT(outcomes.value(QStringLiteral("done")), 0);
  EXPECT_GT(outcomes.value(QStringLiteral("not done")), 0);
  // A source stopped by the full disk counts as not done, so a plain rerun takes it up once there
  // is room, without --retry-failed.
  EXPECT_EQ(outcomes.value(QStringLiteral("failed")), 0);
}

// K machines take disjoint slices that together are every source; the summary of the
// target root merges their state files.
TEST_F(BatchTest, ShardsSplitDisjointSlicesAndTheSummaryMergesThem) {
  for (int i = 0; i < 9; ++i) Generate(QStringLiteral("src/u%1.nsf").arg(i), 5, i + 1);
  const QString root = Path(QStringLiteral("out"));
  // The slices for shards 1 to 3 hold five, one and three sources: they need not be even, but they
  // must not move. If two machines disagreed about them, a source could be split twice or not at
  // all.
  const char* const kSlices[] = {"u1.nsf u4.nsf u5.nsf u6.nsf u7.nsf", "u8.nsf",
                                 "u0.nsf u2.nsf u3.nsf"};
  QStringList seen;
  for (int shard = 1; shard <= 3; ++shard) {
    const QString json = Path(QStringLiteral("shard%1.json").arg(shard));
    const ProgramRun run =
        Split({QStringLiteral("--batch"), Path(QStringLiteral("src")), root, QStringLiteral("--by"),
               QStringLiteral("single"), QStringLiteral("--shard"),
               QStringLiteral("%1/3").arg(shard), QStringLiteral("--json"), json});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The keys of a QMap come sorted, so the joined names can be compared with the fixed text. The
    // summary of a shard names its own sources alone.
    const QStringList names = SummarySources(json).keys();
    // The slices stay where they are between versions: machines of one job may run two.
    EXPECT_EQ(names.join(u' '), QLatin1String(kSlices[shard - 1])) << shard;
    for (const QString& name : names) {
      EXPECT_FALSE(seen.contains(name)) << name.toStdString();
      seen.append(name);
    }
    // A state file for each shard lets the machines share one target root without writing to the
    // same file.
    EXPECT_TRUE(
        QFileInfo::exists(root + QStringLiteral("/.quendra-batch/state-%1-of-3.jsonl").arg(shard)));
  }
  // Gathered shard by shard, the names are out of order, while the merged summary below returns
  // them sorted. With no repeats found above, nine names mean that no source was left out.
  seen.sort();
  EXPECT_EQ(seen.size(), 9);
  const QString merged = Path(QStringLiteral("merged.json"));
  const QString report = Path(QStringLiteral("merged.html"));
  const ProgramRun summary =
      Split({QStringLiteral("--batch-summary"), root, QStringLiteral("--json"), merged,
             QStringLiteral("--report"), report});
  EXPECT_EQ(summary.exitCode, 0) << summary.err.toStdString();
  EXPECT_EQ(SummarySources(merged).keys(), seen);
  EXPECT_TRUE(summary.out.contains(QStringLiteral("Total: 9 sources (9 done)")))
      << summary.out.toStdString();
  QFile html(report);
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  // u8 is the single source of the second shard, so finding it in the report shows that the other
  // state files were merged in.
  EXPECT_TRUE(html.readAll().contains("<td>u8.nsf</td><td>done</td>"));
}

}  // namespace
