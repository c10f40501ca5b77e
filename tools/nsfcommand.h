// The quendra-nsf command line: build, generate, info and docs. Parses the
// arguments, runs the command on the caller's (initialised) Notes session and
// writes its output to `out`; a failure is one line on `err`. Exit codes:
// 0 success, 1 failure (files, JSON, the layer), 2 wrong usage.
#pragma once

#include "platform/lcppn/lnsession.h"

#include <QStringList>
#include <QTextStream>

enum NsfExitCode : int { kNsfExitOk = 0, kNsfExitFailure = 1, kNsfExitUsage = 2 };

// `arguments` without the program name.
int RunNsfCommand(const LNNotesSession& session, const QStringList& arguments, QTextStream& out, QTextStream& err);
