// Notes: handles, items and attachments, creation date-time, identity and
// the copy of a document into another database.
#include "tests/lcppn/lntestsupport.h"

#include <set>

namespace {

using LcppnNoteTest = LcppnTest;

// A value that a round trip can't reproduce by accident: hour 24 is past a clock's 23, a time is
// set while HasTime is false, and zone, time flag and kind differ from those of a new note (0,
// true, LNDATETIME_KIND_DATETIME). Storage that normalizes or drops a field fails the comparison.
LNDatetime OddCreated() {
  LNDatetime created;
  created.SetDate(12, 31, 1949);
  created.SetTime(24, 59, 58, 99);
  created.SetTimeZone(-3005);
  created.SetIsDST(true);
  created.SetHasTime(false);
  created.SetKind(LNDATETIME_KIND_DATEONLY);
  return created;
}

// The length is passed because the data starts with a zero byte: from the pointer alone the string
// would come out empty. The seven bytes are 00 01 FF 00 and then z, i, p.
const std::string kBinary("\x00\x01\xFF\x00zip", 7);

// Saves a note with five items and two attachments, counts the tests below rely on. The checks are
// EXPECT because ASSERT can't be used in a function that returns a value.
LNDocument MakeRichDoc(LNDatabase& db) {
  LNDocument doc;
  EXPECT_EQ(db.CreateDocument(&doc), LNNOERROR);
  EXPECT_EQ(doc.SetItem("Form", std::string("Memo")), LNNOERROR);
  EXPECT_EQ(doc.SetItem("Subject", std::string("Quarterly \xE2\x82\xAC report")), LNNOERROR);
  EXPECT_EQ(doc.SetItem("Size", 1234.5), LNNOERROR);
  // The empty middle value must survive as a value of its own; as text the list reads "Ann, ,
  // Bob".
  EXPECT_EQ(doc.SetItem("SendTo", std::vector<std::string>{"Ann", "", "Bob"}), LNNOERROR);
  EXPECT_EQ(doc.SetItem("Empty", std::string()), LNNOERROR);
  EXPECT_EQ(doc.AddAttachment("report.zip", kBinary), LNNOERROR);
  // An attachment without bytes must still be stored and listed, so the attachment count stays
  // two.
  EXPECT_EQ(doc.AddAttachment("empty.txt", ""), LNNOERROR);
  EXPECT_EQ(doc.SetCreated(OddCreated()), LNNOERROR);
  EXPECT_EQ(doc.Save(), LNNOERROR);
  return doc;
}

// Compares items and attachments by position, so their order counts too, and then the creation
// date-time. Identity is left out because copies differ in it. Both notes must be open, or
// GetItems fails. An ASSERT here ends only this helper, not the calling test.
void ExpectSameContent(LNDocument& a, LNDocument& b) {
  std::vector<LNItem> itemsA, itemsB;
  ASSERT_EQ(a.GetItems(&itemsA), LNNOERROR);
  ASSERT_EQ(b.GetItems(&itemsB), LNNOERROR);
  // Equal sizes are asserted before the loop because it indexes both vectors with one counter.
  ASSERT_EQ(itemsA.size(), itemsB.size());
  for (std::size_t i = 0; i < itemsA.size(); ++i) {
    EXPECT_EQ(itemsA[i].name, itemsB[i].name);
    EXPECT_TRUE(itemsA[i].value == itemsB[i].value) << itemsA[i].name;
  }
  std::vector<LNAttachment> filesA, filesB;
  ASSERT_EQ(a.GetAttachments(&filesA), LNNOERROR);
  ASSERT_EQ(b.GetAttachments(&filesB), LNNOERROR);
  ASSERT_EQ(filesA.size(), filesB.size());
  for (std::size_t i = 0; i < filesA.size(); ++i) {
    EXPECT_EQ(filesA[i].name, filesB[i].name);
    EXPECT_EQ(filesA[i].data, filesB[i].data);
  }
  LNDatetime createdA, createdB;
  ASSERT_EQ(a.GetCreated(&createdA), LNNOERROR);
  ASSERT_EQ(b.GetCreated(&createdB), LNNOERROR);
  EXPECT_TRUE(createdA == createdB);
}

TEST_F(LcppnNoteTest, HandlesShareOneNote) {
  LNDatabase db = CreateDb("a.nsf");
  // A default-constructed handle refers to no note, and Save reports that as a status.
  LNDocument none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.Save(), LNERR_NULL_OBJECT);

