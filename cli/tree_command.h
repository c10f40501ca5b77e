// quendra-split --tree SOURCE.nsf [--json]: opens SOURCE as the manager
// does and prints its folder tree.
#pragma once

#include <QStringList>

#include <cstdio>

// `args` are the words after "--tree". Returns the exit code: 0 done,
// 1 the source cannot be used (the manager's message on `err`), 2 usage.
int RunTreeCommand(const QStringList& args, std::FILE* out, std::FILE* err);
