#include "manager/wizard/sourcepage.h"

#include "manager/engine/file_system.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/real_source.h"
#include "manager/notes/source_description.h"
#include "manager/wizard/format_thousands.h"
#include "manager/wizard/nsf_file_search.h"
#include "manager/wizard/remembered_paths.h"
#include "manager/wizard/source_check.h"
#include "manager/wizard/staticheader.h"
#include "manager/wizard/wizard_host.h"
#include "manager/wizard/wizard_state.h"
#include "platform/kit/alt_key.h"
#include "platform/kit/dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The page's layout in pixels (its dialog units at the usual 8-point dialog font).
constexpr int kGroupX = 7;
constexpr int kFileGroupTop = 35;
constexpr int kDescriptionGroupTop = 113;
constexpr int kGroupHeight = 65;
constexpr int kRowOffset = 24;  // from a group's top to its row of controls
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kGap = 14;
constexpr int kHeaderWidth = 500;
constexpr int kSizeTextWidth = 300;
constexpr int kLineStep = 20;  // between the description's rows: the three fit the smallest page
constexpr int kValueX = 125;

class CSourceDescribedEvent : public QEvent {
 public:
  CSourceDescribedEvent(QString path, int worker)
      : QEvent(CDlgSourcePage::kSourceDescribedMessage),
        m_strPath(std::move(path)),
        m_nWorker(worker) {}
  QString m_strPath;
  int m_nWorker;
  SourceDescription m_description;
};

}  // namespace

CDlgSourcePage::CDlgSourcePage(IWizardHost& host, QWidget* parent) : CDlgCustum(host, parent) {
  setObjectName(QStringLiteral("sourcePage"));
  setAccessibleName(QCoreApplication::translate("Window", "Select NSF File"));

  m_pHeader = new CStaticHeader(this);
  m_pHeader->setGeometry(10, 6, kHeaderWidth, 24);

  m_pFileGroup = new QGroupBox(QCoreApplication::translate("Window", "Select NSF File"), this);
  m_pFileGroup->setAccessibleName(m_pFileGroup->title());
  m_pPathEdit = new QLineEdit(this);
  // A typed or pasted path is taken as a chosen one once the field is left (or on Next).
  connect(m_pPathEdit, &QLineEdit::editingFinished, this, &CDlgSourcePage::TakeTypedPath);
  m_pPathEdit->setAccessibleName(QCoreApplication::translate("Window", "Select NSF File"));
  m_pBrowse = new QPushButton(QCoreApplication::translate("Window", "Browse..."), this);
  m_pBrowse->setAccessibleName(m_pBrowse->text());
  m_pSearch = new QPushButton(QCoreApplication::translate("Window", "Search"), this);
  m_pSearch->setAccessibleName(m_pSearch->text());

  m_pDescriptionGroup =
      new QGroupBox(QCoreApplication::translate("Window", "NSF File Description"), this);
  m_pDescriptionGroup->setAccessibleName(m_pDescriptionGroup->title());
  m_pSizeLabel = new QLabel(QCoreApplication::translate("Window", "NSF File Size:"), this);
  m_pSizeLabel->setAccessibleName(m_pSizeLabel->text());
  m_pSizeText = new QLabel(QStringLiteral("0"), this);
  // A value label speaks its value; its label's text describes it.
  m_pSizeText->setAccessibleName(m_pSizeText->text());
  m_pSizeText->setAccessibleDescription(m_pSizeLabel->text());
  m_pSizeLabel->setBuddy(m_pSizeText);
  m_pTitleLabel = new QLabel(QCoreApplication::translate("Window", "Title:"), this);
  m_pTitleText = new QLabel(this);
  m_pDocumentsLabel = new QLabel(QCoreApplication::translate("Window", "Documents:"), this);
  m_pDocumentsText = new QLabel(this);
  int row = 1;
  for (auto [label, value] :
       {std::pair{m_pTitleLabel, m_pTitleText}, std::pair{m_pDocumentsLabel, m_pDocumentsText}}) {
    label->setAccessibleName(label->text());
    value->setAccessibleDescription(label->text());
    label->setBuddy(value);
    const int y = kDescriptionGroupTop + kRowOffset + row++ * kLineStep;
    label->setGeometry(21, y, 100, kButtonHeight);
    value->setGeometry(kValueX, y, kSizeTextWidth, kButtonHeight);
    label->hide();
    value->hide();
  }

  vq::kit::SetAltKey(m_pBrowse, Qt::Key_W);
  for (QPushButton* button : {m_pBrowse, m_pSearch}) {
    button->setAutoDefault(false);
    button->resize(kButtonWidth, kButtonHeight);
  }
  m_pFileGroup->setGeometry(kGroupX, kFileGroupTop, 500, kGroupHeight);
  m_pPathEdit->setGeometry(21, kFileGroupTop + kRowOffset, 300, kButtonHeight);
  m_pDescriptionGroup->setGeometry(kGroupX, kDescriptionGroupTop, 500,
                                   kGroupHeight + 2 * kLineStep);
  m_pSizeLabel->setGeometry(21, kDescriptionGroupTop + kRowOffset, 100, kButtonHeight);
  m_pSizeText->setGeometry(kValueX, kDescriptionGroupTop + kRowOffset, kSizeTextWidth,
                           kButtonHeight);

  // The dialogs open once the click or accessibility action that pressed the button returned.
  connect(m_pBrowse, &QPushButton::clicked, this, &CDlgSourcePage::OnBrowse, Qt::QueuedConnection);
  connect(m_pSearch, &QPushButton::clicked, this, &CDlgSourcePage::OnSearch, Qt::QueuedConnection);

  // Initialisation proper: the heading stays empty on this page.
  m_bInitialized = true;
  m_pHeader->SetHeaderFont();
  m_pHeader->SetText(QString());
}

