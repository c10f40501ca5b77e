// LNNotesSession: the process's Notes session and the thread attach protocol.
//
// The process is initialised once (Init) on one thread; any other thread must
// InitThread on a session object of its own before its first call and
// TermThread after its last. A call from a thread that is not attached fails
// with LNERR_THREAD_NOT_ATTACHED.
//
// Thread: Init and Term on the thread that initialises the process; InitThread
// and TermThread on the thread being attached, on a session object of its own.
// GetDatabase and the creation calls keep nothing in the session object: any
// attached thread may call them on any session object.
#pragma once

#include "lndatabase.h"

#include <thread>

class LNNotesSession {
 public:
  LNNotesSession();
  ~LNNotesSession();
  LNNotesSession(const LNNotesSession&) = delete;
  LNNotesSession& operator=(const LNNotesSession&) = delete;

  // Process initialisation; attaches the calling thread.
  LNSTATUS Init();
  bool IsInitialized() const;
  LNSTATUS Term(LNINT flags = 0);

  LNSTATUS InitThread();
  LNSTATUS TermThread();

  // Binds `db` to the database file at `path` (not opened yet). `server`
  // must be empty: only local files exist here.
  LNSTATUS GetDatabase(const LNString& path, LNDatabase* db, const LNString& server = LNString()) const;

  // Creates a new database file at `path` from `source`. With design-only
  // copy the new file gets the source's title, views and folders (without
  // entries) and, with copy-ACL, its ACL; never documents. Fails when the
  // file exists or its directory does not. `db` is bound to the new file.
  LNSTATUS CreateDatabaseCopyOrReplica(const LNDatabase& source, const LNString& path,
                                       const LNString& server, const LNCreateDatabaseOptions& options,
                                       LNDatabase* db, bool copy = true) const;

  // Beyond what the system calls: a new empty database with a title.
  LNSTATUS CreateDatabase(const LNString& path, const LNString& title, LNDatabase* db) const;

 private:
  bool initialized_ = false;   // this object ran Init
  bool threadAttached_ = false;  // this object ran InitThread
  std::thread::id attachedThread_;  // the thread it attached
};
