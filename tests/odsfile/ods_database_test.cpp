/*
 * Reads real databases through the whole chain and compares the result with measured facts.
 * OpenOdsDatabase fills an OdsDatabase with the superblock, the name table and the indexes, and
 * ReadOdsNotes then uses it to list documents, design notes or both. For damage, a test changes
 * bytes of a real file, writes them under a new name and passes that name to Refusal, which runs
 * the same two steps and returns the reason. Tables of note IDs are also built by hand, without a
 * file.
 */
#include "platform/odsfile/ods_database.h"
#include "platform/odsfile/ods_bucket.h"
#include "platform/odsfile/ods_id_table.h"
#include "platform/odsfile/ods_read.h"
#include "tests/support/real_nsf_test.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using vq::ods::OdsDatabase;
using vq::ods::OdsNote;
using vq::ods::OdsNotes;
using vq::ods::OdsNoteSet;

class OdsDatabaseTest : public RealNsfTest {
 protected:
  // The failed expectation records the reason, and the result lets the caller stop with
  // ASSERT_TRUE before it uses a database that did not open.
  bool Open(const char* name, OdsDatabase* db) {
    std::string reason;
    const auto refusal = vq::ods::OpenOdsDatabase(LocalPath(name), db, &reason);
    EXPECT_EQ(refusal, vq::ods::ODS_READ_OK) << name << ": " << reason;
    return refusal == vq::ods::ODS_READ_OK;
  }
  // Searches in list order and returns the first match. The pointer leads into the vector of
  // `notes`, so it must not be used after that object is read into again. An unknown ID fails the
  // test and gives null.
  const OdsNote* Note(const OdsNotes& notes, uint32_t id) {
    for (const OdsNote& note : notes.notes)
      if (note.noteId == id) return &note;
    ADD_FAILURE() << "no note " << id;
    return nullptr;
  }
  QByteArray Bytes(const char* name) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(Path(name));
    // ASSERT_TRUE leaves only this function, which must return void for it; the calling test
    // carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is closed when it goes out of scope, so all bytes are written out before the caller
    // opens it by name.
    file.write(bytes);
  }
  // Opens and reads every note; the reason when either refuses.
  std::string Refusal(const char* name) {
    OdsDatabase db;
    std::string reason;
    if (vq::ods::OpenOdsDatabase(LocalPath(name), &db, &reason) != vq::ods::ODS_READ_OK) {
      // Opening may refuse without a text only if the header does not say version 52. That case is
      // returned as "header", because an empty string means that everything was read.
      EXPECT_FALSE(reason.empty() && db.file.header.odsVersion == 52) << name;
      return reason.empty() ? "header" : reason;
    }
    OdsNotes notes;
    if (vq::ods::ReadOdsNotes(db, OdsNoteSet::kAll, &notes, &reason)) return {};
    EXPECT_FALSE(reason.empty());
    // A read that fails halfway must not hand out the notes it had gathered until then.
    EXPECT_TRUE(notes.notes.empty());
    return reason;
  }
};

