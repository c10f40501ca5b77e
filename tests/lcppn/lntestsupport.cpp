/*
 * Gives each fixture test an initialised session and a randomly named directory, and offers
 * helpers that build databases and read or write raw files. SetUp clears the throw switch before
 * Init; TearDown clears it again, then ends the session and deletes the directory. Builders that
 * return a handle check with EXPECT, because gtest's ASSERT works only in functions returning
 * void.
 */
#include "tests/lcppn/lntestsupport.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>

void LcppnTest::SetUp() {
  LNSetThrowAllErrorsGlobal(false);
  ASSERT_EQ(session_.Init(), LNNOERROR);
  std::random_device random;
  dir_ = std::filesystem::temp_directory_path() / ("lcppn_test_" + std::to_string(random()));
  std::filesystem::create_directories(dir_);
}

void LcppnTest::TearDown() {
  LNSetThrowAllErrorsGlobal(false);
  // A test may have ended the session itself, and a second Term would fail.
  if (session_.IsInitialized()) session_.Term();
  std::error_code ignored;
  // The error_code overload does not throw, so a directory that cannot be deleted does not fail
  // the test.
  std::filesystem::remove_all(dir_, ignored);
}

void MakeFiledDatabase(LNNotesSession& session, const std::string& path, int documents) {
  LNDatabase db;
  ASSERT_EQ(session.CreateDatabase(path, "Journal", &db), LNNOERROR);
  LNViewFolder inbox;
  ASSERT_EQ(db.CreateFolder("Inbox", &inbox), LNNOERROR);
  for (int i = 0; i < documents; ++i) {
    LNDocument doc;
    ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
    // The letter repeats after 26 documents: numbers 0 and 26 both get 'a'.
    ASSERT_EQ(doc.SetItem("Body", std::string(3000, static_cast<char>('a' + i % 26))), LNNOERROR);
    ASSERT_EQ(doc.Save(), LNNOERROR);
    ASSERT_EQ(inbox.FolderAddDocument(doc), LNNOERROR);
  }
  ASSERT_EQ(db.Close(), LNNOERROR);
}

LNDatabase LcppnTest::CreateDb(const std::string& name, const std::string& title) {
  LNDatabase db;
  EXPECT_EQ(session_.CreateDatabase(Path(name), title, &db), LNNOERROR);
  EXPECT_EQ(db.Open(), LNNOERROR);
  return db;
}

LNDatabase LcppnTest::OpenDb(const std::string& name) {
  LNDatabase db;
  EXPECT_EQ(session_.GetDatabase(Path(name), &db), LNNOERROR);
  EXPECT_EQ(db.Open(), LNNOERROR);
  return db;
}

LNDocument LcppnTest::AddDoc(LNDatabase& db, const std::string& form, const std::string& subject) {
  LNDocument doc;
  EXPECT_EQ(db.CreateDocument(&doc), LNNOERROR);
  // An empty form leaves the item out instead of storing an empty text.
  if (!form.empty()) {
    EXPECT_EQ(doc.SetItem("Form", form), LNNOERROR);
  }
  EXPECT_EQ(doc.SetItem("Subject", subject), LNNOERROR);
  EXPECT_EQ(doc.Save(), LNNOERROR);
  return doc;
}

// Exceptions of other types pass through, and a status that `call` merely returns is lost.
LNSTATUS ThrownStatus(const std::function<void()>& call) {
  try {
    call();
  } catch (LNSTATUS status) {
    return status;
  }
  return LNNOERROR;
}

// A file that cannot be opened gives an empty string.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::int64_t ModifiedNs(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
