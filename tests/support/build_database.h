// Builds a database in-process from a JSON description, as `quendra-nsf
// build` does; the test fails at the caller when the description or the
// build is refused.
#pragma once

#include "tools/nsfdescription.h"
#include "tools/nsfwriter.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

inline void BuildDatabase(const LNNotesSession& session, const QByteArray& json,
                          const QString& path) {
  NsfDescription description;
  QString error;
  ASSERT_TRUE(ParseNsfDescription(json, &description, &error)) << error.toStdString();
  ASSERT_TRUE(BuildNsfDatabase(session, description, path, &error)) << error.toStdString();
}
