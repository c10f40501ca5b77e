// Fixture for the Notes layer's tests: an initialised session (attached main
// thread), a temporary directory, and helpers that build small databases.
#pragma once

#include "platform/lcppn/lcppn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class LcppnTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A new open database with that title.
  LNDatabase CreateDb(const std::string& name, const std::string& title = "Test Database");
  // Binds and opens an existing file.
  LNDatabase OpenDb(const std::string& name);
  // A saved document with a Form and a Subject item.
  LNDocument AddDoc(LNDatabase& db, const std::string& form, const std::string& subject);

  LNNotesSession session_;
  std::filesystem::path dir_;
};

// A closed database titled "Journal" of `documents` documents (3000-byte
// bodies) filed in "Inbox".
void MakeFiledDatabase(LNNotesSession& session, const std::string& path, int documents = 30);

// The status a call throws, or LNNOERROR when it throws nothing.
LNSTATUS ThrownStatus(const std::function<void()>& call);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Modification time in nanoseconds, or -1.
std::int64_t ModifiedNs(const std::string& path);