// Puts four bytes together, lowest first: 5C 4F 5E 00 gives 0x005E4F5C. The step through unsigned
// char is needed because a plain char above 0x7F can be negative and would set all the higher
// bits.
uint32_t U32(const QByteArray& b, qsizetype at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The verification facts measured on the shared files, one row per file.
TEST_F(OdsDatabaseTest, ReadsTheIndexesAndCountsOfTheRealDatabases) {
  const struct {
    const char* file;
    int superblockCopy;
    uint32_t superblockWrites;
    int namesCopy;
    uint32_t namesWrites;
    // documents and design are counted without deletion stubs, which have their own count in
    // stubs.
    std::size_t names, buckets, documents, design, stubs;
    // The class of the file's stubs decides from which of the two counts they are subtracted
    // below; 0 where there are none.
    uint16_t stubClass;
    uint32_t objects;
    // Design notes by masked class, stubs left out, so the counts add up to design: 12 + 1 + 1 + 1
    // + 1 = 16 for knowndt.
    std::map<uint16_t, std::size_t> designByClass;
  } measured[] = {
      {"apiug.nsf", 1, 91, 1, 22, 71, 10, 98, 24, 1, 0x0001, 12,
       {{0x0002, 1}, {0x0004, 14}, {0x0008, 2}, {0x0010, 1}, {0x0020, 1}, {0x0040, 1},
        {0x0100, 1}, {0x0200, 2}, {0x0800, 1}}},
      {"invalidtimedate.nsf", 1, 15, 2, 8, 29, 1, 2, 4, 0, 0, 9,
       {{0x0008, 1}, {0x0010, 1}, {0x0020, 1}, {0x0040, 1}}},
      {"knowndt.nsf", 2, 20, 1, 14, 36, 1, 2, 16, 0, 0, 8,
       {{0x0004, 12}, {0x0008, 1}, {0x0010, 1}, {0x0020, 1}, {0x0040, 1}}},
      {"sample.nsf", 2, 150, 2, 38, 151, 4, 18, 44, 1, 0x0008, 30,
       {{0x0000, 1}, {0x0004, 29}, {0x0008, 10}, {0x0010, 1}, {0x0020, 1}, {0x0040, 1},
        {0x0200, 1}}},
  };
  // Compared again after the last file: reading must leave the folder as it was.
  const auto before = FolderSnapshot(dir_.path());
  for (const auto& m : measured) {
    SCOPED_TRACE(m.file);
    OdsDatabase db;
    ASSERT_TRUE(Open(m.file, &db));
    EXPECT_EQ(db.superblock.copy, m.superblockCopy);
    EXPECT_EQ(db.superblock.writeCount, m.superblockWrites);
    EXPECT_EQ(db.names.copy, m.namesCopy);
    EXPECT_EQ(db.names.writeCount, m.namesWrites);
    EXPECT_EQ(db.names.names.size(), m.names);
    EXPECT_EQ(db.superblock.bucketOffsets.size(), m.buckets);
    OdsNotes documents, design, all;
    std::string reason;
    ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &documents, &reason)) << reason;
    ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDesign, &design, &reason)) << reason;
    ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kAll, &all, &reason)) << reason;
    std::size_t stubs = 0;
    for (const OdsNote& note : all.notes) {
      if (!note.stub) continue;
      ++stubs;
      EXPECT_EQ(note.noteClass, m.stubClass);
    }
    EXPECT_EQ(stubs, m.stubs);
    // A stub is listed among the notes of its class. The read of apiug's documents gives 99 notes,
    // one of them a stub, so 98 remain; sample's stub has the view class and comes off the design
    // notes, 45 - 1 = 44.
    EXPECT_EQ(documents.notes.size() - (m.stubClass == 0x0001 ? m.stubs : 0), m.documents);
    EXPECT_EQ(design.notes.size() - (m.stubClass == 0x0008 ? m.stubs : 0), m.design);
    // Reading everything must give the two sets added up, with no note lost or listed twice.
    EXPECT_EQ(all.notes.size(), documents.notes.size() + design.notes.size());
    EXPECT_EQ(all.objects, m.objects);
    for (const OdsNote& note : documents.notes) EXPECT_TRUE(note.IsDocument()) << note.noteId;
    std::map<uint16_t, std::size_t> byClass;
    // Bits outside the mask are dropped, so notes that differ only in those bits are counted under
    // one class.
    for (const OdsNote& note : design.notes)
      if (!note.stub) ++byClass[note.noteClass & vq::ods::kOdsNoteClassMask];
    EXPECT_EQ(byClass, m.designByClass);
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
  EXPECT_EQ(vq::ods::OdsNoteClassName(0x0008), "view");
  EXPECT_EQ(vq::ods::OdsNoteClassName(0x4000), "class 0x4000");
}

