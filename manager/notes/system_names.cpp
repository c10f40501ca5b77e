/*
 * Looks a name up in a fixed table and gives the image paired with it, or the plain folder image
 * when the table does not hold the name.
 */
#include "manager/notes/system_names.h"

#include "manager/notes/folder_images.h"

#include <array>
#include <utility>

namespace {

// Compared in this order; the first equal entry wins.
constexpr std::array<std::pair<const char16_t*, int>, 33> kSystemNames{{
    {u"($Inbox)", IMAGE_INBOX},
    {u"($Drafts)", IMAGE_DRAFTS},
    {u"($Sent)", IMAGE_SENT},
    {u"($All)", IMAGE_FOLDER},
    {u"($Calendar)", IMAGE_NONE},
    {u"($ToDo)", IMAGE_TODO},
    {u"($Meetings)", IMAGE_CALENDAR},
    {u"($Trash)", IMAGE_NONE},
    {u"($Profiles)", IMAGE_FOLDER},
    {u"($Alarms)", IMAGE_ALARMS},
    {u"($SoftDeletions)", IMAGE_TRASH},
    {u"($Contacts)", IMAGE_CONTACTS},
    {u"(Rules)", IMAGE_RULES},
    {u"(Group Calendars)", IMAGE_GROUP_CALENDARS},
    {u"(Stationery)", IMAGE_STATIONERY},
    {u"($FollowUp)", IMAGE_FOLLOWUP},
    {u"($Meetings By Category)", IMAGE_CATEGORIES},
    {u"($Meetings By Month)", IMAGE_MEETINGS_BY_MONTH},
    {u"Miniview - Notices2", IMAGE_NOTICES},
    {u"($Inbox-Categorized1)", IMAGE_NONE},
    {u"($JunkMail)", IMAGE_JUNKMAIL},
    {u"($MAPIUseCalendar)", IMAGE_NONE},
    {u"($MAPIUseCalReminders)", IMAGE_NONE},
    {u"($MAPIUseContacts)", IMAGE_NONE},
    {u"(Drafts)", IMAGE_NONE},
    {u"(Sent)", IMAGE_NONE},
    {u"By Category", IMAGE_NONE},
    {u"$People", IMAGE_NONE},
    {u"($Follow-Up)", IMAGE_FOLLOWUP},
    {u"My Contacts", IMAGE_NONE},
    {u"($Journal)", IMAGE_JOURNAL},
    {u"MiniView - Trash2", IMAGE_NONE},
    {u"(MiniView - Trash2)", IMAGE_NONE},
}};

}  // namespace

// Only the result tells whether the name is known, since the image is set either way: "($All)"
// gives true with IMAGE_FOLDER, "Projects" gives false with the same image, and "($Trash)" gives
// true with IMAGE_NONE.
bool MapSystemName(const QString& name, int& image) {
  image = IMAGE_FOLDER;
  for (const auto& [systemName, systemImage] : kSystemNames) {
    // The whole name must match, case and brackets included: "(Drafts)" and "($Drafts)" are
    // separate entries with different images, and "($inbox)" matches none.
    if (name == QStringView(systemName)) {
      image = systemImage;
      return true;
    }
  }
  return false;
}
