// Real Notes databases (copies) given to every program: quendra-split and its --tree
// refuse them with a text naming the file and its format, quendra-nsf info describes
// them, and none of them changes a byte or makes a file beside them.
#include "tests/support/program_run.h"
#include "tests/support/real_nsf_test.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using RealNsfPrograms = RealNsfTest;

// The complete error output expected for an undamaged copy, final newline included, since the test
// compares it as a whole. The ODS number is fixed at 52, so a file of another version added to
// kRealNsfFiles would need it as a parameter.
QString Refusal(const QString& path, const char* title) {
  return "\"" + path + "\" is a Notes database in Notes' own format (ODS 52, \"" + title +
         "\"); Velmora Quendra splits databases stored in its own format.\n";
}

// The snapshot is taken before the first run and compared after the last, so a changed byte or an
// additional file left by one of the calls shows up at the end.
TEST_F(RealNsfPrograms, SplitAndTreeRefuseThemAndNothingIsWritten) {
  const auto before = FolderSnapshot(dir_.path());
  // One target serves all calls, because each of them must leave it missing.
  const QString target = Path("out");
  for (const RealNsf& real : kRealNsfFiles) {
    const QString source = Path(real.file);
    // Two kinds of split and both output forms of --tree: the refusal has to be the same text
    // whichever way the file is reached.
    const QStringList calls[] = {
        {source, target, "--by", "single"},
        {source, target, "--by", "size", "--limit", "100MB"},
        {"--tree", source},
        {"--tree", source, "--json"},
    };
    for (const QStringList& args : calls) {
      const ProgramRun run = RunProgram(QStringLiteral(QUENDRA_SPLIT), args);
      const std::string call = args.join(' ').toStdString();
      EXPECT_EQ(run.exitCode, 1) << call;
      EXPECT_EQ(run.err, Refusal(source, real.title)) << call;
      EXPECT_TRUE(run.out.isEmpty()) << call;
      EXPECT_FALSE(QFileInfo::exists(target)) << call;
    }
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

TEST_F(RealNsfPrograms, InfoDescribesThemWithoutWriting) {
  const auto before = FolderSnapshot(dir_.path());
  // Matched to kRealNsfFiles by position: a file added there needs its count at the same place
  // here, or the index i runs past this array.
  const int designNotes[] = {24, 4, 16, 45};  // in the order of kRealNsfFiles
  for (std::size_t i = 0; i < std::size(kRealNsfFiles); ++i) {
    const RealNsf& real = kRealNsfFiles[i];
    const QString source = Path(real.file);
    const ProgramRun text = RunProgram(QStringLiteral(QUENDRA_NSF), {"info", source});
    ASSERT_EQ(text.exitCode, 0) << real.file << text.err.toStdString();
    // The newlines on both sides tie the text to one whole line, so a longer version number would
    // not match.
    EXPECT_TRUE(text.out.contains("\nFormat: Notes database, ODS 52\n")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("in Notes' own format")) << real.file;
    EXPECT_TRUE(text.out.contains(QStringLiteral("Title: ") + real.title + '\n')) << real.file;
    EXPECT_TRUE(text.out.contains("File size: " + QString::number(real.size) + " bytes\n"));

    // The same facts are read a second time as JSON, so the two output forms cannot drift apart.
    const ProgramRun json = RunProgram(QStringLiteral(QUENDRA_NSF), {"info", source, "--json"});
    ASSERT_EQ(json.exitCode, 0) << real.file;
    const QJsonObject info = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(info.value("format").toString(), "notes-ods");
    EXPECT_EQ(info.value("ods").toInt(), 52);
    EXPECT_EQ(info.value("title").toString(), real.title);
    // Read as a 64-bit integer, the type that holds file sizes beyond 2 GB.
    EXPECT_EQ(info.value("fileSize").toInteger(), real.size);
    const QJsonObject index = info.value("noteIndex").toObject();
    EXPECT_EQ(index.value("designNotes").toInt(), designNotes[i]) << real.file;
    // The " (" after the number closes it: without it, an expected 4 would also be found in
    // "Design notes: 45".
    EXPECT_TRUE(text.out.contains("\nDesign notes: " + QString::number(designNotes[i]) + " ("))
        << real.file;
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

// A copy whose header is damaged: still named as a Notes database, with the reason.
TEST_F(RealNsfPrograms, DamagedCopiesAreRefusedWithTheReason) {
  // Each case damages one thing: 700 bytes end within the header, 4096 bytes keep the header but
  // not the length it records, and the last changes only the version.
  const struct {
    const char* name;
    qint64 cutTo;    // -1: not cut
    int versionAt6;  // -1: left as it is
    const char* reason;
  } cases[] = {
      {"cut-header.nsf", 700, -1, "the file ends inside its header"},
      {"cut-file.nsf", 4096, -1, "the file is shorter than its header records"},
      {"future.nsf", -1, 99, "ODS 99 is a version this program does not know"},
  };
  // All copies are damaged before the snapshot is taken, so that it holds them in the state the
  // programs must leave them in.
  for (const auto& c : cases) {
    const QString path = Path(c.name);
    ASSERT_TRUE(QFile::copy(Path("knowndt.nsf"), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (c.cutTo >= 0) file.resize(c.cutTo);
    // ReadWrite does not truncate, so exactly one byte, the one at offset 6, is replaced.
    if (c.versionAt6 >= 0) {
      file.seek(6);
      file.write(QByteArray(1, static_cast<char>(c.versionAt6)));
    }
    file.close();
  }
  const auto before = FolderSnapshot(dir_.path());
  for (const auto& c : cases) {
    const QString path = Path(c.name);
    const QString expected = "\"" + path +
                             "\" is a Notes database in Notes' own format whose header cannot be "
                             "read (" +
                             c.reason +
                             "); Velmora Quendra splits databases stored in its own format.\n";
    const ProgramRun tree = RunProgram(QStringLiteral(QUENDRA_SPLIT), {"--tree", path});
    EXPECT_EQ(tree.exitCode, 1) << c.name;
    EXPECT_EQ(tree.err, expected) << c.name;
    // Unlike for the undamaged copies, info fails here too: with an unreadable header there is
    // nothing to describe.
    const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF), {"info", path});
    EXPECT_EQ(info.exitCode, 1) << c.name;
    EXPECT_TRUE(info.err.contains(c.reason)) << c.name << ": " << info.err.toStdString();
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

}  // namespace