TEST_F(OdsDatabaseTest, ReadsTheKnownNotesAndValues) {
  OdsDatabase db;
  // Both objects are used again for each file, so a read has to replace what the last one left.
  // The ID 0x8F6 occurs in knowndt and in invalidtimedate, and Note would find a leftover first.
  OdsNotes notes;
  std::string reason;

  ASSERT_TRUE(Open("knowndt.nsf", &db));
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &notes, &reason)) << reason;
  const OdsNote* known = Note(notes, 0x8F6);
  ASSERT_TRUE(known);
  EXPECT_EQ(known->unid, "489CC69E9C1E96CB852585F8005A812C");
  EXPECT_EQ(known->sequence, 20u);
  EXPECT_EQ(known->noteClass, 0x0001);
  EXPECT_EQ(known->Text("Form"), "Tester");
  const vq::ods::OdsItem* foo = known->Find("foo");
  ASSERT_TRUE(foo);
  EXPECT_EQ(foo->flags, 0x000C);
  EXPECT_EQ(foo->type, vq::ods::ODS_TYPE_TIME);
  ASSERT_EQ(foo->times.size(), 1u);
  EXPECT_EQ(vq::ods::TimedateToIso(foo->times[0]), "2020-10-05T17:10:07.00Z");

  ASSERT_TRUE(Open("invalidtimedate.nsf", &db));
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &notes, &reason)) << reason;
  const OdsNote* notice = Note(notes, 0x8FA);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->Text("Subject"),
            "**** Calendaring and Scheduling Meta Data Doc - DO NOT MODIFY ****");
  EXPECT_EQ(notice->Text("Form"), "(ReplyNotice)");
  EXPECT_EQ(notice->parentId, 0x8F6u);
  const vq::ods::OdsItem* ref = notice->Find("$REF");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->unids, std::vector<std::string>{"C12585B4004B62318FBB8DBFCD362EBC"});
  // The reply names its parent twice, by note ID and by UNID in $REF; the note found under the ID
  // must carry that UNID.
  EXPECT_EQ(Note(notes, 0x8F6)->unid, "C12585B4004B62318FBB8DBFCD362EBC");

  // Both titles read wrong unless the bucket's write stamps are put back.
  ASSERT_TRUE(Open("sample.nsf", &db));
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDesign, &notes, &reason)) << reason;
  for (const auto& [id, title] : {std::pair<uint32_t, const char*>{0x16A, "By Role\\Teacher"},
                                  {0x176, "By Role\\Student"}}) {
    const OdsNote* view = Note(notes, id);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->noteClass, 0x0008);
    EXPECT_EQ(view->Text("$TITLE"), title);
  }

  ASSERT_TRUE(Open("apiug.nsf", &db));
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &notes, &reason)) << reason;
  const OdsNote* withFile = Note(notes, 0x8FE);
  ASSERT_TRUE(withFile);
  const vq::ods::OdsItem* file = withFile->Find("$FILE");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->flags, 0x0007);
  EXPECT_EQ(file->valueSize, 72u);
  EXPECT_EQ(file->type, vq::ods::ODS_TYPE_OBJECT);
  EXPECT_EQ(file->attachment.objectId, 0x17Au);
  EXPECT_EQ(file->attachment.name, "outline_template.c");
  EXPECT_EQ(file->attachment.size, 2662u);
  EXPECT_EQ(file->attachment.compression, 1);
}

// A note as its bucket holds it when the write stamps are left in place: where the index
// puts it, read straight from the file.
OdsNote UnrestoredNote(const QByteArray& file, const OdsDatabase& db,
                       std::span<const unsigned char> rrv, uint32_t noteId) {
  OdsNote note;
  const uint32_t first = vq::ods::ReadU32(rrv.data() + 6);
  // The index has a 32-byte head and then eight bytes for every fourth ID, counted from the first
  // ID at offset 6. An ID 8 above the first is at 32 + 8 * 2 = 48. The ID must belong to this
  // index: one below the first would wrap around to a huge offset.
  const std::size_t at = 32 + 8 * ((noteId - first) / 4);
  // The low 24 bits are the bucket's number, counted from 1, hence the - 1 below. A number of 0
  // would wrap, and at() then throws instead of reading outside the list.
  const uint32_t bucketNumber = vq::ods::ReadU32(rrv.data() + at) & 0xFFFFFF;
  const uint32_t slot = vq::ods::ReadU32(rrv.data() + at + 4) & 0x7FF;
  const qsizetype offset = static_cast<qsizetype>(db.superblock.bucketOffsets.at(bucketNumber - 1));
  // The bucket's own size is at its offset 6. These are the bytes as stored; nothing here puts the
  // stamps back, which is the point of the comparison.
  const QByteArray bucket = file.mid(offset, U32(file, offset + 6));
  const std::span<const unsigned char> bytes(
      reinterpret_cast<const unsigned char*>(bucket.constData()),
      static_cast<std::size_t>(bucket.size()));
  std::span<const unsigned char> slotBytes;
  std::string reason;
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(vq::ods::OdsBucketSlot(bytes, slot, &slotBytes, &reason)) << reason;
  EXPECT_TRUE(vq::ods::ParseOdsNote(slotBytes, db.names, &note, &reason)) << reason;
  return note;
}