  LNDocument doc;
  ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
  EXPECT_TRUE(doc.IsOpen());
  // The note ID stays 0 until Save assigns one. Below, Save goes through doc and the new ID is
  // read through alias, which shows that both handles refer to one note.
  EXPECT_EQ(doc.GetNoteID(), 0);
  LNDocument alias = doc;
  ASSERT_EQ(alias.SetItem("Subject", std::string("via alias")), LNNOERROR);
  EXPECT_EQ(doc.GetItemText("Subject"), LNString("via alias"));
  ASSERT_EQ(doc.Save(), LNNOERROR);
  EXPECT_NE(alias.GetNoteID(), 0);
  EXPECT_EQ(alias.GetDatabase().GetFilePath(), db.GetFilePath());

  // DeleteBody lets go of the note for this handle only; doc still reaches it and its items.
  alias.DeleteBody();
  EXPECT_TRUE(alias.IsNull());
  EXPECT_FALSE(doc.IsNull());
  EXPECT_EQ(doc.GetItemText("Subject"), LNString("via alias"));
}

TEST_F(LcppnNoteTest, ItemsAttachmentsAndCreatedSurviveReopen) {
  LNDatabase db = CreateDb("a.nsf");
  LNDocument original = MakeRichDoc(db);
  const NOTEID id = original.GetNoteID();
  ASSERT_EQ(db.Close(), LNNOERROR);

  LNDatabase again = OpenDb("a.nsf");
  LNDocument doc;
  ASSERT_EQ(again.GetDocument(id, &doc), LNNOERROR);
  EXPECT_FALSE(doc.IsOpen());
  // The creation date-time needs no Open, and comes back exactly as set.
  LNDatetime created;
  ASSERT_EQ(doc.GetCreated(&created), LNNOERROR);
  EXPECT_TRUE(created == OddCreated());
  // On a note that isn't open the text getter gives an empty string, while GetItems returns a
  // status. That status is LNERR_NOT_OPEN even with a null output pointer, so the open state takes
  // precedence over the argument.
  EXPECT_EQ(doc.GetItemText("Subject"), LNString());
  EXPECT_EQ(doc.GetItems(nullptr), LNERR_NOT_OPEN);

  ASSERT_EQ(doc.Open(), LNNOERROR);
  // original was never closed, so its items can still be compared although the database it came
  // from was closed above.
  ExpectSameContent(original, doc);
  EXPECT_EQ(doc.GetUniversalID(), original.GetUniversalID());
  // Item names match without regard to case. A list is joined with a comma and a space, and a
  // missing item reads as empty text; only GetItem tells missing from empty.
  EXPECT_EQ(doc.GetItemText("sendto"), LNString("Ann, , Bob"));
  EXPECT_EQ(doc.GetItemText("SIZE"), LNString("1234.5"));
  EXPECT_EQ(doc.GetItemText("Missing"), LNString());
  LNItemValue value;
  EXPECT_EQ(doc.GetItem("Missing", &value), LNERR_ITEM_NOT_FOUND);
  EXPECT_GT(doc.GetSize(), static_cast<LNINT64>(kBinary.size()));

  // A second Save updates the same note.
  ASSERT_EQ(doc.SetItem("subject", std::string("changed")), LNNOERROR);
  ASSERT_EQ(doc.Save(), LNNOERROR);
  EXPECT_EQ(doc.GetNoteID(), id);
  ASSERT_EQ(doc.Close(), LNNOERROR);
  ASSERT_EQ(doc.Open(), LNNOERROR);
  EXPECT_EQ(doc.GetItemText("Subject"), LNString("changed"));
  std::vector<LNItem> items;
  ASSERT_EQ(doc.GetItems(&items), LNNOERROR);
  // Setting "subject" replaced "Subject" instead of adding a sixth item.
  EXPECT_EQ(items.size(), 5u);
  LNINT64 count = 0;
  ASSERT_EQ(again.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 1);
}

