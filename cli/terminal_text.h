// Text of names and titles as quendra-split prints it: a source's title, its
// folder names and paths are the file's to choose, and an escape sequence in
// one must not reach the terminal as a command.
//
// Thread: any.
#pragma once

#include <QString>

// `text` without its control characters (C0, DEL, C1); with `keepNewlines` a
// line feed stays, for messages of several lines.
QString TerminalText(const QString& text, bool keepNewlines = false);