// The values that read wrong unless each bucket's write stamps are put back, and the
// stored facts behind the known values.
TEST_F(OdsDatabaseTest, TheWriteStampsAndTheStoredFactsOfTheKnownValues) {
  const struct {
    const char* file;
    bool design;
    uint32_t noteId;
    const char* item;  // null: the UNID
    const char* restored;
    // Null in the UNID row, where only the end of the raw value is compared.
    const char* unrestored;
  } stamped[] = {
      {"sample.nsf", true, 0x16A, "$TITLE", "By Role\\Teacher", "By Role[Teacher"},
      {"sample.nsf", true, 0x176, "$TITLE", "By Role\\Student", "By [ole\\Student"},
      {"knowndt.nsf", false, 0x8F6, nullptr, "489CC69E9C1E96CB852585F8005A812C", nullptr},
  };
  for (const auto& s : stamped) {
    SCOPED_TRACE(s.file + std::string(" ") + std::to_string(s.noteId));
    OdsDatabase db;
    ASSERT_TRUE(Open(s.file, &db));
    OdsNotes notes;
    std::string reason;
    ASSERT_TRUE(vq::ods::ReadOdsNotes(db, s.design ? OdsNoteSet::kDesign : OdsNoteSet::kDocuments,
                                      &notes, &reason))
        << reason;
    const OdsNote* note = Note(notes, s.noteId);
    ASSERT_TRUE(note);
    // Design notes and documents have separate indexes, so the one passed on must be the one that
    // covers this note ID.
    const OdsNote raw =
        UnrestoredNote(Bytes(s.file), db,
                       s.design ? std::span<const unsigned char>(db.designRrv)
                                : std::span<const unsigned char>(db.superblock.documentRrv),
                       s.noteId);
    if (s.item) {
      EXPECT_EQ(note->Text(s.item), s.restored);
      EXPECT_EQ(raw.Text(s.item), s.unrestored);
    } else {
      EXPECT_EQ(note->unid, s.restored);
      EXPECT_NE(raw.unid, s.restored);
      // Only the end of the raw UNID is pinned down: 8121 where the restored one has 812C.
      EXPECT_TRUE(raw.unid.ends_with("8121")) << raw.unid;
    }
  }

  OdsDatabase db;
  OdsNotes notes;
  std::string reason;
  // knowndt's `foo`: its name at index 24 of the table (counted from 0), its stored words.
  ASSERT_TRUE(Open("knowndt.nsf", &db));
  ASSERT_GT(db.names.names.size(), 24u);
  EXPECT_EQ(db.names.names[24].name, "foo");
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &notes, &reason)) << reason;
  const vq::ods::OdsItem* foo = Note(notes, 0x8F6)->Find("foo");
  ASSERT_TRUE(foo);
  ASSERT_EQ(foo->times.size(), 1u);
  // 0x005E4F5C is 6,180,700 hundredths of a second, that is 61,807 seconds or 17:10:07, the time
  // that TimedateToIso gives for this item.
  EXPECT_EQ(foo->times[0].hundredths, 0x005E4F5Cu);  // 5C 4F 5E 00
  // The low three bytes, 0x2585F8, are 2,459,128, the Julian day number of 2020-10-05.
  EXPECT_EQ(foo->times[0].dayAndZone, 0x852585F8u);  // F8 85 25 85

  ASSERT_TRUE(Open("invalidtimedate.nsf", &db));
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &notes, &reason)) << reason;
  EXPECT_EQ(Note(notes, 0x8FA)->Text("Subject").size(), 66u);

  // apiug's attachment object: the design index places it (not a note) at 0x6D000.
  ASSERT_TRUE(Open("apiug.nsf", &db));
  // The object ID from the $FILE item is looked up with the same arithmetic as a note ID. For a
  // note the entry's first word holds a bucket number; here it is a file position in units of 256
  // bytes, so 0x6D0 stands for 0x6D000.
  const uint32_t first = vq::ods::ReadU32(db.designRrv.data() + 6);
  EXPECT_EQ(vq::ods::ReadU32(db.designRrv.data() + 32 + 8 * ((0x17A - first) / 4)) * 256u,
            0x6D000u);
}

