// Splits through the real window, side by side with quendra-split on the same source.
//
//   CMemoryFolderTree tree;           // outlives the window
//   ShellFixture shell;
//   RunEndGuard guard(shell);         // a failed check never leaves a split running
//   QVERIFY(OpenSourceInSheet(shell.Sheet(), mailFile, tree));
//   ... set Sheet().Options(), EnterStatusPage(shell), check the running state,
//   QVERIFY(WaitForSplitEnd(shell));
//
// Rows are compared as seven texts each, read from the grid and from quendra-split's JSON.
#pragma once

#include "manager/engine/status_grid_model.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/folder_tree_checks.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/messages.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/statuspage.h"
#include "tests/support/program_run.h"
#include "tests/support/status_grid_rows.h"
#include "tests/wizard/shell_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using SplitRows = QList<QStringList>;

inline const QString kCompletedMessage = kMsgCompleted;
inline const QString kStoppedMessage = kMsgStopped;

// A generated mail file of `docs` documents at `path`.
inline bool GenerateMailFile(const QString& path, int docs, int attachmentBytes = 0) {
  QStringList args{QStringLiteral("generate"), path, QStringLiteral("--docs"),
                   QString::number(docs), QStringLiteral("--folders"), QStringLiteral("3")};
  if (attachmentBytes > 0)
    args << QStringLiteral("--attachment-bytes") << QString::number(attachmentBytes);
  const ProgramRun run = RunProgram(QStringLiteral(QUENDRA_NSF), args);
  return run.exitCode == 0;
}

// What the source page's Next does, and the operation page's tree with every item ticked.
inline bool OpenSourceInSheet(CVSMainSheet& sheet, const QString& path, CMemoryFolderTree& tree) {
  QString error;
  if (!InitNotesSession(sheet.SessionContext(), error)) return false;
  auto source = std::make_unique<CVelmoraNSFFileManager>(&sheet.SessionContext().m_session);
  if (!source->OpenDatabase(path, error)) return false;
  source->FillFolderTree(error, tree);
  tree.SetCheck(tree.GetRoot(), true);
  SetCheckBelow(tree, tree.GetRoot(), true);
  sheet.SetSource(std::move(source));
  sheet.StatusPage()->SetFolderTree(&tree);
  sheet.Options()->sourcePath = path;
  sheet.Options()->sourceFileName = QFileInfo(path).fileName();
  return true;
}

// Straight to the status page (the options set by the test), its entry handled and nothing
// else: the split has started and its end has not been seen yet.
inline void EnterStatusPage(ShellFixture& shell) {
  shell.Sheet().SetCurPage(2);
  shell.Sheet().ShowCurrentPage(false);
  QCoreApplication::sendPostedEvents(shell.Sheet().StatusPage(), QEvent::MetaCall);
}

// Next on the operation page, as the user presses it, and the status page's entry handled.
inline void NextToStatusPage(ShellFixture& shell) {
  shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
  QCoreApplication::sendPostedEvents(&shell.Frame(), QEvent::MetaCall);  // the queued command
  QCoreApplication::sendPostedEvents(shell.Sheet().StatusPage(), QEvent::MetaCall);
}

// The source page's Browse (answered with `source`) and Next, then the operation page's Browse
// answered with `target`, as the user takes them.
inline void BrowseToOperationPage(ShellFixture& shell, const QString& source,
                                  const QString& target) {
  CVSMainSheet& sheet = shell.Sheet();
  shell.Dialogs().QueuePath(source);
  QTest::mouseClick(sheet.SourcePage()->BrowseButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QVERIFY(QTest::qWaitFor([&] {
    return sheet.SourcePage()->IsSizeShown() &&
           shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->isEnabled();
  }));
  shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
  QVERIFY(shell.WaitForPage(1));
  shell.Dialogs().QueuePath(target);
  QTest::mouseClick(sheet.OperationPage()->BrowseButton(), Qt::LeftButton);
  ShellFixture::Settle();
}

// Opens `source` as the source page's Next does, sets the target folder and the operation,
// and enters the status page: the split has started.
inline bool StartSplitInSheet(ShellFixture& shell, CMemoryFolderTree& tree, const QString& source,
                              const QString& target, SplitOperation operation) {
  if (!OpenSourceInSheet(shell.Sheet(), source, tree)) return false;
  shell.Sheet().Options()->targetFolder = target;
  shell.Sheet().Options()->operation = operation;
  EnterStatusPage(shell);
  return true;
}

inline int EndMessages(const ShellFixture& shell) {
  int count = 0;
  for (const vq::kit::DialogRequest& request :
       const_cast<ShellFixture&>(shell).Dialogs().Requests()) {
    // Every end message starts so: stopped, completed, completed with failures.
    const bool box = request.kind == vq::kit::DialogRequest::Message ||
                     request.kind == vq::kit::DialogRequest::Information;
    if (box && request.text.startsWith(u"Process ")) ++count;
  }
  return count;
}

// The texts of the message boxes shown, warnings and information alike, in order.
inline QStringList ShownTexts(const ShellFixture& shell) {
  QStringList texts;
  for (const vq::kit::DialogRequest& request :
       const_cast<ShellFixture&>(shell).Dialogs().Requests()) {
    if (request.kind == vq::kit::DialogRequest::Message ||
        request.kind == vq::kit::DialogRequest::Information)
      texts << request.text;
  }
  return texts;
}

// Waits until the status page has said how the run ended; false when it has not in time.
inline bool WaitForSplitEnd(ShellFixture& shell, int timeoutMs = 120000) {
  const int before = EndMessages(shell);
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    if (EndMessages(shell) > before && !shell.Sheet().IsSplitRunning()) return true;
    QTest::qWait(5);
  }
  return false;
}

