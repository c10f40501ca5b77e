// By default a split's files look like their source in Notes: a view or
// folder made in a target copies the source's design (a view stays a view,
// its columns and forms kept), and a copy keeps its source document's
// universal ID, the same mail in two files of one folder each being the same
// document. With --copy-per-folder, folders of one column and new IDs.
#include "tests/cli/split_test_support.h"
#include "tests/support/qstring_print.h"

#include <QJsonArray>

#include <gmock/gmock.h>

#include <map>

namespace {

class SplitSourceLookTest : public SplitProgramTest {
 protected:
  void SetUp() override {
    SplitProgramTest::SetUp();
    Generate(QStringLiteral("mail.nsf"), 150, 9);
  }

  static QJsonObject Info(const QString& nsf) {
    const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                       {QStringLiteral("info"), nsf, QStringLiteral("--json")});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    return QJsonDocument::fromJson(info.out.toUtf8()).object();
  }

  // "folder|columns|forms" of the view or folder `name` of `nsf`.
  static QString Design(const QString& nsf, const QString& name) {
    for (const QJsonValue& value : Info(nsf)[QStringLiteral("views")].toArray()) {
      const QJsonObject view = value.toObject();
      if (view[QStringLiteral("name")].toString() != name) continue;
      QStringList forms;
      for (const QJsonValue& form : view[QStringLiteral("forms")].toArray())
        forms.append(form.toString());
      return QStringLiteral("%1|%2|%3")
          .arg(view[QStringLiteral("folder")].toBool() ? QStringLiteral("folder")
                                                       : QStringLiteral("view"))
          .arg(view[QStringLiteral("columns")].toInt())
          .arg(forms.join(u','));
    }
    return QStringLiteral("(none)");
  }

  // Universal ID by subject and creation time of every document of `nsf`.
  static std::map<QString, QString> Unids(const QString& nsf) {
    const ProgramRun docs = RunProgram(QStringLiteral(QUENDRA_NSF),
                                       {QStringLiteral("docs"), nsf, QStringLiteral("--json")});
    EXPECT_EQ(docs.exitCode, 0) << docs.err.toStdString();
    std::map<QString, QString> unids;
    for (const QJsonValue& value : QJsonDocument::fromJson(docs.out.toUtf8()).array()) {
      const QJsonObject doc = value.toObject();
      const QString key =
          doc[QStringLiteral("subject")].toString() + u'@' +
          QString::fromUtf8(QJsonDocument(doc[QStringLiteral("created")].toObject()).toJson());
      unids[key] = doc[QStringLiteral("unid")].toString();
    }
    return unids;
  }
};

TEST_F(SplitSourceLookTest, ViewsAndFoldersKeepTheirDesignAndCopiesTheirIds) {
  const QString source = Path(QStringLiteral("mail.nsf"));
  const QString out = Path(QStringLiteral("out"));
  const QString old = Path(QStringLiteral("old"));
  ASSERT_EQ(RunSplitProgram({source, out, QStringLiteral("--by"), QStringLiteral("multiple"),
                             QStringLiteral("--quiet")})
                .exitCode,
            0);
  ASSERT_EQ(RunSplitProgram({source, old, QStringLiteral("--by"), QStringLiteral("multiple"),
                             QStringLiteral("--copy-per-folder"), QStringLiteral("--quiet")})
                .exitCode,
            0);

  const QString elbrus = QStringLiteral("Customers\\Elbrus Bank\\Contracts");
  const struct {
    QString name;
    QString file;     // by default
    QString oldFile;  // with --copy-per-folder
    QString design;   // the source's, and the default target's
  } cases[] = {
      {QStringLiteral("By Sender"), QStringLiteral("By Sender_mail.nsf"),
       QStringLiteral("By Sender_mail.nsf"), QStringLiteral("view|4|Memo,Reply")},
      {QStringLiteral("Reports\\By Size"), QStringLiteral("Reports-By Size_mail.nsf"),
       QStringLiteral("ReportsBy Size_mail.nsf"), QStringLiteral("view|3|")},
      {elbrus, QStringLiteral("Customers-Elbrus Bank-Contracts_mail.nsf"),
       QStringLiteral("Contracts_mail.nsf"), QStringLiteral("folder|5|")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(Design(source, c.name), c.design);
    EXPECT_EQ(Design(out + u'/' + c.file, c.name), c.design);
    EXPECT_EQ(Design(old + u'/' + c.oldFile, c.name), QStringLiteral("folder|1|"));
  }

  // Each copy keeps its document's ID: the same mail in two files is one document.
  const std::map<QString, QString> sourceUnids = Unids(source);
  std::map<QString, int> seen;
  for (const QString& file :
       {QStringLiteral("Customers-Elbrus Bank-Contracts_mail.nsf"),
        QStringLiteral("($Inbox)_mail.nsf"), QStringLiteral("By Sender_mail.nsf")}) {
    const std::map<QString, QString> unids = Unids(out + u'/' + file);
    ASSERT_FALSE(unids.empty()) << file.toStdString();
    for (const auto& [key, unid] : unids) {
      ASSERT_TRUE(sourceUnids.count(key)) << key.toStdString();
      EXPECT_EQ(unid, sourceUnids.at(key)) << file.toStdString();
      ++seen[unid];
    }
  }
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& s) { return s.second > 1; }))
      << "some mail lies in two of the files";
  for (const auto& [key, unid] : Unids(old + QStringLiteral("/($Inbox)_mail.nsf")))
    EXPECT_NE(unid, sourceUnids.at(key)) << "one copy per folder gives new IDs";
}

// One file of the selected folders holds each document once, under its own ID.
TEST_F(SplitSourceLookTest, OneFileHoldsEachIdOnce) {
  const QString source = Path(QStringLiteral("mail.nsf"));
  const QString out = Path(QStringLiteral("out"));
  ASSERT_EQ(RunSplitProgram({source, out, QStringLiteral("--by"), QStringLiteral("single"),
                             QStringLiteral("--quiet")})
                .exitCode,
            0);
  const ProgramRun docs = RunProgram(
      QStringLiteral(QUENDRA_NSF),
      {QStringLiteral("docs"), out + QStringLiteral("/mail.nsf"), QStringLiteral("--json")});
  QStringList unids;
  for (const QJsonValue& value : QJsonDocument::fromJson(docs.out.toUtf8()).array())
    unids.append(value.toObject()[QStringLiteral("unid")].toString());
  ASSERT_GT(unids.size(), 100);
  EXPECT_EQ(unids.size(), QSet<QString>(unids.begin(), unids.end()).size());
  const std::map<QString, QString> sourceUnids = Unids(source);
  QSet<QString> inSource;
  for (const auto& entry : sourceUnids) inSource.insert(entry.second);
  for (const QString& unid : unids) EXPECT_TRUE(inSource.contains(unid)) << unid.toStdString();
}

}  // namespace
