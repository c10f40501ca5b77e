// NotesGuard: the failure capture around each Notes call, or short group of
// calls. A failure becomes the error text (the last failure wins) and the
// caller goes on with its next step; other exceptions pass through.
//
// A failure arrives thrown (a status code or a text) while the calling
// thread's throw switch is on, and as a returned status while it is off;
// both ways are caught. A call that returns no status is seen failing only
// by its throw, so it is guarded on a thread whose switch is on.
//
// Thread: any; what is caught depends on the calling thread's switch alone.
#pragma once

#include "manager/notes/notes_text.h"

#include <type_traits>
#include <utility>

// Runs `call`; true when it completed, false when a Notes failure was
// captured into `errorText` and its status code into `failure` (a failure
// thrown as a text has no code: LNERR_THROWN_TEXT). `call` returns the
// LNSTATUS of its Notes call (of its last one, for a group that stops at its
// first failure), or nothing when its calls return no status.
inline constexpr LNSTATUS LNERR_THROWN_TEXT = 0xFFFFFFFFu;

template <class Call>
bool NotesGuard(QString& errorText, LNSTATUS& failure, Call&& call) {
  try {
    if constexpr (std::is_same_v<std::invoke_result_t<Call>, LNSTATUS>) {
      const LNSTATUS status = std::forward<Call>(call)();
      if (status != LNNOERROR) {
        errorText = NotesErrorText(status);
        failure = status;
        return false;
      }
    } else {
      std::forward<Call>(call)();
    }
    return true;
  } catch (LNSTATUS code) {
    errorText = NotesErrorText(code);
    failure = code;
  } catch (const char* text) {
    errorText = NotesThrownText(text);
    failure = LNERR_THROWN_TEXT;
  }
  return false;
}

// The same, for a caller that needs only the text.
template <class Call>
bool NotesGuard(QString& errorText, Call&& call) {
  LNSTATUS failure = LNNOERROR;
  return NotesGuard(errorText, failure, std::forward<Call>(call));
}
