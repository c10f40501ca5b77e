// NotesGuard: the failure capture around each Notes call, or short group of
// calls. A status code or text thrown by the layer becomes the error text
// (the last failure wins) and the caller goes on with its next step; other
// exceptions pass through.
#pragma once

#include "manager/notes/notes_text.h"

#include <utility>

// Runs `call`; true when it completed, false when a Notes failure was
// captured into `errorText`.
template <class Call>
bool NotesGuard(QString& errorText, Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (LNSTATUS code) {
    errorText = NotesErrorText(code);
  } catch (const char* text) {
    errorText = NotesThrownText(text);
  }
  return false;
}
