/*
 * Joins the tables to one connection and sees that queued filings reach the file before a held
 * transaction commits or an exact size is read. Open hands a storage out only once its schema is
 * verified. Create lends the new connection to a temporary storage while `fill` runs, then builds
 * the lasting one on the finished connection.
 */
#include "platform/lcppn/lnstorage.h"

#include "platform/lcppn/lncreate.h"
#include "platform/lcppn/lnschema.h"

LNStorage::LNStorage(std::unique_ptr<LNConnection> connection)
    : connection_(std::move(connection)) {
  connection_->SetBeforeCommit([this] { return filings_.Flush(); });
}

std::unique_ptr<LNConnection> LNStorage::Release() {
  // The hook captures this storage, which is destroyed before the connection it gives away; left
  // set, a later commit would call into a dead object.
  connection_->SetBeforeCommit(nullptr);
  return std::move(connection_);
}

LNSTATUS LNStorage::Open(const std::string& path, bool recover, std::unique_ptr<LNStorage>* out) {
  std::unique_ptr<LNConnection> connection;
  if (LNSTATUS status = LNConnection::OpenExisting(path, recover, &connection)) return status;
  std::unique_ptr<LNStorage> storage(new LNStorage(std::move(connection)));
  if (LNSTATUS status = lnschema::Verify(*storage->connection_)) return status;
  *out = std::move(storage);
  return LNNOERROR;
}

LNSTATUS LNStorage::Create(const std::string& path, const std::function<LNSTATUS(LNStorage&)>& fill,
                           std::unique_ptr<LNStorage>* out) {
  LNCreateFill fillConnection;
  if (fill) {
    fillConnection = [&fill](std::unique_ptr<LNConnection>* made) {
      std::unique_ptr<LNStorage> storage(new LNStorage(std::move(*made)));
      // The status is kept, not returned at once: the connection goes back through `made` even
      // when `fill` failed.
      const LNSTATUS status = fill(*storage);
      *made = storage->Release();
      return status;
    };
  }
  std::unique_ptr<LNConnection> connection;
  if (LNSTATUS status = LNCreateConnection(path, lnschema::kSql, fillConnection, &connection))
    return status;
  out->reset(new LNStorage(std::move(connection)));
  return LNNOERROR;
}

LNSTATUS LNStorage::FileBytes(std::int64_t* bytes) {
  if (LNSTATUS status = filings_.Flush()) return status;
  return connection_->FileBytes(bytes);
}

LNSTATUS LNStorage::FileBytesBelow(std::int64_t limit, bool* below) {
  // The bound counts queued filings already; a reading of the pages would not.
  if (!connection_->FileBytesKnownBelow(limit)) {
    if (LNSTATUS status = filings_.Flush()) return status;
  }
  return connection_->FileBytesBelow(limit, below);
}
