// GoogleTest fixture: a temporary folder holding copies of the real Notes databases.
#pragma once

#include "tests/support/real_nsf.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

class RealNsfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(CopyRealNsfFiles(dir_.path())) << "real databases in " << VQ_REAL_NSF_DIR;
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  std::string LocalPath(const QString& name) const { return Path(name).toStdString(); }

  QTemporaryDir dir_;
};
