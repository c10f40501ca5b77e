// Readable GoogleTest failure output for texts (and lists of texts): quoted
// UTF-8 rather than bytes.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
