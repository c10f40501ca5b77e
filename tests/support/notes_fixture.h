// Test fixture: an initialised Notes session and a temporary folder.
#pragma once

#include "manager/notes/notes_session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest makes a new object for each test, so neither the folder nor the context carries over.
class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QString errorText;
    ASSERT_TRUE(InitNotesSession(context_, errorText)) << errorText.toStdString();
  }
  // Runs even after a failed assertion in SetUp, so it can get a context that was never
  // initialised.
  void TearDown() override { EndNotesSession(context_); }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  LNNotesSession& Session() { return context_.m_session; }

  QTemporaryDir dir_;
  CNotesSessionContext context_;
};