TEST_F(LcppnNoteTest, CopyKeepsContentAndGetsItsOwnIdentity) {
  LNDatabase source = CreateDb("source.nsf");
  const NOTEID sourceId = MakeRichDoc(source).GetNoteID();
  LNDatabase target = CreateDb("target.nsf");
  // Same-database copies must be possible too.
  for (LNDatabase* into : {&target, &source}) {
    // The source document as the split meets it: fetched, not opened.
    LNDocument original;
    ASSERT_EQ(source.GetDocument(sourceId, &original), LNNOERROR);
    // Seeded with the source's ID, so insert reports false for a copy that took over the source's
    // ID as well as for two copies sharing one. The note IDs start empty for each target and are
    // compared only among its copies.
    std::set<std::string> unids = {original.GetUniversalID().str()};
    std::set<NOTEID> ids;
    for (int round = 0; round < 2; ++round) {
      LNDocument copy;
      // The source is unopened in both rounds: it is opened below just for the comparison and
      // closed again, so the second copy starts from the same state as the first.
      ASSERT_EQ(into->CreateDocument(original, &copy), LNNOERROR);
      EXPECT_EQ(copy.GetNoteID(), 0);
      ASSERT_EQ(copy.Save(), LNNOERROR);
      EXPECT_TRUE(unids.insert(copy.GetUniversalID().str()).second);
      EXPECT_TRUE(ids.insert(copy.GetNoteID()).second);
      EXPECT_EQ(copy.GetDatabase().GetFilePath(), into->GetFilePath());
      ASSERT_EQ(original.Open(), LNNOERROR);
      ExpectSameContent(original, copy);
      ASSERT_EQ(original.Close(), LNNOERROR);
    }
    EXPECT_FALSE(original.IsOpen());
  }
  LNINT64 count = 0;
  ASSERT_EQ(target.GetDocumentCount(&count), LNNOERROR);
  // Two rounds put two copies in target; source holds its original and two copies, which makes
  // three.
  EXPECT_EQ(count, 2);
  ASSERT_EQ(source.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 3);

  // The copies are in the target's file with their content.
  ASSERT_EQ(target.Close(), LNNOERROR);
  LNDatabase reopened = OpenDb("target.nsf");
  std::vector<NOTEID> ids;
  ASSERT_EQ(reopened.GetNoteIDs(&ids), LNNOERROR);
  ASSERT_EQ(ids.size(), 2u);
  LNDocument stored, original;
  ASSERT_EQ(reopened.GetDocument(ids[1], &stored), LNNOERROR);
  ASSERT_EQ(stored.Open(), LNNOERROR);
  ASSERT_EQ(source.GetDocument(sourceId, &original), LNNOERROR);
  ASSERT_EQ(original.Open(), LNNOERROR);
  ExpectSameContent(original, stored);
}

