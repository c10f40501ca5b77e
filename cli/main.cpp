// quendra-split: the split engine from the command line.
#include "cli/batch_command.h"
#include "cli/batch_summary.h"
#include "cli/split_command.h"
#include "cli/tree_command.h"
#include "manager/notes/messages.h"
#include "manager/notes/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation and leaves it in English; Usage() looks it
// up when it is printed, by which time a translation may be installed. The English text is the
// lookup key, so any edit, even of a space, makes an existing translation miss until it is updated
// too. The context "quendra-split" has to match the one in Usage().
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "quendra-split",
    "usage: quendra-split --tree SOURCE.nsf [--json]\n"
    "       quendra-split SOURCE.nsf TARGET_FOLDER --by single|multiple|size|date|year\n"
    "                     [--limit N[B|KB|MB|GB]] [--range FROM:TO]...\n"
    "                     [--folder PATH]... [--no-subfolders] [--file-per-range]\n"
    "                     [--copy-per-folder [--one-copy]] [--plan]\n"
    "                     [--report FILE.html] [--json FILE.json] [--quiet]\n"
    "       quendra-split --batch LIST|FOLDER TARGET_ROOT --by ... [the split's options]\n"
    "                     [--recursive] [--jobs N] [--retry-failed] [--shard I/K]\n"
    "                     [--report FILE.html] [--json FILE.json] [--quiet]\n"
    "       quendra-split --batch-summary TARGET_ROOT [--json FILE.json] [--report FILE.html]\n"
    "       quendra-split --version\n"
    "  --tree            print the folder tree of SOURCE as the manager shows it (a\n"
    "                    database in Notes' own format: its views and folders)\n"
    "  --by              the split: size (--limit), date (--range YYYY-MM-DD:YYYY-MM-DD),\n"
    "                    year (--range YYYY:YYYY), single (the folders into one file),\n"
    "                    multiple (each folder into a file of its own)\n"
    "  --folder PATH     split this folder and those below it (levels joined by \"\\\");\n"
    "                    repeatable; without it every folder is split\n"
    "  --no-subfolders   only the folders named, not those below them\n"
    "  Each document is stored once in the files of a run (once in each file of\n"
    "  multiple) and filed there into every ticked folder that lists it; a size\n"
    "  part never passes the limit but for one document larger than it.\n"
    "  Names: a folder's file after its whole path (Customers-Helix Labs-Contracts_mail.nsf),\n"
    "  size parts as their titles count (mail_part1.nsf), a taken name with \" (2)\"; the\n"
    "  selected folders' title ends \"(selected folders)\". What holds no document (the\n"
    "  grouping node \"Folders\", an empty folder's file) gets no file and no folder.\n"
    "  A file's title ends \" (incomplete)\" until its last document is in.\n"
    "  The same request run again into the same TARGET_FOLDER continues a stopped or\n"
    "  killed run: the files it wrote whole are kept, the one it was writing is finished,\n"
    "  the rest made (the run record .quendra-run.json lists what each file holds; not\n"
    "  with --copy-per-folder). After a run that ended, or for another request or a\n"
    "  changed source, a run starts anew.\n"
    "  A view or folder is made with the source's design (a view stays a view) and a\n"
    "  copy keeps its document's UNID.\n"
    "  --file-per-range  with date or year: a file for each range (mail_2015-2017.nsf),\n"
    "                    a document of overlapping ranges in the first one's\n"
    "  --plan            print the files the split would make as a table (file, title,\n"
    "                    documents, MB, folders), the documents in no file, warnings (a\n"
    "                    file without a document, overlapping ranges, ranges without a\n"
    "                    document, files more than twice the source) and the totals, and\n"
    "                    make nothing; with --json also as JSON; a database in\n"
    "                    Notes' own format is planned, not split, by size, date or year\n"
    "  --copy-per-folder each ticked folder copies its documents again, into the file\n"
    "                    being written, and a size part is checked before each document;\n"
    "                    the files keep the names and titles splits gave before\n"
    "  --one-copy        with --copy-per-folder: copy a document into a target file once,\n"
    "                    filed into each ticked folder that lists it there\n"
    "  --report FILE     write the HTML report (the run's time, the files made, the rows)\n"
    "  --json FILE       write the rows, the files made and the run's time as JSON\n"
    "  --quiet           no progress bar and no table\n"
    "  --batch           split each .nsf file of FOLDER (--recursive: and of its subfolders)\n"
    "                    or each file LIST names (one a line) by its own quendra-split, into\n"
    "                    TARGET_ROOT/NAME/ (mail/anna.nsf into TARGET_ROOT/mail/anna/), up to\n"
    "                    --jobs at once (default: the cores, at most 4); a rerun skips what\n"
    "                    is done, redoes what was interrupted and, with --retry-failed,\n"
    "                    what failed\n"
    "  --shard I/K       with --batch: only the I-th of K slices of the sources\n"
    "  --batch-summary   the summary of the batches written into TARGET_ROOT, shards merged\n"
    "Exit codes: 0 done, 1 input refused, the first target not created or an output file\n"
    "not written, 2 usage error, 3 stopped (Ctrl+C, SIGTERM, SIGHUP), 4 completed with\n"
    "failed items or target files not created.\n");

// A file grown past `ulimit -f` fails its write (EFBIG) instead of ending
// the program by SIGXFSZ: the run handles it as it handles a full disk.
void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

