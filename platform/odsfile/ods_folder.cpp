/*
 * Finds the documents of a folder by following its $FolderIDTable item to a stored object and
 * parsing the ID table inside it. The item gives an object ID, OdsObjectOffset turns that into a
 * file offset, and ParseOdsIdTable decodes the bytes once the object's head and size have been
 * checked.
 */
#include "platform/odsfile/ods_database.h"
#include "platform/odsfile/ods_id_table.h"

namespace vq::ods {
namespace {

// Measured on the one folder the shared files hold (sample's 0x17E): its object starts
// `1B 00` with its size at +2, and the table of note IDs starts at +0x73.
constexpr unsigned char kObjectSignature[] = {0x1B, 0x00};
constexpr std::size_t kObjectSizeAt = 2;
constexpr std::size_t kObjectHeadBytes = 6;
constexpr std::size_t kFolderTableAt = 0x73;
// Caps the buffer at 1 MiB, whatever size the object records.
constexpr uint32_t kMaxObjectBytes = 1u << 20;

}  // namespace

bool ReadOdsFolderDocuments(const OdsDatabase& db, const OdsNote& folder,
                            std::vector<uint32_t>* ids, std::string* reason) {
  ids->clear();
  const OdsItem* table = folder.Find("$FolderIDTable");
  // The item's decoded flag is no help here: for an object other than $FILE the note parser sets
  // only objectId and leaves the flag false.
  if (!table || table->type != ODS_TYPE_OBJECT || table->objectId == 0) {
    *reason = "the folder names no table of its documents";
    return false;
  }
  // The design index is asked first, as a folder is a design note; the document index is the
  // fallback.
  uint64_t offset = OdsObjectOffset(db.designRrv, table->objectId);
  if (offset == 0) offset = OdsObjectOffset(db.superblock.documentRrv, table->objectId);
  const uint64_t fileSize = db.file.fileSize;
  // The order matters: the subtraction cannot wrap once offset is known to be at most fileSize.
  if (offset == 0 || offset > fileSize || fileSize - offset < kObjectHeadBytes) {
    *reason = "no index places the folder's table inside the file";
    return false;
  }
  const ReadOnlyFile file(db.path);
  std::vector<unsigned char> object(kObjectHeadBytes);
  if (file.ReadAt(offset, object.data(), object.size()) != object.size() ||
      object[0] != kObjectSignature[0] || object[1] != kObjectSignature[1]) {
    *reason = "the folder's table is not a stored object";
    return false;
  }
  const uint32_t size = ReadU32(object.data() + kObjectSizeAt);
  // The smallest size accepted is 0x73 + 18 = 133 bytes, so the subspan below starts inside the
  // object and holds a whole table header.
  if (size < kFolderTableAt + kOdsIdTableHeaderBytes || size > kMaxObjectBytes ||
      size > fileSize - offset) {
    *reason = "the folder's table object has a size it cannot have";
    return false;
  }
  // Growing the vector keeps the head already read; only the rest is fetched.
  object.resize(size);
  const std::size_t rest = size - kObjectHeadBytes;
  if (file.ReadAt(offset + kObjectHeadBytes, object.data() + kObjectHeadBytes, rest) != rest) {
    *reason = "the folder's table cannot be read";
    return false;
  }
  std::string why;
  if (!ParseOdsIdTable(std::span<const unsigned char>(object).subspan(kFolderTableAt), ids, &why)) {
    *reason = "the folder's table of documents: " + why;
    return false;
  }
  return true;
}

}  // namespace vq::ods