TEST_F(LcppnNoteTest, ACopyOfAnOpenNoteAndTheNoteChangeApart) {
  LNDatabase source = CreateDb("source.nsf");
  const NOTEID sourceId = MakeRichDoc(source).GetNoteID();
  LNDatabase target = CreateDb("target.nsf");
  LNDocument original;
  ASSERT_EQ(source.GetDocument(sourceId, &original), LNNOERROR);
  ASSERT_EQ(original.Open(), LNNOERROR);

  // edited is changed after copying, while kept stays untouched as the control for changes made to
  // the source or to the other copy.
  LNDocument edited, kept;
  ASSERT_EQ(target.CreateDocument(original, &edited), LNNOERROR);
  ASSERT_EQ(target.CreateDocument(original, &kept), LNNOERROR);
  ASSERT_EQ(edited.SetItem("Subject", std::string("copy's own")), LNNOERROR);
  ASSERT_EQ(edited.AddAttachment("added.txt", "new"), LNNOERROR);
  // This change is never saved. It must not reach either copy, where Size stays 1234.5.
  ASSERT_EQ(original.SetItem("Size", 1.0), LNNOERROR);
  EXPECT_EQ(original.GetItemText("Subject"), LNString("Quarterly \xE2\x82\xAC report"));
  EXPECT_EQ(kept.GetItemText("Subject"), LNString("Quarterly \xE2\x82\xAC report"));
  EXPECT_EQ(edited.GetItemText("Size"), LNString("1234.5"));
  EXPECT_EQ(kept.GetItemText("Size"), LNString("1234.5"));
  std::vector<LNAttachment> files;
  ASSERT_EQ(original.GetAttachments(&files), LNNOERROR);
  // Still the two from MakeRichDoc: added.txt went to edited alone, which has three further down.
  EXPECT_EQ(files.size(), 2u);

  // Closing the note it came from leaves the copy whole.
  ASSERT_EQ(original.Close(), LNNOERROR);
  ASSERT_EQ(edited.Save(), LNNOERROR);
  ASSERT_EQ(kept.Save(), LNNOERROR);
  // Closing and opening again makes the checks read what Save stored, not what the handle held in
  // memory.
  ASSERT_EQ(edited.Close(), LNNOERROR);
  ASSERT_EQ(edited.Open(), LNNOERROR);
  EXPECT_EQ(edited.GetItemText("Subject"), LNString("copy's own"));
  ASSERT_EQ(edited.GetAttachments(&files), LNNOERROR);
  EXPECT_EQ(files.size(), 3u);
  // Fetched afresh because original was changed in memory. The stored note still has Size 1234.5
  // and so must match kept.
  LNDocument stored;
  ASSERT_EQ(source.GetDocument(sourceId, &stored), LNNOERROR);
  ASSERT_EQ(stored.Open(), LNNOERROR);
  ASSERT_EQ(kept.Close(), LNNOERROR);
  ASSERT_EQ(kept.Open(), LNNOERROR);
  ExpectSameContent(stored, kept);
}

TEST_F(LcppnNoteTest, CopyNeedsAnOpenTargetAndAReadableSource) {
  LNDatabase source = CreateDb("source.nsf");
  LNDocument doc = MakeRichDoc(source);
  // GetDatabase only binds the handle to the path; without Open it can't take a new note, even
  // though the file is open through source.
  LNDatabase bound;
  ASSERT_EQ(session_.GetDatabase(Path("source.nsf"), &bound), LNNOERROR);
  LNDocument copy;
  EXPECT_EQ(bound.CreateDocument(doc, &copy), LNERR_NOT_OPEN);
  EXPECT_EQ(source.CreateDocument(LNDocument(), &copy), LNERR_NULL_OBJECT);
  EXPECT_TRUE(copy.IsNull());

  // Closed before its first Save, this note has no stored form to copy from, hence
  // LNERR_NOTE_NOT_FOUND. Saving it fails as well, because it is no longer open.
  LNDocument unsaved;
  ASSERT_EQ(source.CreateDocument(&unsaved), LNNOERROR);
  ASSERT_EQ(unsaved.Close(), LNNOERROR);
  EXPECT_EQ(source.CreateDocument(unsaved, &copy), LNERR_NOTE_NOT_FOUND);
  EXPECT_EQ(unsaved.Save(), LNERR_NOT_OPEN);
}

