/*
 * Reads the words after `--tree`, fills an in-memory folder tree from the source and prints it as
 * text or JSON. A source that IsRealSource accepts goes to RunRealTree before a session is started
 * here. Otherwise the tree is filled through the manager and printed once manager and session have
 * ended, which works because the tree object outlives both.
 */
#include "cli/tree_command.h"

#include "cli/real_split.h"
#include "cli/terminal_text.h"
#include "cli/tree_format.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"

namespace {

void Print(std::FILE* stream, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void PrintLine(std::FILE* stream, const QString& text) {
  Print(stream, TerminalText(text, true).toUtf8() + '\n');
}

}  // namespace

int RunTreeCommand(const QStringList& args, std::FILE* out, std::FILE* err) {
  QString source;
  bool json = false;
  for (const QString& arg : args) {
    // `--json` may stand before or after the source. Another word starting with a dash, or a
    // second source, is a usage error.
    if (arg == QLatin1String("--json")) {
      json = true;
    } else if (arg.startsWith(u'-') || !source.isEmpty()) {
      PrintLine(err, QCoreApplication::translate("quendra-split",
                                                 "quendra-split --tree: unexpected argument \"%1\"")
                         .arg(arg));
      return 2;
    } else {
      source = arg;
    }
  }
  if (source.isEmpty()) {
    PrintLine(err, QCoreApplication::translate("quendra-split",
                                               "usage: quendra-split --tree SOURCE.nsf [--json]"));
    return 2;
  }

  if (IsRealSource(source)) return RunRealTree(source, json, out, err);

  CNotesSessionContext context;
  QString errorText;
  if (!InitNotesSession(context, errorText)) {
    PrintLine(err, errorText);
    return 1;
  }
  CMemoryFolderTree tree;
  {
    // Released before the session ends, as the manager does.
    CVelmoraNSFFileManager manager(&context.m_session);
    if (!manager.OpenDatabase(source, errorText)) {
      PrintLine(err, errorText);
      return 1;
    }
    QString fillError;
    manager.FillFolderTree(fillError, tree);
    // Notes go to `err`, so JSON on `out` stays parseable.
    for (const QString& note : manager.FillNotes()) PrintLine(err, note);
    // The missing root decides that the fill failed; `fillError` only supplies the reason.
    if (tree.GetRoot() == TREEITEM_NULL) {
      PrintLine(err, Translated(kMsgFolderFillFailed).arg(source, fillError));
      return 1;
    }
  }
  EndNotesSession(context);

  if (json)
    Print(out, FormatTreeJson(tree));
  else
    Print(out, FormatTreeText(tree).toUtf8());
  return 0;
}