// A value of each list and number type, as apiug's notes hold them.
TEST_F(OdsDatabaseTest, NumbersAndListsOfARealDatabase) {
  OdsDatabase db;
  ASSERT_TRUE(Open("apiug.nsf", &db));
  OdsNotes notes;
  std::string reason;
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kAll, &notes, &reason)) << reason;
  const vq::ods::OdsItem* size = Note(notes, 0x13E)->Find("$FileSize");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->type, vq::ods::ODS_TYPE_NUMBER);
  // A single number is held as a list of one.
  EXPECT_EQ(size->numbers, std::vector<double>{329});
  const vq::ods::OdsItem* by = Note(notes, 0x11A)->Find("$UpdatedBy");
  ASSERT_TRUE(by);
  EXPECT_EQ(by->type, vq::ods::ODS_TYPE_TEXT_LIST);
  EXPECT_EQ(by->texts, (std::vector<std::string>{"CN=Raghu Ramprasad/OU=India/O=PNPHCL",
                                                 "CN=domino admin/O=HCLPNP"}));
  const vq::ods::OdsItem* revisions = Note(notes, 0x8F6)->Find("$Revisions");
  ASSERT_TRUE(revisions);
  EXPECT_EQ(revisions->type, vq::ods::ODS_TYPE_TIME_LIST);  // under a name of type time
  ASSERT_EQ(revisions->times.size(), 5u);
  EXPECT_EQ(vq::ods::TimedateToIso(revisions->times.front()), "2021-07-22T18:03:22.73Z");
  EXPECT_EQ(vq::ods::TimedateToIso(revisions->times.back()), "2025-03-05T03:53:55.20Z");
}

// invalidtimedate's older copy of the item names: read when the current one is broken.
TEST_F(OdsDatabaseTest, TheOlderNameTableIsReadWhenTheCurrentOneIsBroken) {
  QByteArray bytes = Bytes("invalidtimedate.nsf");
  // The header word at 636 gives the place of the second name table in units of 256 bytes; that is
  // the copy in use in the undamaged file.
  const qsizetype current = U32(bytes, 636) * 256;
  // XOR with a nonzero value changes the byte whatever it held, while a fixed value might already
  // be there.
  bytes[current + 100] = static_cast<char>(bytes[current + 100] ^ 0x55);
  Write("older-names.nsf", bytes);
  OdsDatabase db;
  ASSERT_TRUE(Open("older-names.nsf", &db));
  EXPECT_EQ(db.names.copy, 1);
  // The count shows which table was read: 16 names in the older one, 29 in the current one.
  EXPECT_EQ(db.names.names.size(), 16u);
}

