// CDlgCustum: the base of the three wizard pages.
//
// How a page plugs in: derive from CDlgCustum, build the controls in the constructor (the
// sheet is the parent; use Sheet() for the shared wizard state, the session, the source
// object, the buttons and the dialog seam), and override the three protocol calls below,
// which the sheet makes directly. A page never calls another page: what pages share lives in
// Sheet()->State(). Enter and Esc do nothing on a page.
// Edit fields are white with black text whatever the look.
#pragma once

#include <QWidget>

class CVSMainSheet;
class IPageCallWatcher;

class CDlgCustum : public QWidget {
  Q_OBJECT

 public:
  explicit CDlgCustum(CVSMainSheet* sheet);

  CVSMainSheet* Sheet() const { return m_pSheet; }

  // The page has just been shown (called from the event loop once the sheet has shown it).
  // `newFile`: "Add New NSF" showed the source page.
  virtual void OnPageEntered(bool newFile);
  // The user goes back from this page; nonzero keeps the wizard here.
  virtual int OnLeavePage();
  // Validate and commit before the wizard goes on; nonzero keeps the wizard here, after the
  // page has shown its own message.
  virtual int OnCommitPage();

  // The sheet shows each protocol call to the watcher first (null: none). Not owned.
  IPageCallWatcher* CallWatcher() const { return m_pCallWatcher; }
  void SetCallWatcher(IPageCallWatcher* watcher) { m_pCallWatcher = watcher; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CVSMainSheet* m_pSheet;
  IPageCallWatcher* m_pCallWatcher = nullptr;
};
