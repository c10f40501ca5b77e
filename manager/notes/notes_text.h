// Texts between our Notes layer (UTF-8 LNString, status codes) and the
// manager (UTF-16 QString).
//
// Thread: any; a failure throws only on a thread whose throw switch is on.
#pragma once

#include "platform/lcppn/lcppn.h"

#include <QString>

// The message of a Notes status code. When the lookup itself fails, whatever
// it left in the buffer (possibly nothing).
QString NotesErrorText(LNSTATUS code);
// A failure thrown as text; a null text gives an empty one.
QString NotesThrownText(const char* text);

// Notes text -> UTF-16 and back (character set 0). Both may throw while the
// throw switch is on: callers guard them with their Notes call.
QString LNStringToText(const LNString& value);
LNString TextToLNString(const QString& text);
