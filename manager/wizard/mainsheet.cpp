/*
 * Runs a wizard of three pages: it owns them and their shared state, shows one at a time under its
 * title strip and moves between them. m_nCurPage is the page wanted and m_nShownPage the one on
 * screen; a move sets the first and calls ShowCurrentPage, which brings the second into line.
 * Back, and Next unless it finishes, first ask the current page, and a nonzero answer stops the
 * move. DecideWizardButtons sets the buttons from the page and the split's state, asked again
 * whenever either is reported changed. Teardown runs in a fixed order: split, source, session,
 * pages, state.
 */
#include "manager/wizard/mainsheet.h"

#include "manager/notes/run_state.h"
#include "manager/res/artwork.h"
#include "manager/wizard/dlgimage.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/page_call_watcher.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/statuspage.h"
#include "platform/kit/alt_key.h"
#include "platform/kit/dialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QPushButton>
#include <QThread>

CVSMainSheet::CVSMainSheet(vq::kit::IDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_pState(std::make_unique<WizardState>()) {
  setObjectName(QStringLiteral("wizard"));
  setAccessibleName(QCoreApplication::translate("Window", "Wizard"));
  OnInitDialog();
}

CVSMainSheet::~CVSMainSheet() {
  // A running split reads the source, the tree and the options: it ends before they go.
  if (m_pStatusPage != nullptr) m_pStatusPage->AbandonSplit();
  ReleaseSourceAndSession();
  ReleasePages();
}

void CVSMainSheet::OnInitDialog() {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);

  // The buttons do not exist yet, so a page's constructor must not cause a call to ApplyButtons,
  // which uses them unchecked.
  m_pSourcePage = new CDlgSourcePage(*this, this);
  m_pOperationPage = new CDlgOperationPage(*this, this);
  m_pStatusPage = new CDlgStatusPage(*this, this);

  // A strip shows its page's title: each language has its own picture.
  const QString strips[kPageCount] = {
      QCoreApplication::translate("Window", art::kStripSource.toUtf8().constData()),
      QCoreApplication::translate("Window", art::kStripOperation.toUtf8().constData()),
      QCoreApplication::translate("Window", art::kStripStatus.toUtf8().constData())};
  const QString titles[kPageCount] = {kSourceTitle, kOperationTitle, kStatusTitle};
  for (int i = 0; i < kPageCount; ++i) {
    m_pBanners[i] = new CDlgImage(this);
    m_pBanners[i]->SetImage(strips[i]);
    m_pBanners[i]->setAccessibleName(
        QCoreApplication::translate("Window", titles[i].toUtf8().constData()));
    // LayoutPages later takes the strip height from this size.
    m_pBanners[i]->resize(m_pBanners[i]->sizeHint());
    m_pBanners[i]->hide();
  }

  const auto makeButton = [this](const QString& text, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->resize(kButtonWidth, kButtonHeight);
    return button;
  };
  m_pBack = makeButton(QCoreApplication::translate("Window", "<Back"), "back");
  m_pNext = makeButton(QCoreApplication::translate("Window", "Next>"), "next");
  m_pStop = makeButton(QCoreApplication::translate("Window", "Cancel"), "stop");
  m_pNext->setDefault(true);  // what Enter presses
  // Alt+letter presses each button; the texts stay as they are, so no letter is underlined.
  vq::kit::SetAltKey(m_pBack, Qt::Key_B);
  vq::kit::SetAltKey(m_pNext, Qt::Key_N);
  vq::kit::SetAltKey(m_pStop, Qt::Key_C);
  // Queued: a move may ask or refuse in a message box, which must not open inside the click or
  // the accessibility action that pressed the button.
  connect(m_pBack, &QPushButton::clicked, this, &CVSMainSheet::OnBack, Qt::QueuedConnection);
  connect(m_pNext, &QPushButton::clicked, this, &CVSMainSheet::OnNext, Qt::QueuedConnection);
  connect(m_pStop, &QPushButton::clicked, this, &CVSMainSheet::OnStop, Qt::QueuedConnection);

  // From here on resizeEvent lays out the controls; earlier sizes were ignored, so the layout is
  // done once by hand.
  m_bInitialized = true;
  LayoutButtons(width(), height());
  LayoutPages(width(), height());
  ApplyButtons();
  // Queued, because OnShowPage sleeps and enters a page, which should wait until construction is
  // over and the event loop runs.
  QMetaObject::invokeMethod(
      this, [this] { OnShowPage(0); }, Qt::QueuedConnection);
}

CDlgCustum* CVSMainSheet::PageAt(int index) const {
  switch (index) {
    case 0: return m_pSourcePage;
    case 1: return m_pOperationPage;
    case 2: return m_pStatusPage;
    default: return nullptr;
  }
}

CDlgImage* CVSMainSheet::Banner(int page) const {
  return page >= 0 && page < kPageCount ? m_pBanners[page] : nullptr;
}

