/*
 * Checks, name by name, that MapSystemName tells known system names from others by exact spelling
 * and gives each listed name, known or not, an image.
 */
#include "manager/notes/system_names.h"

#include <gtest/gtest.h>

namespace {

TEST(MapSystemName, KnownNamesAndTheirPictures) {
  const struct {
    const char* name;
    bool recognised;
    int image;
  } cases[] = {
      {"($Inbox)", true, 3},
      {"($Meetings)", true, 1},
      {"($All)", true, 13},
      {"($Trash)", true, 50},
      {"($SoftDeletions)", true, 9},
      {"($Follow-Up)", true, 5},
      {"Miniview - Notices2", true, 20},
      {"(MiniView - Trash2)", true, 50},
      {"($inbox)", false, 13},             // case-sensitive
      {"MiniView - Notices2", false, 13},  // only the table's spelling
      {" ($Inbox)", false, 13},
      {"($Unknown)", false, 13},
      {"", false, 13},
  };
  for (const auto& c : cases) {
    // No case expects -1, so an image left unset would show. ($All) also gets 13, so only the
    // return value tells it from an unknown name.
    int image = -1;
    EXPECT_EQ(MapSystemName(QString::fromUtf8(c.name), image), c.recognised) << c.name;
    EXPECT_EQ(image, c.image) << c.name;
  }
}

}  // namespace
