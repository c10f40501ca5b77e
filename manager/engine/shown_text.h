// ShownText: a text of manager/notes/messages.h as a front end shows it, in the user's
// language, also after its placeholders were filled in where it was made (a status, a
// reason kept in a batch's state): those keep English, so the JSON and the state files do,
// and only what the user reads is translated. Any thread.
#pragma once

#include <QLatin1String>
#include <QString>

#include <initializer_list>

// `text` translated whole when it is one of the texts; else, when it was made from one of
// the English `patterns` by filling its placeholders ("<<ERR>>", "%1"), the pattern's
// translation filled with the same parts, each shown by ShownText with the same patterns.
// Patterns are tried in order: a longer one before one it would also match. Any other text
// stays as it is.
QString ShownText(const QString& text, std::initializer_list<QLatin1String> patterns);
