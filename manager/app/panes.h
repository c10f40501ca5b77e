// The frame's client area: a splitter that never moves, the banner view on the left and the
// main view on the right, which hosts the wizard from the start-up message on. Each view's
// child fills it and follows its size.
#pragma once

#include <QSplitter>
#include <QSplitterHandle>
#include <QWidget>

class CDlgImage;
class CVSMainSheet;

namespace vq::kit {
class IDialogs;
}

// Once locked, the bar between the panes ignores the mouse and keeps the normal cursor.
class CUsefulSplitterWnd : public QSplitter {
  Q_OBJECT

 public:
  explicit CUsefulSplitterWnd(QWidget* parent = nullptr);

  bool m_bLocked = false;

 protected:
  QSplitterHandle* createHandle() override;
};

// The left pane's picture: the banner, placed at the top-left corner.
class CDlgBaner : public QWidget {
  Q_OBJECT

 public:
  explicit CDlgBaner(QWidget* parent = nullptr);

  // The line drawn under the picture's name, in the user's language.
  static QString Tagline();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class CVSLeftView : public QWidget {
  Q_OBJECT

 public:
  explicit CVSLeftView(QWidget* parent = nullptr);

  CDlgBaner* Banner() const { return m_pBanner; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CDlgBaner* m_pBanner;
};

class CVSMainView : public QWidget {
  Q_OBJECT

 public:
  explicit CVSMainView(QWidget* parent = nullptr);

  // Builds the wizard filling the view; once only (later calls return the same wizard).
  CVSMainSheet* CreateWizard(vq::kit::IDialogs& dialogs);
  // Null until CreateWizard.
  CVSMainSheet* Wizard() const { return m_pWizard; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CVSMainSheet* m_pWizard = nullptr;
};
