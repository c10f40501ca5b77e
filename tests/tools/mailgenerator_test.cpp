/*
 * Checks what the mail generator produces by counting over many results, with fixed seeds so that
 * a run can be repeated. The first test gathers the design's names before it draws any document,
 * because each document's folders are looked up among them. The second looks at folder names
 * alone, for several folder counts. Sums are held to exact values where the options fix them and
 * to loose bounds elsewhere.
 */
#include "tools/mailgenerator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(MailGeneratorTest, SpreadsMailOverYearsZonesFoldersAndSizes) {
  MailGeneratorOptions options;
  options.seed = 7;
  options.firstYear = 2018;
  options.lastYear = 2020;
  options.userFolders = 9;
  MailGenerator generator(options);

  std::set<std::string> folders;
  int systemFolders = 0;
  for (const LNViewDesign& d : generator.Design()) {
    EXPECT_TRUE(folders.insert(d.name).second) << d.name << " twice";
    if (d.folder && d.designRefresh) ++systemFolders;
  }
  EXPECT_EQ(generator.UserFolders().size(), 9u);
  EXPECT_GE(systemFolders, 6);

  std::set<int> years, zones;
  std::set<std::string> forms, unids;
  int inUserFolders = 0, withAttachments = 0, mailBodies = 0, mailBodiesInRange = 0, large = 0, dst = 0;
  const std::set<std::string> user(generator.UserFolders().begin(), generator.UserFolders().end());
  for (int i = 0; i < 3000; ++i) {
    const NsfDocumentDescription doc = generator.NextDocument();
    ASSERT_TRUE(doc.created.has_value());
    LNINT year = 0, month = 0, day = 0, hour = 0;
    doc.created->GetDate(&month, &day, &year);
    doc.created->GetTime(&hour, nullptr, nullptr, nullptr);
    ASSERT_TRUE(year >= 2018 && year <= 2020 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24);
    years.insert(year);
    zones.insert(doc.zone);
    dst += doc.dst;
    forms.insert(doc.form);
    EXPECT_EQ(doc.unid.size(), 32u);
    unids.insert(doc.unid);
    bool filedInUser = false;
    for (const std::string& folder : doc.folders) {
      ASSERT_TRUE(folders.count(folder)) << folder;
      filedInUser = filedInUser || user.count(folder);
    }
    inUserFolders += filedInUser;
    withAttachments += !doc.attachments.empty();
    if (doc.form == "Memo" || doc.form == "Reply") {
      ++mailBodies;
      // Both ends belong to the range: 20480 bytes counts here, 20481 counts as large, and a body
      // under 1024 counts in neither.
      mailBodiesInRange += doc.bodyBytes >= 1024 && doc.bodyBytes <= 20480;
      large += doc.bodyBytes > 20480;
    }
  }
  EXPECT_EQ(years.size(), 3u);
  EXPECT_EQ(unids.size(), 3000u);
  EXPECT_TRUE(zones.count(-3005)) << "a zone with minutes";
  EXPECT_GE(zones.size(), 8u);
  EXPECT_GT(dst, 0);
  EXPECT_EQ(forms, (std::set<std::string>{"Memo", "Reply", "Appointment", "Task", "Notice"}));
  EXPECT_GT(inUserFolders, 300);
  EXPECT_GT(withAttachments, 100);
  // Multiplied before the integer division: of 2000 mail bodies, more than 1600 must lie in the
  // range.
  EXPECT_GT(mailBodiesInRange, mailBodies * 8 / 10);
  EXPECT_GT(large, 0);
}

TEST(MailGeneratorTest, FolderCountIsExactAndParentsComeFirst) {
  for (const int count : {0, 1, 5, 40, 120}) {
    MailGeneratorOptions options;
    options.userFolders = count;
    options.seed = static_cast<std::uint64_t>(count) + 3;
    const MailGenerator generator(options);
    const std::vector<std::string>& folders = generator.UserFolders();
    ASSERT_EQ(folders.size(), static_cast<std::size_t>(count));
    std::set<std::string> seen;
    int nested = 0, parentsBefore = 0;
    for (const std::string& name : folders) {
      EXPECT_TRUE(seen.insert(name).second) << name;
      const std::size_t cut = name.rfind('\\');
      if (cut == std::string::npos) continue;
      ++nested;
      // Looks for the direct parent among the names already passed: for A\B\C that is A\B, not A.
      parentsBefore += seen.count(name.substr(0, cut)) > 0;
    }
    if (count >= 40) {
      // Integer division: with 40 folders at least 14 must be nested, with 120 at least 41.
      EXPECT_GT(nested, count / 3);
      EXPECT_GT(parentsBefore, nested / 2);
    }
  }
}

}  // namespace
