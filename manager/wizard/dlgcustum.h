// CDlgCustum: the base of the three wizard pages.
//
// How a page plugs in: derive from CDlgCustum, build the controls in the constructor (the
// sheet is the parent; use Host() for the shared wizard state, the session, the source
// object, the window's input and the dialog seam), and override the three protocol calls
// below, which the sheet makes directly. A page never calls another page, the sheet's
// buttons or the frame: what pages share lives in Host().State(), and the buttons follow
// DecideWizardButtons. Esc does nothing on a page; Enter goes on to the sheet, which presses
// the focused button or Next.
// Edit fields are white with black text whatever the look.
#pragma once

#include <QWidget>

class IPageCallWatcher;
class IWizardHost;

class CDlgCustum : public QWidget {
  Q_OBJECT

 public:
  // `host` (the sheet, also the `parent`) outlives the page.
  CDlgCustum(IWizardHost& host, QWidget* parent);

  IWizardHost& Host() const { return m_host; }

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
  IWizardHost& m_host;
  IPageCallWatcher* m_pCallWatcher = nullptr;
};
