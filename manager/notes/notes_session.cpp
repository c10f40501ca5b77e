/*
 * Ties the session's start and end to the calling thread's throw switch. The switch goes off
 * before the session or the thread's attachment ends, so that a failing end call returns its
 * status instead of throwing out of a destructor.
 */
#include "manager/notes/notes_session.h"

#include "manager/notes/notes_guard.h"

CNotesSessionContext::~CNotesSessionContext() {
  EndNotesSession(*this);
}

bool InitNotesSession(CNotesSessionContext& context, QString& errorText) {
  if (context.m_bInitialized) return true;
  context.m_bInitialized = false;
  LNSetThrowAllErrorsGlobal(true);
  NotesGuard(errorText, [&] { return context.m_session.Init(); });
  // The session's own state decides, not the guard's result, which is dropped.
  context.m_bInitialized = context.m_session.IsInitialized();
  return context.m_bInitialized;
}

void EndNotesSession(CNotesSessionContext& context) {
  if (!context.m_bInitialized) return;
  LNSetThrowAllErrorsGlobal(false);
  context.m_session.Term(0);
  context.m_bInitialized = false;
}

CNotesThreadAttach::CNotesThreadAttach() {
  // The thread's switch may be on already (nested attach): InitThread can throw.
  m_bAttached = NotesGuard(m_strError, [&] { return m_session.InitThread(); });
  LNSetThrowAllErrorsGlobal(true);
}

CNotesThreadAttach::~CNotesThreadAttach() {
  LNSetThrowAllErrorsGlobal(false);
  if (m_bAttached) m_session.TermThread();
}
