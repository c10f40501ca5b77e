// LNWriteback: starts writing a new file's committed pages to the disk while
// a long copy goes on, so that closing waits only for the last of them.
// Owns a read-only descriptor on the file from Start to Stop.
//
// A second descriptor on a file drops the process's POSIX locks on it when
// closed, so Start is called only for a file this connection made (no other
// connection has reason to lock it during the run) and Stop only after
// SQLite let go of the file.
//
// Thread: the thread using the owning connection (REQUIRES(LNDatabaseBody::mutex)).
#pragma once

#include "platform/lcppn/lntypes.h"

#include <string>

class LNWriteback {
 public:
  LNWriteback() = default;
  ~LNWriteback() { Stop(); }
  LNWriteback(const LNWriteback&) = delete;
  LNWriteback& operator=(const LNWriteback&) = delete;

  // Opens `path` unless already started; writes back only while it is still
  // the file `identity`.
  void Start(const std::string& path, const LNFileIdentity& identity);
  // Starts writing what was committed; waits for nothing.
  void Flush();
  void Stop();

 private:
  int fd_ = -1;
  bool off_ = false;  // another file under the name: kept open, unused, until Stop
};
