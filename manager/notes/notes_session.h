// The process's Notes session and the attachment of worker threads to it.
//
// CNotesSessionContext holds the one LNNotesSession of the process and
// whether it is initialised; it is initialised and ended on one thread, the
// program's main (user-interface) thread. A worker that calls Notes holds a
// CNotesThreadAttach for as long as it makes Notes calls.
#pragma once

#include "platform/lcppn/lcppn.h"

#include <QString>

class CNotesSessionContext {
 public:
  CNotesSessionContext() = default;
  ~CNotesSessionContext();
  CNotesSessionContext(const CNotesSessionContext&) = delete;
  CNotesSessionContext& operator=(const CNotesSessionContext&) = delete;

  LNNotesSession m_session;
  bool m_bInitialized = false;
};

// Initialises the session once and switches throwing on for the calling
// thread (the user-interface thread); true when usable.
// A failure's text goes into `errorText`.
bool InitNotesSession(CNotesSessionContext& context, QString& errorText);
// Switches the calling thread's throwing off and ends an initialised session;
// otherwise nothing.
void EndNotesSession(CNotesSessionContext& context);

// Attaches the constructing thread to the process's session (a session
// object of its own, InitThread, throwing on for that thread); the destructor
// switches that thread's throwing off and detaches. Other threads keep their
// own switch. Construct and destroy on the same thread.
class CNotesThreadAttach {
 public:
  CNotesThreadAttach();
  ~CNotesThreadAttach();
  CNotesThreadAttach(const CNotesThreadAttach&) = delete;
  CNotesThreadAttach& operator=(const CNotesThreadAttach&) = delete;

  LNNotesSession& Session() { return m_session; }
  // False when InitThread failed; its text is in ErrorText().
  bool IsAttached() const { return m_bAttached; }
  const QString& ErrorText() const { return m_strError; }

 private:
  LNNotesSession m_session;
  bool m_bAttached = false;
  QString m_strError;
};