CDlgSourcePage::~CDlgSourcePage() {
  WaitForSizeWorker();
  WaitForDescriptionWorker();
}

void CDlgSourcePage::keyPressEvent(QKeyEvent* event) {
  // Enter in the path field takes the typed path (editingFinished): it does not go on to Next.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && focusWidget() == m_pPathEdit) {
    event->accept();
    return;
  }
  CDlgCustum::keyPressEvent(event);
}

void CDlgSourcePage::OnPageEntered(bool newFile) {
  if (newFile) OnBrowse();
}

void CDlgSourcePage::OnBrowse() {
  QString start = RememberedFolder(Host().RememberedPaths(), kLastSourceFolder);
  if (start.isEmpty()) start = DocumentsFolder();
  const QString chosen = Host().Dialogs().OpenFile(this, QString(), start, kFileFilter);
  if (chosen.isEmpty()) return;
  SetChosenFile(chosen);
}

void CDlgSourcePage::OnSearch() {
  CDlgNSFFileSearch search(Host().Dialogs(), this);
  search.SetStartFolder(RememberedFolder(Host().RememberedPaths(), kLastSourceFolder));
  if (Host().Dialogs().RunModal(search) != QDialog::Accepted) return;
  SetChosenFile(search.Result());
}

void CDlgSourcePage::SetChosenFile(const QString& path) {
  RememberFolderOf(Host().RememberedPaths(), kLastSourceFolder, path, false);
  m_strPath = path;
  StartSizeReading();
  StartDescriptionReading();
  m_pPathEdit->setText(m_strPath);
  m_pPathEdit->setToolTip(m_strPath);
}

void CDlgSourcePage::StartSizeReading() {
  WaitForSizeWorker();
  m_nSize = GetFileSize64(m_strPath);
  if (WizardState* state = Host().State()) state->sourceSize = m_nSize;
  Host().SetWindowInputEnabled(false);
  const std::int64_t size = m_nSize;
  m_pSizeWorker.reset(QThread::create([this, size] {
    const QString text = FormatThousands(size) +
                         QCoreApplication::translate("Window", kBytesSuffix.toUtf8().constData());
    QMetaObject::invokeMethod(
        this,
        [this, &text] {
          m_pSizeText->setText(text);
          m_pSizeText->setAccessibleName(text);
        },
        Qt::BlockingQueuedConnection);
    m_bSizeShown = true;
    QCoreApplication::postEvent(this, new QEvent(kSizeShownMessage));
  }));
  m_pSizeWorker->start();
}