// CopyDocument reads an unopened source of another file as it writes the copy;
// into the source's own file, or from an open source, it copies as
// CreateDocument and Save do. Every way gives the same copy.
TEST_F(LcppnNoteTest, CopyDocumentSavesTheSourcesContentUnderAnIdentityOfItsOwn) {
  LNDatabase source = CreateDb("source.nsf");
  LNDocument rich = MakeRichDoc(source);
  LNDocument plain = AddDoc(source, "Memo", std::string(9000, 'p'));  // items on overflow pages
  // This note has no items at all, just a large attachment, so copying must cope with a missing
  // Form.
  LNDocument formless;
  ASSERT_EQ(source.CreateDocument(&formless), LNNOERROR);
  ASSERT_EQ(formless.AddAttachment("big.bin", std::string(70000, 'x')), LNNOERROR);
  ASSERT_EQ(formless.Save(), LNNOERROR);
  LNDatabase other = CreateDb("other.nsf");
  // A second handle on the file that source has open, so source and target are different objects
  // over one file.
  LNDatabase sameFile = OpenDb("source.nsf");
  const struct {
    const char* name;
    LNDatabase* into;
    bool open;
  } cases[] = {{"other file", &other, false},
               {"other file, source open", &other, true},
               {"same database", &source, false},
               {"same file, other handle", &sameFile, false}};
  for (const auto& c : cases) {
    // Each of the four cases copies all three notes, so every way of copying meets the rich, the
    // long and the item-less note.
    for (const NOTEID id : {rich.GetNoteID(), plain.GetNoteID(), formless.GetNoteID()}) {
      SCOPED_TRACE(std::string(c.name) + ", note " + std::to_string(id));
      LNDocument original;
      ASSERT_EQ(source.GetDocument(id, &original), LNNOERROR);
      if (c.open) {
        ASSERT_EQ(original.Open(), LNNOERROR);
      }
      LNDocument copy;
      ASSERT_EQ(c.into->CopyDocument(original, &copy), LNNOERROR);
      // CopyDocument hands back a saved note that isn't open, with its note ID already set; a copy
      // from CreateDocument still has ID 0 and needs a Save.
      EXPECT_FALSE(copy.IsOpen());
      EXPECT_NE(copy.GetNoteID(), 0);
      EXPECT_NE(copy.GetUniversalID(), original.GetUniversalID());
      EXPECT_EQ(copy.GetDatabase().GetFilePath(), c.into->GetFilePath());
      // Copying leaves the source open or closed as it was. This is checked before the Open below
      // changes it.
      EXPECT_EQ(original.IsOpen(), c.open);

      // The stored size is read while copy is still closed, and must equal the size the opened
      // source reports. Starting from -1 keeps an output that was never filled in from passing as
      // a size.
      LNINT64 stored = -1;
      ASSERT_EQ(copy.GetStoredSize(&stored), LNNOERROR);
      // In the case with an open source this is a second Open, which must succeed too.
      ASSERT_EQ(original.Open(), LNNOERROR);
      EXPECT_EQ(stored, original.GetSize());
      ASSERT_EQ(copy.Open(), LNNOERROR);
      ExpectSameContent(original, copy);
      EXPECT_EQ(copy.GetItemText("Form"), original.GetItemText("Form"));
    }
  }
  // Views select the copies by their Form, as they do the originals.
  LNViewFolder view;
  ASSERT_EQ(other.CreateViewFolder({"Memos", false, false, 0, false, 1, {"Memo"}}, &view),
            LNNOERROR);
  LNINT64 count = 0;
  ASSERT_EQ(other.GetDocumentCount(&count), LNNOERROR);
  // Two of the four cases write into other, with three notes each, which makes six.
  EXPECT_EQ(count, 6);
  ASSERT_EQ(view.Open(), LNNOERROR);
  LNINT entries = 0;
  ASSERT_EQ(view.GetEntryCount(&entries), LNNOERROR);
  // Of each three notes, rich and plain have the Form "Memo" and formless has none, so the view
  // holds 2 x 2 = 4 entries.
  EXPECT_EQ(entries, 4);
}

