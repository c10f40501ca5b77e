// What a database made by a split holds: "id@folder,folder" for each of its
// documents (the fixture id, the folders it is filed in), sorted.
#pragma once

#include "tools/nsfinspect.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline QStringList TargetContents(const LNNotesSession& session, const QString& path) {
  NsfInspector inspector(session);
  QString error;
  QStringList contents;
  EXPECT_TRUE(inspector.Open(path, &error)) << path.toStdString() << ": " << error.toStdString();
  inspector.ReadDocuments(
      QString(),
      [&](const NsfDocumentInfo& doc) {
        QStringList folders;
        for (const std::string& folder : doc.folders) folders.append(QString::fromStdString(folder));
        folders.sort();
        contents.append(QString::fromStdString(doc.fixtureId) + u'@' + folders.join(u','));
        return true;
      },
      &error);
  contents.sort();
  return contents;
}
