// The manager's start-up in this process, and the real program started a second time.
#include "manager/app/appsettings.h"
#include "manager/app/mainframe.h"
#include "manager/app/tollickapp.h"
#include "platform/os/singleinstancemutex.h"
#include "tests/support/scoped_env.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Each test starts CTollickApp in this process, with one temporary folder serving as both registry
// folder and runtime folder. Qt Test calls init before every test function and every data row, so
// none of them finds the settings or the lock file of the one before.
class TestTollickApp : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void startsWithTheMainFrameAndOneStartupMessage();
  void lookNumberComesFromTheSettingsKey_data();
  void lookNumberComesFromTheSettingsKey();
  void settingsWrittenUnderTheApplicationsKey();
  void secondStartIsRefusedAndLeavesTheFirstAlone();

 private:
  void writeUserHive(const QByteArray& text);

  // Declared before the two overrides and so destroyed after them: the folder outlives the
  // variables that point to it.
  std::unique_ptr<QTemporaryDir> dir_;
  std::optional<ScopedEnv> registryDir_;
  std::optional<ScopedEnv> runtimeDir_;
};

// The old overrides are destroyed before the folder they name is replaced; the new ones are then
// built on the new folder's path.
void TestTollickApp::init() {
  registryDir_.reset();
  runtimeDir_.reset();
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // Private hives and mutex folder: a manager running on this machine is not disturbed.
  registryDir_.emplace("VQ_REGISTRY_DIR", dir_->path().toUtf8());
  runtimeDir_.emplace("XDG_RUNTIME_DIR", dir_->path().toUtf8());
}

// Has to run before InitInstance, which reads the settings. The file is flushed and closed when
// hive goes out of scope, so the text is on disk once this returns.
void TestTollickApp::writeUserHive(const QByteArray& text) {
  QFile hive(dir_->filePath("HKEY_CURRENT_USER.ini"));
  QVERIFY(hive.open(QIODevice::WriteOnly));
  hive.write(text);
}

void TestTollickApp::startsWithTheMainFrameAndOneStartupMessage() {
  CTollickApp app;
  // The frame is made by InitInstance, not by the constructor.
  QVERIFY(app.MainFrame() == nullptr);
  QVERIFY(app.InitInstance());
  QCOMPARE(QCoreApplication::applicationName(), QString("Velmora Quendra Full Version"));
  CMainFrame* frame = app.MainFrame();
  QVERIFY(frame != nullptr);
  QVERIFY(frame->isVisible());
  QCOMPARE(frame->windowTitle(), QString("Velmora Quendra Full Version"));
  QCOMPARE(frame->StartupMessagesHandled(), 0);  // posted, handled by the event loop
  QCoreApplication::processEvents();
  QCOMPARE(frame->StartupMessagesHandled(), 1);
  // A second pass over the event queue shows that the message is not posted again.
  QCoreApplication::processEvents();
  QCOMPARE(frame->StartupMessagesHandled(), 1);
  QCOMPARE(frame->windowTitle(), QString("Velmora Quendra Full Version"));
}

// 32831 is the look expected whenever no usable number is stored: without a hive, with the value
// under another key, or with text that is not a number. 32835 can only come from the hive.
void TestTollickApp::lookNumberComesFromTheSettingsKey_data() {
  QTest::addColumn<QByteArray>("hive");
  QTest::addColumn<int>("look");
  const QByteArray key = "[SOFTWARE\\Velmora Quendra Full\\Velmora Quendra Full Version\\QuendraSettingsFull\\]\n";
  QTest::newRow("no hive") << QByteArray() << 32831;
  QTest::newRow("stored look") << key + "ApplicationLook=32835\n" << 32835;
  QTest::newRow("other key") << QByteArray("[SOFTWARE\\Other]\nApplicationLook=32826\n") << 32831;
  QTest::newRow("not a number") << key + "ApplicationLook=blue\n" << 32831;
}

void TestTollickApp::lookNumberComesFromTheSettingsKey() {
  QFETCH(QByteArray, hive);
  QFETCH(int, look);
  // An empty column means no hive file at all, not an empty one.
  if (!hive.isEmpty()) writeUserHive(hive);
  CTollickApp app;
  QVERIFY(app.InitInstance());
  QCOMPARE(app.MainFrame()->LookNumber(), look);
}

void TestTollickApp::settingsWrittenUnderTheApplicationsKey() {
  CTollickApp app;
  QVERIFY(app.InitInstance());
  QCOMPARE(app.Settings()->KeyPath(),
           QString("SOFTWARE\\Velmora Quendra Full\\Velmora Quendra Full Version\\QuendraSettingsFull\\"));
  QVERIFY(app.Settings()->WriteInt("ApplicationLook", 32833));
  // The default passed here differs from the stored number, so 32833 shows that the value was
  // found and not defaulted.
  QCOMPARE(app.Settings()->GetInt("ApplicationLook", 32831), 32833);
  QFile hive(dir_->filePath("HKEY_CURRENT_USER.ini"));
  QVERIFY(hive.open(QIODevice::ReadOnly));
  // The whole file is compared, so start-up must not have stored anything else. The section name
  // has no trailing backslash, although KeyPath ends in one.
  QCOMPARE(hive.readAll(),
           QByteArray("[SOFTWARE\\Velmora Quendra Full\\Velmora Quendra Full Version\\QuendraSettingsFull]\n"
                      "ApplicationLook=32833\n"));
}

// The second program must raise the first's window, show the message and end by itself: had
// it made a main frame, it would still be running its event loop.
void TestTollickApp::secondStartIsRefusedAndLeavesTheFirstAlone() {
  CTollickApp first;
  QVERIFY(first.InitInstance());
  QCoreApplication::processEvents();
  first.MainFrame()->setWindowState(Qt::WindowMinimized);  // out of the user's sight

  QProcess second;
  // Starting from this process's environment hands the folders set in init to the child, which
  // therefore competes for the same mutex.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VQ_AUTOTEST_MESSAGES", "1");
  second.setProcessEnvironment(env);
  second.start(VQ_MANAGER, {});
  const bool ended = second.waitForFinished(60000);
  // The child is ended before the check below, because a failing QVERIFY2 returns at once and
  // would leave it running.
  if (!ended) {
    second.kill();
    second.waitForFinished();
  }
  QVERIFY2(ended, "the second manager kept running");
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QStringList messages;
  // Other lines on standard error, such as Qt's own warnings, are passed over; only the message
  // box lines count, and there must be exactly one.
  for (const QString& line : QString::fromUtf8(second.readAllStandardError()).split(u'\n')) {
    if (line.startsWith("vq-message-box ")) messages << line;
  }
  QCOMPARE(messages, QStringList{"vq-message-box icon=warning buttons=ok "
                                 "caption=\"Velmora Quendra Full Version\" "
                                 "text=\"Another instance running.\""});

  QVERIFY(first.MainFrame()->isVisible());
  // The second start asked the first to come to the front.
  QTRY_VERIFY(!(first.MainFrame()->windowState() & Qt::WindowMinimized));
  // Still 1: being asked to the front does not count as another start-up.
  QCOMPARE(first.MainFrame()->StartupMessagesHandled(), 1);
  // An flock lock belongs to the opened file, not to the process, so this second open is refused
  // even here, which shows that first still holds the mutex.
  const vq::os::SingleInstanceMutex probe(CTollickApp::kMutexName);
  QVERIFY(probe.alreadyExists());
}

QTEST_MAIN(TestTollickApp)
#include "tst_tollickapp.moc"