TEST_F(LcppnNoteTest, CopyDocumentNeedsOpenDatabasesAndASavedSource) {
  LNDatabase source = CreateDb("source.nsf");
  LNDocument doc = MakeRichDoc(source);
  LNDatabase target = CreateDb("target.nsf");
  // Names the same file as target, which is open, but this handle itself was never opened.
  LNDatabase bound;
  ASSERT_EQ(session_.GetDatabase(Path("target.nsf"), &bound), LNNOERROR);
  LNDocument copy;
  EXPECT_EQ(bound.CopyDocument(doc, &copy), LNERR_NOT_OPEN);
  EXPECT_EQ(target.CopyDocument(LNDocument(), &copy), LNERR_NULL_OBJECT);
  EXPECT_EQ(target.CopyDocument(doc, nullptr), LNERR_BAD_ARGUMENT);
  LNDocument unsaved;
  ASSERT_EQ(source.CreateDocument(&unsaved), LNNOERROR);
  ASSERT_EQ(unsaved.Close(), LNNOERROR);
  EXPECT_EQ(target.CopyDocument(unsaved, &copy), LNERR_NOTE_NOT_FOUND);
  LNINT64 bytes = 0;
  EXPECT_EQ(unsaved.GetStoredSize(&bytes), LNERR_NOTE_NOT_FOUND);

  // Fetched while source was open and used after it was closed: the handle outlives the open
  // database, and both calls report LNERR_NOT_OPEN.
  LNDocument fetched;
  ASSERT_EQ(source.GetDocument(doc.GetNoteID(), &fetched), LNNOERROR);
  ASSERT_EQ(source.Close(), LNNOERROR);
  EXPECT_EQ(target.CopyDocument(fetched, &copy), LNERR_NOT_OPEN);
  EXPECT_EQ(fetched.GetStoredSize(&bytes), LNERR_NOT_OPEN);
  // None of the refused calls may have set copy or left a partial note in target.
  EXPECT_TRUE(copy.IsNull());
  LNINT64 count = -1;
  ASSERT_EQ(target.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 0);
}

TEST_F(LcppnNoteTest, UniversalIdIsSettableUntilTheFirstSave) {
  LNDatabase db = CreateDb("a.nsf");
  LNDocument doc;
  ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
  EXPECT_EQ(doc.GetUniversalID().str().size(), 32u);
  // In turn: empty, too short, 32 characters with a G that is no hex digit, and 33 valid digits.
  // Length and digits are both checked.
  for (const char* bad : {"", "123", "0123456789ABCDEF0123456789ABCDEG", "0123456789ABCDEF0123456789ABCDEF0"}) {
    EXPECT_EQ(doc.SetUniversalID(bad), LNERR_BAD_ARGUMENT) << bad;
  }
  // Lower-case digits are accepted and read back in upper case, so an ID has one spelling when
  // compared.
  ASSERT_EQ(doc.SetUniversalID("0123456789abcdef0123456789ABCDEF"), LNNOERROR);
  EXPECT_EQ(doc.GetUniversalID(), LNString("0123456789ABCDEF0123456789ABCDEF"));
  ASSERT_EQ(doc.Save(), LNNOERROR);
  // This ID is well formed; it is refused because the note has been saved and its identity is
  // fixed.
  EXPECT_EQ(doc.SetUniversalID("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), LNERR_BAD_ARGUMENT);

  LNDocument fresh;
  ASSERT_EQ(db.CreateDocument(&fresh), LNNOERROR);
  EXPECT_NE(fresh.GetUniversalID(), doc.GetUniversalID());
}

TEST_F(LcppnNoteTest, NewDocumentIsCreatedNow) {
  LNDatabase db = CreateDb("a.nsf");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LNDocument doc;
  ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
  LNDatetime created;
  ASSERT_EQ(doc.GetCreated(&created), LNNOERROR);
  LNINT month = 0, day = 0, year = 0;
  created.GetDate(&month, &day, &year);
  // tm_year counts from 1900, so 125 stands for 2025. The year is the one part of the date
  // compared with the clock.
  EXPECT_EQ(year, local.tm_year + 1900);
  EXPECT_TRUE(created.HasDate());
  EXPECT_TRUE(created.HasTime());
  EXPECT_EQ(created.GetTimeZone(), 0);
  EXPECT_EQ(created.GetKind(), LNDATETIME_KIND_DATETIME);
}

}  // namespace
