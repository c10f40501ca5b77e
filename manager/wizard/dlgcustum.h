// CDlgCustum: the base of the three wizard pages.
//
// How a page plugs in: derive from CDlgCustum, build the controls in the constructor (the
// sheet is the parent; use Sheet() for the options record, the session, the source object,
// the other pages, the buttons and the dialog seam), and override the three protocol
// handlers below. The base turns the wizard's custom events into these calls, so a page
// never handles the event numbers itself. Enter and Esc do nothing on a page.
// Edit fields are white with black text whatever the look.
#pragma once

#include <QWidget>

class CVSMainSheet;

class CDlgCustum : public QWidget {
  Q_OBJECT

 public:
  explicit CDlgCustum(CVSMainSheet* sheet);

  CVSMainSheet* Sheet() const { return m_pSheet; }

 protected:
  // The page has just been shown (kPageEnteredMessage). `wParam`: 1 when "Add New NSF" showed the
  // source page, else 0.
  virtual void OnPageEntered(long long wParam);
  // The user goes back from this page (kLeavePageMessage); nonzero keeps the wizard here.
  virtual long long OnLeavePage();
  // Validate and commit before the wizard goes on (kCommitPageMessage); nonzero keeps the wizard
  // here, after the page has shown its own message.
  virtual long long OnCommitPage();

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CVSMainSheet* m_pSheet;
};
