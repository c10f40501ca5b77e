// Session life cycle, thread attachment, the throw switch, error texts and
// text conversion.
#include "tests/lcppn/lntestsupport.h"

#include <cstring>
#include <set>
#include <thread>

namespace {

// Runs `call` on a new thread that has not attached to the session.
template <class Call>
auto OnOtherThread(Call call) {
  // The result is created here, filled in by the worker and read only after the join, so it needs
  // no lock. Its type must be default-constructible, which rules out calls returning void. An
  // exception leaving `call` on the worker would end the process, so throwing calls have to be
  // caught inside it.
  decltype(call()) result{};
  std::thread worker([&] { result = call(); });
  worker.join();
  return result;
}

using LcppnSessionTest = LcppnTest;

// The fixture attaches the main thread, so the database, document and folder are built there and
// are valid. The calling thread's missing attachment is then the one thing left that can make the
// calls below fail.
TEST_F(LcppnSessionTest, UnattachedThreadFailsEveryCall) {
  LNDatabase db = CreateDb("a.nsf", "Title");
  LNDocument doc = AddDoc(db, "Memo", "one");
  LNViewFolder folder;
  ASSERT_EQ(db.CreateFolder("Inbox", &folder), LNNOERROR);

  // std::function gives the differently typed lambdas one element type. The name beside each one
  // tells which call failed.
  const std::vector<std::pair<const char*, std::function<LNSTATUS()>>> calls = {
      {"GetDatabase", [&] { LNDatabase other; return session_.GetDatabase(Path("a.nsf"), &other); }},
      {"CreateDatabase", [&] { LNDatabase other; return session_.CreateDatabase(Path("b.nsf"), "B", &other); }},
      {"Database::Open", [&] { return db.Open(); }},
      {"Database::Close", [&] { return db.Close(); }},
      {"GetViews", [&] { LNViewFolderArray views; return db.GetViews(&views); }},
      {"GetViewFolder", [&] { LNViewFolder v; return db.GetViewFolder("Inbox", &v); }},
      {"CreateFolder", [&] { LNViewFolder v; return db.CreateFolder("Other", &v); }},
      {"CreateDocument", [&] { LNDocument copy; return db.CreateDocument(doc, &copy); }},
      {"Note::Open", [&] { return doc.Open(); }},
      {"Note::Save", [&] { return doc.Save(); }},
      {"Note::GetCreated", [&] { LNDatetime created; return doc.GetCreated(&created); }},
      {"ViewFolder::Open", [&] { return folder.Open(); }},
      {"FolderAddDocument", [&] { return folder.FolderAddDocument(doc); }},
  };
  for (const auto& [name, call] : calls) {
    // Each call gets a new thread, so no state of one call can carry over to the next.
    EXPECT_EQ(OnOtherThread(call), LNERR_THREAD_NOT_ATTACHED) << name;
  }
  // Value getters give empty values, or throw while the thread's switch is on.
  EXPECT_EQ(OnOtherThread([&] { return db.GetTitle(); }), LNString());
  // On an attached thread a folder made by CreateFolder answers true, so false here is the
  // getter's empty value, not a fact about the folder.
  EXPECT_FALSE(OnOtherThread([&] { return folder.IsFolder(); }));
  // The switch belongs to the thread that sets it, so it is turned on inside the worker, and the
  // exception is caught there too. The thread ends right afterwards, so nothing has to be reset.
  const auto throwing = [](const std::function<void()>& call) {
    LNSetThrowAllErrorsGlobal(true);
    return ThrownStatus(call);
  };
  EXPECT_EQ(OnOtherThread([&] { return throwing([&] { db.GetTitle(); }); }),
            LNERR_THREAD_NOT_ATTACHED);
  EXPECT_EQ(OnOtherThread([&] { return throwing([&] { doc.Save(); }); }),
            LNERR_THREAD_NOT_ATTACHED);

  // Nothing of it reached the file; pure values need no session.
  LNDocument check;
  // The main thread is still attached, so the refused calls did not disturb its access to the
  // database.
  ASSERT_EQ(db.GetDocument(doc.GetNoteID(), &check), LNNOERROR);
  // Database::Close was among the refused calls, so an open database here also shows that the
  // refusal left it open.
  EXPECT_EQ(OnOtherThread([&] { return db.IsOpen() && !doc.IsNull(); }), true);
  // The two bytes C3 A4 encode one character, so a length of 1 shows that the count is not in
  // bytes.
  EXPECT_EQ(OnOtherThread([] { return LNString("\xC3\xA4").GetLength(); }), 1);
}

TEST_F(LcppnSessionTest, AttachedWorkerUsesDatabaseOpenedByMainThread) {
  LNDatabase db = CreateDb("a.nsf", "Title");
  AddDoc(db, "Memo", "one");
  LNViewFolder folder;
  ASSERT_EQ(db.CreateFolder("Inbox", &folder), LNNOERROR);

  // Starts as success on purpose: a failed ASSERT inside the lambda leaves only the lambda, and
  // the check after the join then fails as well instead of passing by accident.
  LNSTATUS afterDetach = LNNOERROR;
  std::thread worker([&] {
    LNNotesSession own;
    // InitThread attaches just this thread, through a session object of its own. The database and
    // folder handles stay those of the main thread, captured by reference; the main thread waits
    // in join while they are used.
    ASSERT_EQ(own.InitThread(), LNNOERROR);
    EXPECT_TRUE(own.IsInitialized());
    EXPECT_EQ(db.GetTitle(), LNString("Title"));
    LNDocument doc;
    ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
    ASSERT_EQ(doc.SetItem("Subject", std::string("from worker")), LNNOERROR);
    ASSERT_EQ(doc.Save(), LNNOERROR);
    ASSERT_EQ(folder.FolderAddDocument(doc), LNNOERROR);
    ASSERT_EQ(own.TermThread(), LNNOERROR);
    // The database is still open and the handle unchanged, so the refusal comes from TermThread
    // alone.
    afterDetach = db.Open();
  });
  worker.join();

  EXPECT_EQ(afterDetach, LNERR_THREAD_NOT_ATTACHED);
  LNINT64 count = 0;
  ASSERT_EQ(db.GetDocumentCount(&count), LNNOERROR);
  // One document comes from AddDoc on the main thread and one from the worker. Only the worker's
  // was filed, so the folder below holds 1.
  EXPECT_EQ(count, 2);
  ASSERT_EQ(folder.Open(), LNNOERROR);
  EXPECT_EQ(folder.GetEntryCount(), 1);
}

TEST_F(LcppnSessionTest, InitTermInitInOneProcess) {
  LNDatabase db = CreateDb("a.nsf", "First");
  ASSERT_EQ(db.Close(), LNNOERROR);

  // A worker attached to the first session...
  LNNotesSession workerSession;
  // The session object outlives its thread, and the thread ends without TermThread. Term on the
  // main session is still expected to succeed.
  std::thread([&] { EXPECT_EQ(workerSession.InitThread(), LNNOERROR); }).join();

  ASSERT_EQ(session_.Term(), LNNOERROR);
  EXPECT_FALSE(session_.IsInitialized());
  // With no session at all, the missing session is reported rather than the missing attachment. A
  // second Term gets the same status, which is why TearDown asks IsInitialized first.
  EXPECT_EQ(db.Open(), LNERR_NOT_INITIALIZED);
  EXPECT_EQ(OnOtherThread([] { LNNotesSession s; return s.InitThread(); }), LNERR_NOT_INITIALIZED);
  EXPECT_EQ(session_.Term(), LNERR_NOT_INITIALIZED);

  // The same session object is used again, and it stays initialised for TearDown.
  ASSERT_EQ(session_.Init(), LNNOERROR);
  EXPECT_TRUE(session_.IsInitialized());
  // A new handle is bound under the new session. The title it reads was stored during the first
  // one, so it comes from the file.
  LNDatabase again = OpenDb("a.nsf");
  EXPECT_EQ(again.GetTitle(), LNString("First"));
  // ...is not attached to the next one.
  EXPECT_EQ(OnOtherThread([&] { return again.Open(); }), LNERR_THREAD_NOT_ATTACHED);
  // The && stops at the first failure, so true means that both attaching and detaching worked in
  // the new session.
  EXPECT_EQ(OnOtherThread([] {
              LNNotesSession s;
              return s.InitThread() == LNNOERROR && s.TermThread() == LNNOERROR;
            }),
            true);
}

TEST_F(LcppnSessionTest, ThrowSwitchTurnsFailuresIntoThrownStatus) {
  LNDatabase missing;
  // Binding succeeds although the file does not exist; the file is looked for when Open is called.
  // This gives a handle that is not null but cannot be opened.
  ASSERT_EQ(session_.GetDatabase(Path("missing.nsf"), &missing), LNNOERROR);
  LNDatabase null;

  EXPECT_EQ(missing.Open(), LNERR_FILE_NOT_FOUND);
  EXPECT_EQ(missing.GetTitle(), LNString());
  EXPECT_EQ(null.Open(), LNERR_NULL_OBJECT);
  // ThrownStatus drops the return value, so LNNOERROR means that nothing was thrown, not that Open
  // succeeded.
  EXPECT_EQ(ThrownStatus([&] { missing.Open(); }), LNNOERROR);

  LNSetThrowAllErrorsGlobal(true);
  EXPECT_TRUE(LNGetThrowAllErrorsGlobal());
  // The switch is the calling thread's: another thread starts with it off,
  // and switching it off there leaves this thread's on.
  std::thread([] {
    EXPECT_FALSE(LNGetThrowAllErrorsGlobal());
    LNSetThrowAllErrorsGlobal(true);
    LNSetThrowAllErrorsGlobal(false);
  }).join();
  EXPECT_TRUE(LNGetThrowAllErrorsGlobal());
  EXPECT_EQ(ThrownStatus([&] { missing.Open(); }), LNERR_FILE_NOT_FOUND);
  // The Open before it failed, so the getter reports a database that is not open rather than a
  // missing file.
  EXPECT_EQ(ThrownStatus([&] { missing.GetTitle(); }), LNERR_NOT_OPEN);
  EXPECT_EQ(ThrownStatus([&] { null.Open(); }), LNERR_NULL_OBJECT);
  EXPECT_EQ(ThrownStatus([&] { LNViewFolder v; v.GetName(); }), LNERR_NULL_OBJECT);
  // The third argument names a server, and GetDatabase refuses it before any Open.
  EXPECT_EQ(ThrownStatus([&] { LNDatabase d; session_.GetDatabase(Path("x.nsf"), &d, "server"); }),
            LNERR_BAD_ARGUMENT);
  // Successes throw nothing.
  EXPECT_EQ(ThrownStatus([&] { LNDatabase d = CreateDb("ok.nsf"); d.GetTitle(); }), LNNOERROR);
  // Later tests run on this same thread, and the plain TESTs have no SetUp to clear the switch for
  // them.
  LNSetThrowAllErrorsGlobal(false);
  EXPECT_FALSE(LNGetThrowAllErrorsGlobal());
}

// There is no fixture here, so the texts must be available without an initialised session.
TEST(LcppnErrorText, EveryCodeHasItsOwnText) {
  const LNSTATUS codes[] = {LNNOERROR,
                            LNERR_NOT_INITIALIZED,
                            LNERR_THREAD_NOT_ATTACHED,
                            LNERR_NULL_OBJECT,
                            LNERR_NOT_OPEN,
                            LNERR_FILE_NOT_FOUND,
                            LNERR_FILE_EXISTS,
                            LNERR_DIRECTORY_NOT_FOUND,
                            LNERR_NOT_A_DATABASE,
                            LNERR_DATABASE_DAMAGED,
                            LNERR_WRONG_VERSION,
                            LNERR_IO,
                            LNERR_ACCESS_DENIED,
                            LNERR_BUSY,
                            LNERR_JOURNAL_PENDING,
                            LNERR_IN_USE,
                            LNERR_JOURNAL_FOREIGN,
                            LNERR_VIEW_NOT_FOUND,
                            LNERR_NOT_A_FOLDER,
                            LNERR_NAME_EXISTS,
                            LNERR_NOTE_NOT_FOUND,
                            LNERR_NO_MORE_ENTRIES,
                            LNERR_BAD_ARGUMENT,
                            LNERR_ITEM_NOT_FOUND};
  std::set<std::string> texts;
  for (LNSTATUS code : codes) {
    char buffer[512];
    // With 'x' in every byte, the terminating zero that strlen finds must have been written by the
    // call.
    std::memset(buffer, 'x', sizeof buffer);
    const LNSTATUS length = LNGetErrorMessageText(code, buffer, sizeof buffer, true);
    EXPECT_EQ(length, std::strlen(buffer)) << code;
    EXPECT_GT(length, 5u) << code;
    EXPECT_EQ(std::string(buffer).find("Unknown"), std::string::npos) << code;
    texts.insert(buffer);
  }
  // The set drops duplicates, so two codes sharing one text would leave 23 texts for 24 codes.
  EXPECT_EQ(texts.size(), std::size(codes));
}

TEST(LcppnErrorText, UnknownCodeAndShortBuffer) {
  char buffer[512];
  LNGetErrorMessageText(0x7777, buffer, sizeof buffer, true);
  EXPECT_STREQ(buffer, "Unknown error code 0x7777");

  // Five bytes hold four characters and the terminator. The call returns the length written, 4,
  // not the length of the full text.
  char small[5];
  EXPECT_EQ(LNGetErrorMessageText(LNERR_FILE_EXISTS, small, sizeof small, true), 4u);
  EXPECT_STREQ(small, "File");

  LNSetThrowAllErrorsGlobal(true);
  // The last argument decides whether a bad buffer counts as a failure that throws: with false,
  // the same call stays silent although the switch is on. An unknown code is no failure either, as
  // it gets a text of its own.
  EXPECT_EQ(ThrownStatus([] { LNGetErrorMessageText(LNERR_IO, nullptr, 0, true); }), LNERR_BAD_ARGUMENT);
  EXPECT_EQ(ThrownStatus([] { LNGetErrorMessageText(LNERR_IO, nullptr, 0, false); }), LNNOERROR);
  EXPECT_EQ(ThrownStatus([&] { LNGetErrorMessageText(0x7777, buffer, sizeof buffer, true); }), LNNOERROR);
  LNSetThrowAllErrorsGlobal(false);
}

TEST(LcppnString, TranslatesUtf16BothWays) {
  // The three special characters take two, three and four bytes in UTF-8. In UTF-16 the text has
  // 11 units: nine up to and including the second space, then two for the emoji.
  const char16_t wide[] = u"Z\u00FCrich \u20AC \U0001F600";
  LNString text;
  ASSERT_EQ(LNStringTranslate(wide, 0, &text), LNNOERROR);
  EXPECT_EQ(text.str(), "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(text.GetLength(), static_cast<LNINT>(std::size(wide) - 1));  // the emoji counts two

  char16_t back[64];
  // The size counts char16_t units with the terminator. Here it is 2 * 11 + 1 = 23, well within
  // the 64 of the buffer.
  ASSERT_EQ(LNStringTranslate(text, 0, 2 * text.GetLength() + 1, back), LNNOERROR);
  EXPECT_EQ(std::u16string(back), std::u16string(wide));

  // A cut never leaves half a surrogate pair.
  char16_t cut[11];
  // Eleven units leave room for ten of text. The tenth would be the first half of the emoji, so it
  // is dropped and nine remain.
  ASSERT_EQ(LNStringTranslate(text, 0, 11, cut), LNNOERROR);
  EXPECT_EQ(std::u16string(cut), u"Z\u00FCrich \u20AC ");

  EXPECT_EQ(LNStringTranslate(wide, 1, &text), LNERR_BAD_ARGUMENT);
  // A size of zero has no room even for the terminator, so it is refused. A null source, in
  // contrast, is accepted and gives an empty text.
  EXPECT_EQ(LNStringTranslate(text, 0, 0, back), LNERR_BAD_ARGUMENT);
  ASSERT_EQ(LNStringTranslate(nullptr, 0, &text), LNNOERROR);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(LcppnString, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split because the hex escape would otherwise take in the following b. The five
  // bytes are a, an invalid FF, b, and the first two bytes of a three-byte sequence. FF and the
  // cut-off sequence become one replacement character each, which makes four units.
  const LNString bad(std::string("a\xFF" "b\xE2\x82", 5));
  EXPECT_EQ(bad.GetLength(), 4);
  char16_t wide[8];
  ASSERT_EQ(LNStringTranslate(bad, 0, 8, wide), LNNOERROR);
  EXPECT_EQ(std::u16string(wide), u"a\uFFFDb\uFFFD");
}

}  // namespace
