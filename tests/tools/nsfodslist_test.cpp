// quendra-nsf list run in this process on copies of the real Notes databases, with every
// read of the file watched: each block is read once, whatever notes are asked for.
#include "platform/odsfile/ods_read.h"
#include "tests/support/real_nsf_test.h"
#include "tools/nsfcommand.h"

#include <gtest/gtest.h>

namespace {

using NsfOdsList = RealNsfTest;

TEST_F(NsfOdsList, ListReadsEachBlockOfTheFileOnce) {
  const auto before = FolderSnapshot(dir_.path());
  const LNNotesSession session;  // list needs no Notes session
  for (const RealNsf& real : kRealNsfFiles) {
    for (const char* noteClass : {"document", "design", "all"}) {
      SCOPED_TRACE(std::string(real.file) + " " + noteClass);
      QString output, errors;
      QTextStream out(&output), err(&errors);
      const vq::ods::OdsReadLog log;
      ASSERT_EQ(RunNsfCommand(session, {"list", Path(real.file), "--json", "--class", noteClass},
                              out, err),
                kNsfExitOk)
          << errors.toStdString();
      out.flush();
      EXPECT_TRUE(output.startsWith('[')) << output.left(80).toStdString();
      EXPECT_GT(log.BytesRead(), 0u);
      EXPECT_LE(log.BytesRead(), static_cast<uint64_t>(real.size));
      EXPECT_EQ(log.BytesReadAgain(), 0u);
    }
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

// Not a Notes database at all: named as such, as before the reader had a look at it.
TEST_F(NsfOdsList, ListOfAFileInAnotherFormatSaysSo) {
  QFile text(Path("notes.nsf"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Dear all,\n");
  text.close();
  const LNNotesSession session;
  for (const QString& path : {Path("notes.nsf"), Path("missing.nsf")}) {
    QString output, errors;
    QTextStream out(&output), err(&errors);
    EXPECT_EQ(RunNsfCommand(session, {"list", path}, out, err), kNsfExitFailure);
    err.flush();
    EXPECT_EQ(errors, "quendra-nsf: " + path +
                          " is not a database in Notes' own format; docs lists the documents "
                          "of a database of ours\n");
  }
}

}  // namespace
