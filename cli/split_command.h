// quendra-split SOURCE TARGET --by MODE ...: runs a split exactly as the
// status page starts one, with the console in place of its controls.
#pragma once

#include <QStringList>

#include <cstdio>

// Exit codes.
enum : int {
  kSplitExitDone = 0,
  kSplitExitRefused = 1,
  kSplitExitUsage = 2,
  kSplitExitStopped = 3,
  kSplitExitFailures = 4,  // completed, but documents failed or targets were not created
};

// Makes Ctrl+C a stop from the program's first moments on: quendra-split
// calls it before any library initialises, so an early Ctrl+C also ends
// with kSplitExitStopped.
void CatchEarlyInterrupts();

// `words` are the arguments after the program name.
int RunSplitCommand(const QStringList& words, std::FILE* out, std::FILE* err);
