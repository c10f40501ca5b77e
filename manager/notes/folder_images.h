// Picture indexes of the folder tree's image list (21 pictures). An index
// beyond the list (50) shows no picture. Constants: any thread.
#pragma once

enum : int {
  IMAGE_DATABASE = 0,
  IMAGE_CALENDAR = 1,
  IMAGE_DRAFTS = 2,
  IMAGE_INBOX = 3,
  IMAGE_JOURNAL = 4,
  IMAGE_FOLLOWUP = 5,
  IMAGE_MEETINGS_BY_MONTH = 6,
  IMAGE_SENT = 7,
  IMAGE_TODO = 8,
  IMAGE_TRASH = 9,
  IMAGE_ALARMS = 10,
  IMAGE_CONTACTS = 11,
  IMAGE_CABINETS = 12,
  IMAGE_FOLDER = 13,
  IMAGE_CATEGORIES = 14,
  IMAGE_PEOPLE = 15,
  IMAGE_JUNKMAIL = 16,
  IMAGE_RULES = 17,
  IMAGE_GROUP_CALENDARS = 18,
  IMAGE_STATIONERY = 19,
  IMAGE_NOTICES = 20,
  IMAGE_NONE = 50,
};