// Stops a split that a failed check left running, so the window goes away cleanly.
class RunEndGuard {
 public:
  explicit RunEndGuard(ShellFixture& shell) : shell_(shell) {}
  ~RunEndGuard() {
    if (!shell_.Sheet().IsSplitRunning()) return;
    shell_.Sheet().StatusPage()->SetStopState(RUN_STATE_STOP);
    WaitForSplitEnd(shell_);
  }
  RunEndGuard(const RunEndGuard&) = delete;
  RunEndGuard& operator=(const RunEndGuard&) = delete;

 private:
  ShellFixture& shell_;
};

inline SplitRows TextsOf(const QList<StatusRowSeen>& rows) {
  SplitRows texts;
  for (const StatusRowSeen& row : rows) {
    texts << QStringList{row.nsfName,
                         row.folderName,
                         QString::number(row.itemCount),
                         QString::number(row.processed),
                         QString::number(row.filtered),
                         QString::number(row.failed),
                         row.status};
  }
  return texts;
}

inline SplitRows GridRowsOf(const CStatusGridModel& grid) {
  return TextsOf(ReadGridStatusRows(grid));
}

inline SplitRows JsonRowsOf(const QString& jsonPath) {
  return TextsOf(ReadJsonStatusRows(jsonPath));
}

// The rows of folders whose file was not made, as they held no document.
inline qsizetype RowsWithoutFile(const SplitRows& rows) {
  return std::count_if(rows.begin(), rows.end(),
                       [](const QStringList& row) { return row.last() == kStatusNoFileMade; });
}

// Every row names a file that exists, but a folder's without a document, which names none.
inline void ExpectEveryRowsFile(const SplitRows& rows) {
  for (const QStringList& row : rows) {
    if (row.last() == kStatusNoFileMade) {
      QVERIFY2(row.first().isEmpty(), qPrintable(row.first()));
    } else {
      QVERIFY2(QFileInfo::exists(row.first()), qPrintable(row.first()));
    }
  }
}

// The window's end message of a completed run whose JSON quendra-split wrote: the count of
// source documents in no target file follows on a second line when there are any.
inline QString CompletedMessageFor(const QString& jsonPath) {
  QFile file(jsonPath);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("(missing %1)").arg(jsonPath);
  const qint64 left = QJsonDocument::fromJson(file.readAll()).object().value("notInAnyTarget").toInteger();
  if (left <= 0) return kCompletedMessage;
  return kCompletedMessage + u'\n' +
         QString(kMsgNotInAnyTarget).replace(kMsgCountPlaceholder, QString::number(left));
}

// quendra-split on `source` into `targetFolder` with `choice` (--by ...), writing its JSON
// rows and its report.
inline ProgramRun RunQuendraSplit(const QString& source, const QString& targetFolder,
                                  const QStringList& choice, const QString& jsonPath,
                                  const QString& reportPath) {
  QStringList args{source, targetFolder};
  args << choice << QStringLiteral("--json") << jsonPath << QStringLiteral("--report")
       << reportPath << QStringLiteral("--quiet");
  return RunProgram(QStringLiteral(QUENDRA_SPLIT), args);
}

// The files a split made, by name.
inline QStringList NsfFilesIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.nsf")}, QDir::Files, QDir::Name);
}