bool CVSMainSheet::OnShowPage(int page) {
  // Only -1 is turned down; any other index becomes the current page unchecked.
  if (page == -1) return false;
  QThread::msleep(100);  // lets the frame finish painting before the first page appears
  m_nCurPage = page;
  ShowCurrentPage(false);
  return true;
}

void CVSMainSheet::ShowCurrentPage(bool newFile) {
  // Asking for the page already on screen does nothing, so that page is not entered a second time.
  if (m_nShownPage == m_nCurPage) return;
  for (int i = 0; i < kPageCount; ++i) {
    if (QWidget* page = PageAt(i)) page->hide();
  }
  CDlgCustum* page = PageAt(m_nCurPage);
  bool entersNewFile = false;
  switch (m_nCurPage) {
    case 0:
      m_strTitle = kSourceTitle;
      // Only the source page is told of a new file; the other two are entered with false.
      entersNewFile = newFile;
      break;
    case 1: m_strTitle = kOperationTitle; break;
    case 2: m_strTitle = kStatusTitle; break;
    default: break;
  }
  if (page != nullptr) {
    page->show();
    // Heard once the page is on the screen; dropped if the page goes first.
    QMetaObject::invokeMethod(
        page, [page, entersNewFile] { EnterPage(page, entersNewFile); }, Qt::QueuedConnection);
  }
  // Recorded before StateChanged goes out, so a slot that calls back for the same page returns at
  // once.
  m_nShownPage = m_nCurPage;
  ApplyButtons();
  ShowPageBanner();
  emit StateChanged();
}

void CVSMainSheet::ShowPageBanner() {
  const QString titles[kPageCount] = {kSourceTitle, kOperationTitle, kStatusTitle};
  for (CDlgImage* banner : m_pBanners) {
    if (banner != nullptr) banner->hide();
  }
  for (int i = 0; i < kPageCount; ++i) {
    // Strips are matched by the untranslated title, so m_strTitle must hold one of these constants
    // and not its translation.
    if (titles[i] == m_strTitle && m_pBanners[i] != nullptr) m_pBanners[i]->show();
  }
}

void CVSMainSheet::LayoutButtons(int width, int height) {
  // Counted from the right edge, each button takes kButtonWidth + kMargin, so the gaps between
  // them equal the outer margin.
  const int y = height - kButtonHeight - kMargin;
  m_pStop->move(width - kButtonWidth - kMargin, y);
  m_pNext->move(width - 2 * (kButtonWidth + kMargin), y);
  m_pBack->move(width - 3 * (kButtonWidth + kMargin), y);
}

void CVSMainSheet::ApplyButtons() {
  const WizardButtons buttons = Buttons();
  m_pBack->setEnabled(buttons.back);
  m_pNext->setEnabled(buttons.next);
  m_pNext->setText(buttons.nextText);
  m_pNext->setAccessibleName(buttons.nextText);
  // setText replaces a button's own shortcut, so the Alt key is given again after it.
  vq::kit::SetAltKey(m_pNext, Qt::Key_N);
  m_pStop->setEnabled(buttons.third);
  m_pStop->setText(buttons.thirdText);
  m_pStop->setAccessibleName(buttons.thirdText);
  vq::kit::SetAltKey(m_pStop, Qt::Key_C);
}

WizardButtons CVSMainSheet::Buttons() const {
  // Without a status page, as during teardown, this counts as an ordinary run state and
  // IsSplitRunning gives false.
  const std::int32_t stopState =
      m_pStatusPage != nullptr ? m_pStatusPage->GetStopState() : RUN_STATE_RUNNING;
  return DecideWizardButtons(m_nCurPage, WizardRunOf(IsSplitRunning(), stopState));
}

void CVSMainSheet::LayoutPages(int width, int height) {
  // Reading the height back from the first strip keeps it the same through repeated layouts, as
  // only the width changes below.
  const int stripHeight = m_pBanners[0] != nullptr ? m_pBanners[0]->height() : 35;
  for (CDlgImage* banner : m_pBanners) {
    if (banner != nullptr) banner->setGeometry(0, 0, width, stripHeight);
  }
  for (int i = 0; i < kPageCount; ++i) {
    // With a strip 35 high, a page starts at 35 + kMargin and is height - 90 tall, which leaves 55
    // - kMargin below it for the buttons.
    if (QWidget* page = PageAt(i)) page->setGeometry(0, stripHeight + kMargin, width, height - 90);
  }
}

void CVSMainSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_bInitialized) return;
  LayoutButtons(width(), height());
  LayoutPages(width(), height());
}

void CVSMainSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black));
  painter.setBrush(QColor::fromRgb(kBandColor));
  // The outline is one pixel larger than the given size, so its right and bottom lines fall
  // outside the widget and the top and left ones show.
  painter.drawRect(0, height() - kBandHeight, width(), kBandHeight);
}

