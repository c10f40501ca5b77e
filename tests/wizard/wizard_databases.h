// Small source databases for the window tests, made with the Notes layer in the test, and a
// seam whose stop question can wait for something before it answers.
#pragma once

#include "manager/notes/notes_session.h"
#include "platform/kit/scripteddialogs.h"
#include "tests/notes/test_databases.h"

#include <QFileInfo>

#include <functional>

// Folders, a calendar, a system view from the table and one outside it, user views: the
// shapes the page's tree shows.
inline std::vector<LNViewDesign> MailDesigns() {
  return {SystemFolder("($Inbox)"),    SystemFolder("($Meetings)", true), UserFolder("Projects"),
          UserFolder("Projects\\2020"), UserFolder("Projects\\2021"),    UserFolder("Archive\\Old"),
          SystemView("($All)"),         SystemView("($Unknown)"),        UserView("Reports\\Weekly"),
          SystemView("($Trash)")};
}

// A small mail database at `path`, made in a session of its own, to be chosen as a source.
inline bool MakeSourceFile(const QString& path) {
  CNotesSessionContext context;
  QString error;
  if (!InitNotesSession(context, error)) return false;
  MakeDatabase(context.m_session, path, QStringLiteral("Mail"), MailDesigns());
  EndNotesSession(context);
  return QFileInfo::exists(path);
}

// A small mail database at `path` with documents: "d1" filed in ($Inbox) and Projects\2020,
// "d2" in ($Inbox), "d3" in Projects, "d4" in no folder; made in a session of its own.
inline bool MakeFiledSourceFile(const QString& path) {
  CNotesSessionContext context;
  QString error;
  if (!InitNotesSession(context, error)) return false;
  MakeDatabase(context.m_session, path, QStringLiteral("Filed Mail"), MailDesigns());
  LNDatabase db;
  context.m_session.GetDatabase(TextToLNString(path), &db);
  bool made = db.Open() == LNNOERROR;
  const std::vector<std::vector<std::string>> filed{
      {"($Inbox)", "Projects\\2020"}, {"($Inbox)"}, {"Projects"}, {}};
  for (const std::vector<std::string>& folders : filed) {
    LNDocument doc;
    made = made && db.CreateDocument(&doc) == LNNOERROR && doc.Save() == LNNOERROR;
    for (const std::string& name : folders) {
      LNViewFolder folder;
      made = made && db.GetViewFolder(name.c_str(), &folder) == LNNOERROR &&
             folder.Open() == LNNOERROR && folder.FolderAddDocument(doc) == LNNOERROR;
    }
  }
  db.Close();
  EndNotesSession(context);
  return made;
}

class CAskingDialogs : public vq::kit::CScriptedDialogs {
 public:
  // Runs when a question is asked; its answer wins over the queue.
  std::function<bool()> onQuestion;

  bool Question(QWidget* parent, const QString& text, const QString& caption = {}) override {
    const bool queued = CScriptedDialogs::Question(parent, text, caption);
    return onQuestion ? onQuestion() : queued;
  }
};
