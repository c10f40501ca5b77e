/*
 * Parses and changes registry hives held as INI-like text, without touching a file. The tests
 * cover lookup, edits that leave the other lines as they were, and the checks that keep out text
 * which would not survive being written and read again.
 */
#include "platform/os/registryhive.h"

#include <gtest/gtest.h>

using vq::os::RegistryHive;

TEST(RegistryHive, ReadsValuesVerbatimAndNamesCaseInsensitively) {
  // A line splits at its first '=': the name loses its outer spaces, the data keeps them. The byte
  // order mark, both kinds of line end and a trailing backslash in a key are accepted, and a value
  // ahead of the first key belongs to none.
  const RegistryHive hive = RegistryHive::fromText(
      "\xEF\xBB\xBF"
      "Stray=before any key\r\n"
      "[SOFTWARE\\Lotus\\Notes]\r\n"
      "; Path=commented out\r\n"
      "Path=  /opt/notes/  \r\n"
      "Spaced = x = y\r\n"
      "[SOFTWARE\\Settings\\]\n"
      "Look=32826\n");
  EXPECT_EQ(hive.value("software\\lotus\\notes", "PATH"), QString("  /opt/notes/  "));
  EXPECT_EQ(hive.value("SOFTWARE\\Lotus\\Notes", "Spaced"), QString(" x = y"));
  EXPECT_EQ(hive.value("SOFTWARE\\Settings", "Look"), QString("32826"));
  EXPECT_EQ(hive.value("SOFTWARE\\Settings\\", "Look"), QString("32826"));
  EXPECT_FALSE(hive.value("SOFTWARE\\Lotus\\Notes", "Look"));
  // A key does not exist merely because a longer path runs through it.
  EXPECT_FALSE(hive.value("SOFTWARE\\Lotus", "Path"));
  EXPECT_FALSE(hive.hasKey("Stray"));
}

TEST(RegistryHive, ChangesKeepEverythingElse) {
  RegistryHive hive = RegistryHive::fromText(
      "# machine settings\n"
      "[First]\n"
      "Name=old\n"
      "\n"
      "[Second]\n"
      "Other=1\n");
  // Found without regard to case; the spelling already in the text stays.
  hive.setValue("first", "NAME", "new");
  // A new value goes after the last one of its key, ahead of the blank line.
  hive.setValue("First", "Added", "  spaced  ");
  hive.setValue("Third\\Key\\", "Value", "3");
  EXPECT_EQ(hive.toText().toStdString(),
            "# machine settings\n"
            "[First]\n"
            "Name=new\n"
            "Added=  spaced  \n"
            "\n"
            "[Second]\n"
            "Other=1\n"
            "\n"
            "[Third\\Key]\n"
            "Value=3\n");
  EXPECT_EQ(RegistryHive::fromText(hive.toText()).value("First", "Added"), QString("  spaced  "));
}

TEST(RegistryHive, RefusesWhatOneLineCannotCarry) {
  EXPECT_TRUE(RegistryHive::isValidValueData("  any = text \\ with [brackets]  "));
  EXPECT_FALSE(RegistryHive::isValidValueData("two\nlines"));
  EXPECT_FALSE(RegistryHive::isValidValueData("carriage\rreturn"));
  // Each of these would read back as something else: "a=b" as the value "a" with data "b", "[key]"
  // as a key line.
  for (const char* name : {"a=b", " padded", "[key]", ";comment", "#comment", "line\nbreak"}) {
    EXPECT_FALSE(RegistryHive::isValidValueName(name)) << name;
  }
  EXPECT_TRUE(RegistryHive::isValidValueName("ApplicationLook"));
  EXPECT_FALSE(RegistryHive::isValidKeyPath("\\"));
  EXPECT_FALSE(RegistryHive::isValidKeyPath("a\nb"));
}