// A body or attachment located past the file's end: the note is refused, not listed with
// data that cannot be there.
TEST_F(OdsDatabaseTest, ValuesOutsideTheSummaryMustLieInsideTheFile) {
  OdsDatabase db;
  ASSERT_TRUE(Open("apiug.nsf", &db));
  OdsNotes notes;
  std::string reason;
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &notes, &reason)) << reason;
  // Looks for a note whose data outside the summary is stored elsewhere in the file, because only
  // such a note has a position that can be pointed past the end.
  const auto located = std::find_if(notes.notes.begin(), notes.notes.end(), [](const OdsNote& n) {
    return !n.nonSummaryInNote && n.nonSummarySize > 0;
  });
  ASSERT_NE(located, notes.notes.end());
  for (const OdsNote& n : notes.notes) {
    if (!n.nonSummaryInNote) {
      // Entry 0 of kRealNsfFiles has to be apiug.nsf, the file opened above. Data may end exactly
      // at the file's end, so equality passes.
      EXPECT_LE(n.nonSummaryAt + n.nonSummarySize, static_cast<uint64_t>(kRealNsfFiles[0].size));
    }
  }

  // The note's own first bytes find it in the file: signature, size, note ID.
  QByteArray head("\x04\x00", 2);
  for (uint32_t word : {located->size, located->noteId})
    for (int i = 0; i < 4; ++i) head.append(static_cast<char>((word >> (8 * i)) & 0xFF));
  QByteArray bytes = Bytes("apiug.nsf");
  const qsizetype at = bytes.indexOf(head);
  ASSERT_GE(at, 0);
  // A second match would leave it open which one is the note, and the change below could hit
  // unrelated bytes.
  ASSERT_EQ(bytes.indexOf(head, at + 1), -1);
  // The word at offset 56 of the note becomes 0xF0F0F0F0, a value far too large for this file.
  for (int i = 0; i < 4; ++i) bytes[at + 56 + i] = static_cast<char>(0xF0);
  Write("far-body.nsf", bytes);
  EXPECT_NE(Refusal("far-body.nsf").find("outside the file"), std::string::npos);
}

// The tables of note IDs: the superblock's of the documents views show (every document but
// profiles, deletion stubs and an empty one), and sample's one folder's.
TEST_F(OdsDatabaseTest, TheTablesOfNoteIdsOfTheDocumentsAndOfAFolder) {
  const struct {
    const char* file;
    std::size_t ids;
    // In the order in which ReadOdsNotes lists the documents, since the vectors are compared
    // element by element.
    std::vector<uint32_t> leftOut;
  } measured[] = {
      {"apiug.nsf", 96, {0x906, 0xA72, 0xA92}},
      {"invalidtimedate.nsf", 1, {0x8F6}},
      {"knowndt.nsf", 2, {}},
      {"sample.nsf", 15, {0x902, 0x906, 0x90A}},
  };
  for (const auto& m : measured) {
    SCOPED_TRACE(m.file);
    OdsDatabase db;
    ASSERT_TRUE(Open(m.file, &db));
    OdsNotes documents;
    std::string reason;
    ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDocuments, &documents, &reason)) << reason;
    std::vector<uint32_t> ids;
    ASSERT_TRUE(vq::ods::ParseOdsIdTable(db.superblock.documentIdTable, &ids, &reason)) << reason;
    EXPECT_EQ(ids.size(), m.ids);
    std::vector<uint32_t> leftOut;
    for (const OdsNote& note : documents.notes)
      if (std::find(ids.begin(), ids.end(), note.noteId) == ids.end())
        leftOut.push_back(note.noteId);
    EXPECT_EQ(leftOut, m.leftOut);
    // Holds only if the IDs in the table match documents that were read. For apiug 96 + 3 = 99,
    // its 98 documents and one stub.
    EXPECT_EQ(documents.notes.size(), ids.size() + leftOut.size());
  }

  OdsDatabase db;
  ASSERT_TRUE(Open("sample.nsf", &db));
  OdsNotes design;
  std::string reason;
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kDesign, &design, &reason)) << reason;
  std::vector<uint32_t> ids;
  ASSERT_TRUE(vq::ods::ReadOdsFolderDocuments(db, *Note(design, 0x17E), &ids, &reason)) << reason;
  EXPECT_EQ(ids, std::vector<uint32_t>{0x926});
  // 0x16A is a view, not a folder. The list still holds 0x926 from the call before, so the refusal
  // must also empty it.
  EXPECT_FALSE(vq::ods::ReadOdsFolderDocuments(db, *Note(design, 0x16A), &ids, &reason));
  EXPECT_EQ(reason, "the folder names no table of its documents");
  EXPECT_TRUE(ids.empty());
}