void CVSMainSheet::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // As in a dialog: Enter presses the focused button, anywhere else the default one.
      event->accept();
      // This also finds a push button inside a page, so Enter there presses that button and not
      // Next. With the focus in an edit field the cast gives null and Next is taken.
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      QPushButton* pressed = focused != nullptr ? focused : m_pNext;
      if (pressed->isEnabled() && pressed->isVisible()) pressed->click();
      return;
    }
    case Qt::Key_Escape:
      event->accept();  // only the third button cancels
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void CVSMainSheet::OnBack() {
  // The click arrives queued, so the state may have changed since the button was pressed; the rule
  // is asked again.
  if (!Buttons().back) return;
  if (SendLeaveNotice() != 0) return;
  --m_nCurPage;
  ShowCurrentPage(false);
}

void CVSMainSheet::OnNext() {
  const WizardButtons buttons = Buttons();
  if (!buttons.next) return;
  // Finishing returns to the first page without a commit request to the page being left.
  if (buttons.nextFinishes) {
    m_nCurPage = 0;
    ShowCurrentPage(false);
    return;
  }
  // Zero means the page has validated and committed its input; otherwise m_nCurPage stays and
  // nothing is redrawn.
  if (SendCommitRequest() == 0) {
    ++m_nCurPage;
    ShowCurrentPage(false);
  }
}

void CVSMainSheet::ChooseSource(const QString& path) {
  m_nCurPage = 0;
  // Goes straight to the source page, without the leave or commit call of the page on screen. That
  // page is shown before it gets the path.
  ShowCurrentPage(false);
  if (m_pSourcePage != nullptr) m_pSourcePage->SetChosenFile(path);
}

void CVSMainSheet::OnStop() {
  if (Buttons().stopCommand) {
    // The third button is off while the question is open, and after a yes until the status
    // page hears that the split has ended.
    m_pStatusPage->SetStopState(RUN_STATE_PAUSED);
    const bool stop = m_dialogs.Question(this, kStopQuestion);
    m_pStatusPage->SetStopState(stop ? RUN_STATE_STOP : RUN_STATE_RUNNING);
    return;
  }
  // The frame's close rule decides; the sheet only asks.
  QWidget* frame = window();
  // Queued, so this slot has returned before the frame handles its close.
  QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

namespace {

// Whether a test's watcher takes `call` in the page's place.
bool WatcherTakes(const CDlgCustum& page, PageCall call, bool newFile) {
  IPageCallWatcher* watcher = page.CallWatcher();
  return watcher != nullptr && watcher->OnPageCall(call, newFile);
}

}  // namespace

void CVSMainSheet::EnterPage(CDlgCustum* page, bool newFile) {
  // A watcher that takes the call stands in for the page, which then hears nothing of being
  // entered.
  if (!WatcherTakes(*page, PAGE_CALL_ENTERED, newFile)) page->OnPageEntered(newFile);
}

int CVSMainSheet::SendLeaveNotice() {
  CDlgCustum* page = PageAt(m_nCurPage);
  if (page == nullptr) return 0;
  // A call taken by the watcher counts as 1, so the wizard stays where it is.
  return WatcherTakes(*page, PAGE_CALL_LEAVE, false) ? 1 : page->OnLeavePage();
}

int CVSMainSheet::SendCommitRequest() {
  CDlgCustum* page = PageAt(m_nCurPage);
  // With no page there is nothing to commit, and 1 keeps Next from moving on; the leave notice
  // gives 0 in the same case.
  if (page == nullptr) return 1;
  return WatcherTakes(*page, PAGE_CALL_COMMIT, false) ? 1 : page->OnCommitPage();
}

void CVSMainSheet::ReleaseSourceAndSession() {
  if (m_pSource) {
    // The database is closed while the session is still up; the session ends last, even when there
    // was no source.
    m_pSource->CloseDatabase();
    m_pSource.reset();
  }
  EndNotesSession(m_sessionContext);
}

void CVSMainSheet::ReleasePages() {
  // Deleted by hand: left to the QWidget destructor, the pages would outlive m_pState, which goes
  // with the sheet's own members. The pointers are cleared because PageAt, Buttons and
  // IsSplitRunning test them.
  delete m_pSourcePage;
  m_pSourcePage = nullptr;
  delete m_pOperationPage;
  m_pOperationPage = nullptr;
  delete m_pStatusPage;
  m_pStatusPage = nullptr;
  for (CDlgImage*& banner : m_pBanners) {
    delete banner;
    banner = nullptr;
  }
  // Last: the pages read it until they go (a split the status page ends reads the options).
  m_pState.reset();
}

bool CVSMainSheet::IsSplitRunning() const {
  return m_pStatusPage != nullptr && m_pStatusPage->IsSplitRunning();
}

void CVSMainSheet::SplitStateChanged() {
  // The buttons are brought up to date first, so slots of StateChanged find them matching the
  // split's new state.
  ApplyButtons();
  emit StateChanged();
}

void CVSMainSheet::SetWindowInputEnabled(bool enabled) {
  if (m_windowInputSwitch) {
    m_windowInputSwitch(enabled);
  } else {
    // Without a switch, just the sheet and its children are disabled, not the window around them.
    setEnabled(enabled);
  }
}