// Runs before every library's initialisers, the loader's work being the
// only moment left in which Ctrl+C ends the program by the signal's default.
// The tree listing keeps that default.
QByteArray Usage() { return QCoreApplication::translate("quendra-split", kUsage).toUtf8(); }

// Called twice, by the loader and again from main, so what it does must bear repeating. On the
// first call no library has been initialised yet, Qt included, which is why it works on the raw
// argv with strcmp and uses no Qt type.
void CatchInterruptsAtLoad(int argc, char** argv, char** /*envp*/) {
  IgnoreFileSizeLimitSignal();
  // The count is tested first, as argv[1] is a null pointer when the program is started without
  // arguments.
  const bool treeMode = argc > 1 && std::strcmp(argv[1], "--tree") == 0;
  if (!treeMode) CatchEarlyInterrupts();
}

}  // namespace

using LoadHook = void (*)(int, char**, char**);
// The loader calls the pointers in .preinit_array with argc, argv and the environment, ahead of
// the initialisers of all shared libraries; hence the unused third parameter. The section counts
// only in an executable, so this cannot move into a shared library. Nothing in the program refers
// to the constant, and `used` keeps it from being dropped.
[[gnu::section(".preinit_array"), gnu::used]] static const LoadHook kCatchInterruptsAtLoad =
    CatchInterruptsAtLoad;

namespace {

// The first argument that does not survive decoding: a file name in another
// encoding, which the program would otherwise look for, or make, under a
// replaced name. Empty when all are UTF-8.
QString FirstNameNotUtf8(int argc, char** argv) {
  // Starts at 1: the program's own name is not an input.
  for (int i = 1; i < argc; ++i) {
    const QByteArray word(argv[i]);
    // Decoding replaces bytes that are not valid, so they do not come back on encoding. A Latin-1
    // "é" is the single byte E9; it decodes to the replacement character, which encodes as EF BF
    // BD and so differs. The decoded form is returned because the caller prints it.
    if (QFile::encodeName(QFile::decodeName(word)) != word) return QFile::decodeName(word);
  }
  return QString();
}

}  // namespace

// The order of the set-up matters: the signals first, the allocator before any thread exists, then
// the application object, the check of the names, the language, and last the choice of the mode.
// The modes that do work return their own exit code, which becomes the program's.
int main(int argc, char* argv[]) {
  // Again at the first instruction, should a loader have skipped the hook above.
  CatchInterruptsAtLoad(argc, argv, nullptr);
  // The split runs on a worker thread. An arena of its own grows a page at a
  // time (an mprotect for every page SQLite's caches take); the main arena
  // grows in steps of 128 KB.
  mallopt(M_ARENA_MAX, 1);
  // Has to exist before arguments() is called and before a translation can be installed.
  QCoreApplication app(argc, argv);
  // Tests the raw argv, since the words from arguments() are already decoded and no longer show
  // what was lost. No translation is installed yet, so this message appears in English.
  if (const QString name = FirstNameNotUtf8(argc, argv); !name.isEmpty()) {
    std::fprintf(stderr, "%s\n", QString(kMsgNameNotUtf8).arg(name).toUtf8().constData());
    return 1;
  }
  // Drops the program's name, so the first word left can be the mode.
  QStringList args = QCoreApplication::arguments().mid(1);
  const QString language = TakeLanguageArgument(args);
  // A missing translation is reported only if a language was asked for on the command line; one
  // picked by other means fails silently. Either way the run goes on.
  if (!InstallTranslation(app, ChosenLanguage(language)) && !language.isEmpty()) {
    std::fprintf(stderr, "%s\n",
                 QString(kMsgTranslationMissing).arg("quendra-split").toUtf8().constData());
  }
  // The split has no mode word, so its first word is already an argument. With "mail.nsf out --by
  // single", `mode` becomes "mail.nsf" and matches nothing below; this copy still holds all four
  // words for RunSplitCommand.
  const QStringList splitArgs = args;
  // takeFirst() must not be called on an empty list, hence the test; an empty `mode` then leads to
  // the usage text below.
  const QString mode = args.isEmpty() ? QString() : args.takeFirst();

  // These commands get the words after the mode, without the mode itself.
  if (mode == QLatin1String("--tree")) return RunTreeCommand(args, stdout, stderr);
  if (mode == QLatin1String("--batch")) return RunBatchCommand(args, stdout, stderr);
  if (mode == QLatin1String("--batch-summary")) return RunBatchSummaryCommand(args, stdout, stderr);
  if (mode == QLatin1String("--version")) {
    std::fputs("quendra-split (Velmora Quendra) " VQ_VERSION "\n", stdout);
    return 0;
  }
  // Help that was asked for is a result: it goes to stdout with exit code 0. The same text for a
  // call without arguments goes to stderr with code 2, so a script can tell them apart.
  if (mode == QLatin1String("--help") || mode == QLatin1String("-h")) {
    std::fputs(Usage().constData(), stdout);
    return 0;
  }
  if (mode.isEmpty()) {
    std::fputs(Usage().constData(), stderr);
    return 2;
  }
  // Whatever is no known mode ends up here, so a mistyped mode is reported by the split's own
  // argument check.
  return RunSplitCommand(splitArgs, stdout, stderr);
}