TEST(OdsIdTable, RunsOfIdsFourApartAndTablesThatDoNotHoldTogether) {
  // The header: 4, the ID count, the run count, 1, a date; then (more IDs, first ID) per run.
  const auto table = [](uint16_t count, std::vector<std::pair<uint8_t, uint32_t>> runs) {
    std::vector<unsigned char> bytes = {4,
                                        0,
                                        0,
                                        0,
                                        static_cast<unsigned char>(count & 0xFF),
                                        static_cast<unsigned char>(count >> 8),
                                        static_cast<unsigned char>(runs.size()),
                                        0,
                                        1,
                                        0};
    // Fills the rest of the header, the date included, with zeros.
    bytes.resize(vq::ods::kOdsIdTableHeaderBytes);
    // A run takes five bytes: how many IDs follow the first, then the first ID, low byte first.
    for (const auto& [more, first] : runs) {
      bytes.push_back(more);
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(first >> (8 * i)));
    }
    return bytes;
  };
  std::vector<uint32_t> ids;
  std::string reason;
  // 0x8F6 with two more and 0x926 alone make 3 + 1 = 4 IDs, as the header says.
  ASSERT_TRUE(vq::ods::ParseOdsIdTable(table(4, {{2, 0x8F6}, {0, 0x926}}), &ids, &reason));
  EXPECT_EQ(ids, (std::vector<uint32_t>{0x8F6, 0x8FA, 0x8FE, 0x926}));
  // The longest run one byte can describe: 255 more make 256 IDs, so the length does not fit in a
  // byte itself. The last ID is 0x8F6 + 1020 = 0xCF2.
  ASSERT_TRUE(vq::ods::ParseOdsIdTable(table(256, {{255, 0x8F6}}), &ids, &reason));
  EXPECT_EQ(ids.back(), 0x8F6u + 4 * 255);

  // The first table counts 5 IDs where its runs hold 4. In the second, the run from 0x8F6 reaches
  // 0x8FE and so covers 0x8FA. In the third, 0xFFFFFFFC + 4 no longer fits in 32 bits.
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } broken[] = {
      {"counts more IDs than its runs hold", table(5, {{2, 0x8F6}, {0, 0x926}})},
      {"a run that starts inside the one before", table(4, {{2, 0x8F6}, {0, 0x8FA}})},
      {"a run past the largest ID", table(2, {{1, 0xFFFFFFFC}})},
      {"more runs than its bytes hold",
       [&] {
         auto b = table(4, {{2, 0x8F6}, {0, 0x926}});
         // Leaves four of the second run's five bytes while the header still counts two runs.
         b.resize(b.size() - 1);
         return b;
       }()},
      {"another marker",
       [&] {
         auto b = table(1, {{0, 0x8F6}});
         b[0] = 5;
         return b;
       }()},
      {"cut inside its header", {4, 0, 0, 0, 1, 0}},
  };
  for (const auto& b : broken) {
    // Holds an ID beforehand, so a refusal that leaves the list alone is noticed.
    ids = {1};
    reason.clear();
    EXPECT_FALSE(vq::ods::ParseOdsIdTable(b.bytes, &ids, &reason)) << b.what;
    EXPECT_TRUE(ids.empty()) << b.what;
    EXPECT_FALSE(reason.empty()) << b.what;
  }
}

