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

class CAskingDialogs : public vq::kit::CScriptedDialogs {
 public:
  // Runs when a question is asked; its answer wins over the queue.
  std::function<bool()> onQuestion;

  bool Question(QWidget* parent, const QString& text, const QString& caption = {}) override {
    const bool queued = CScriptedDialogs::Question(parent, text, caption);
    return onQuestion ? onQuestion() : queued;
  }
};