// Does nothing without a worker: OnCommitPage may join it before its end event arrives, and
// customEvent then finds none.
void CDlgSourcePage::WaitForSizeWorker() {
  if (!m_pSizeWorker) return;
  // The worker may be waiting for this thread to set the text: serve it while waiting.
  while (!m_pSizeWorker->wait(QDeadlineTimer(10))) {
    // Only queued calls to this page are delivered, not clicks or keys, so the user cannot start
    // another action during the wait.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  }
  m_pSizeWorker.reset();
}

void CDlgSourcePage::StartDescriptionReading() {
  ShowDescription(QString(), -1);
  m_bDescriptionRead = false;
  if (m_pDescriptionWorker) {
    m_bDescriptionPending = true;  // started again once the running one has ended
    return;
  }
  m_bDescriptionPending = false;
  m_pDescriptionSession = std::make_unique<LNNotesSession>();
  QString dropped;  // Init cannot fail; a session that is not there only fails the reading
  NotesGuard(dropped, [&] { return m_pDescriptionSession->Init(); });
  const QString path = m_strPath;
  const int worker = ++m_nDescriptionWorker;
  m_pDescriptionWorker.reset(QThread::create([this, path, worker] {
    auto event = std::make_unique<CSourceDescribedEvent>(path, worker);
    {
      CNotesThreadAttach attach;
      ReadSourceDescription(path, attach.Session(), &event->m_description);
    }
    QCoreApplication::postEvent(this, event.release());
  }));
  m_pDescriptionWorker->start();
}

void CDlgSourcePage::WaitForDescriptionWorker() {
  if (!m_pDescriptionWorker) return;
  m_pDescriptionWorker->wait();
  m_pDescriptionWorker.reset();
  QString dropped;
  NotesGuard(dropped, [&] { return m_pDescriptionSession->Term(0); });
  m_pDescriptionSession.reset();
}

void CDlgSourcePage::ShowDescription(const QString& title, qint64 documents) {
  const bool shown = !title.isEmpty() && documents >= 0;
  const QString count = shown ? FormatThousands(documents) : QString();
  m_pTitleText->setText(shown ? title : QString());
  m_pTitleText->setToolTip(m_pTitleText->text());
  m_pDocumentsText->setText(count);
  for (QLabel* value : {m_pTitleText, m_pDocumentsText}) value->setAccessibleName(value->text());
  for (QLabel* label : {m_pTitleLabel, m_pTitleText, m_pDocumentsLabel, m_pDocumentsText})
    label->setVisible(shown);
}

void CDlgSourcePage::customEvent(QEvent* event) {
  if (event->type() == kSourceDescribedMessage) {
    const auto* described = static_cast<CSourceDescribedEvent*>(event);
    // The end of a worker Next has joined already may come after a later one started.
    if (described->m_nWorker != m_nDescriptionWorker) return;
    WaitForDescriptionWorker();
    if (m_bDescriptionPending) {
      StartDescriptionReading();
    } else if (!m_bDescriptionRead && described->m_strPath == m_strPath) {
      ShowDescription(described->m_description.title, described->m_description.documents);
      m_bDescriptionRead = true;
    }
    return;
  }
  if (event->type() != kSizeShownMessage) {
    CDlgCustum::customEvent(event);
    return;
  }
  WaitForSizeWorker();
  Host().SetWindowInputEnabled(true);
}

void CDlgSourcePage::TakeTypedPath() {
  const QString typed = m_pPathEdit->text().trimmed();
  // Enter and the later loss of focus can both report the same text; the second time the path
  // matches and the size is not read again.
  if (typed.isEmpty() || typed == m_strPath) return;
  SetChosenFile(typed);
}

int CDlgSourcePage::OnCommitPage() {
  if (m_pPathEdit->isModified() && m_pPathEdit->text().trimmed() != m_strPath) {
    TakeTypedPath();
    WaitForSizeWorker();  // Next goes on with the typed file's size shown
    Host().SetWindowInputEnabled(true);
  }
  m_strPath = m_pPathEdit->text();
  vq::kit::IDialogs& dialogs = Host().Dialogs();
  if (m_strPath.isEmpty()) {
    dialogs.Message(this, kMsgNoSourceFile);
    return 1;
  }
  if (!m_bSizeShown) {
    dialogs.Message(this, kMsgSourceSizeNotShown);
    return 1;
  }
  // A file in Notes' own format is read here, whole, without the Notes layer: what cannot
  // be read is refused now, and the operation page shows what was.
  std::shared_ptr<RealSource> real;
  QString errorText;
  if (IsRealSourceFile(m_strPath)) {
    real = std::make_shared<RealSource>();
    if (!ReadRealSource(m_strPath, real.get(), &errorText)) {
      dialogs.Message(this, errorText);
      return 1;
    }
  }
  // The description worker ends first and lets go of the process's session, so the one
  // started below is a fresh one.
  WaitForDescriptionWorker();
  Host().ReleaseSourceAndSession();
  CNotesSessionContext& context = Host().SessionContext();
  // The session opens the sample database the split's checks read, for either kind.
  if (!InitNotesSession(context, errorText)) {
    dialogs.Message(this, errorText);
    return -1;
  }
  if (!real) {
    Host().SetSource(std::make_unique<CVelmoraNSFFileManager>(&context.m_session));
    if (!CheckSourceOpens(*Host().Source(), m_strPath, errorText)) {
      dialogs.Message(this, errorText);
      return 1;
    }
  }
  if (WizardState* state = Host().State()) {
    state->options.sourcePath = m_strPath;
    state->treeFilled = false;
    state->realSource = std::move(real);
  }
  return 0;
}

void CDlgSourcePage::resizeEvent(QResizeEvent* event) {
  CDlgCustum::resizeEvent(event);
  if (!m_bInitialized) return;
  const int w = width();
  for (QGroupBox* group : {m_pFileGroup, m_pDescriptionGroup}) {
    group->setGeometry(kGroupX, group->y(), w - 2 * kGroupX, group->height());
  }
  m_pSearch->move(w - 21 - m_pSearch->width(), kFileGroupTop + kRowOffset);
  m_pBrowse->move(m_pSearch->x() - kGap - m_pBrowse->width(), m_pSearch->y());
  m_pPathEdit->resize(m_pBrowse->x() - kGap - m_pPathEdit->x(), m_pPathEdit->height());
  // The heading and the size end inside the page however narrow it is.
  m_pHeader->resize(std::min(kHeaderWidth, w - 2 * m_pHeader->x()), m_pHeader->height());
  for (QLabel* value : {m_pSizeText, m_pTitleText, m_pDocumentsText})
    value->resize(std::min(kSizeTextWidth, w - 21 - value->x()), value->height());
}