// Opening a real database and reading every note reads no byte of it twice, and less than
// the whole file.
TEST_F(OdsDatabaseTest, EveryNoteIsReadWithEachBlockReadOnce) {
  for (const RealNsf& real : kRealNsfFiles) {
    SCOPED_TRACE(real.file);
    // Created before Open, so that the reads made while opening are counted together with those
    // for the notes.
    const vq::ods::OdsReadLog log;
    OdsDatabase db;
    ASSERT_TRUE(Open(real.file, &db));
    OdsNotes notes;
    std::string reason;
    ASSERT_TRUE(vq::ods::ReadOdsNotes(db, OdsNoteSet::kAll, &notes, &reason)) << reason;
    EXPECT_GT(log.BytesRead(), 0u);
    EXPECT_LE(log.BytesRead(), static_cast<uint64_t>(real.size));
    // Checked apart from the total, which could stay below the file's size even with some blocks
    // read twice.
    EXPECT_EQ(log.BytesReadAgain(), 0u);
  }
}

// Damage where the reader decodes: a refusal with a reason, or the other copy; never a
// crash or a read past a buffer.
TEST_F(OdsDatabaseTest, RefusesDamagedStructuresWithAReason) {
  const QByteArray original = Bytes("sample.nsf");
  // The header names two copies each of the superblock (560 and 568) and of the name table (628
  // and 636), as positions in units of 256 bytes.
  const qsizetype superblock1 = U32(original, 560) * 256;
  const qsizetype superblock2 = U32(original, 568) * 256;
  const qsizetype names1 = U32(original, 628) * 256;
  const qsizetype names2 = U32(original, 636) * 256;
  OdsDatabase db;
  ASSERT_TRUE(Open("sample.nsf", &db));
  const qsizetype bucket = static_cast<qsizetype>(db.superblock.bucketOffsets[0]);

  // Each variant starts from the untouched bytes, so damage from one check does not carry over to
  // the next.
  const auto damaged = [&](std::initializer_list<std::pair<qsizetype, char>> bytes) {
    QByteArray copy = original;
    for (const auto& [at, value] : bytes) copy[at] = value;
    Write("damaged.nsf", copy);
    return Refusal("damaged.nsf");
  };
  // A version whose header is known but whose structures were never measured.
  EXPECT_NE(damaged({{6, 51}}).find("ODS 51"), std::string::npos);
  // The current superblock broken: the older copy is read instead.
  EXPECT_EQ(damaged({{superblock2 + 200, 0x55}}), "");
  // With both copies broken there is nothing to fall back on, and the reason has to name the
  // structure that failed.
  EXPECT_NE(damaged({{superblock1 + 200, 0x55}, {superblock2 + 200, 0x55}}).find("superblock"),
            std::string::npos);
  EXPECT_NE(damaged({{names1 + 100, 0x55}, {names2 + 100, 0x55}}).find("item names"),
            std::string::npos);
  EXPECT_NE(damaged({{bucket, 0x00}}).find("bucket"), std::string::npos);
  // The slot table's first entry pointed past the bucket.
  const qsizetype bucketSize = U32(original, bucket + 6);
  const qsizetype footer = static_cast<unsigned char>(original[bucket + 50]);
  // The slot table's first entry lies directly before the footer. Its two offset bytes, low one
  // first, are set to 0xFF00, which is 65,280.
  EXPECT_NE(damaged({{bucket + bucketSize - footer - 4, 0x00}, {bucket + bucketSize - footer - 3,
                                                                  static_cast<char>(0xFF)}})
                .find("slot"),
            std::string::npos);

  // A fixed seed gives the same damage in every run, so a failing round can be repeated.
  std::mt19937 random(41);
  // Start and length of the current superblock, the current name table and the first bucket; the
  // rounds take them in turn, 100 each.
  const qsizetype regions[][2] = {{superblock2, 400}, {names2, 400}, {bucket, 8192}};
  for (int round = 0; round < 300; ++round) {
    QByteArray copy = original;
    const auto& region = regions[round % 3];
    for (int i = 0; i < 6; ++i)
      copy[region[0] + random() % region[1]] = static_cast<char>(random() & 0xFF);
    Write("damaged.nsf", copy);
    // The result is ignored because random bytes may leave the file readable. What counts is that
    // the call returns and that the checks inside Refusal hold: a reason for a refusal and no
    // notes left from a failed read.
    Refusal("damaged.nsf");
  }
}

}  // namespace
