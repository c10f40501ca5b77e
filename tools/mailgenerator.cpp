#include "tools/mailgenerator.h"

#include "tools/nsfwriter.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

constexpr const char* kOwner = "Anna Berg/Velmora";

LNViewDesign MakeDesign(const char* name, bool folder, int columns, std::vector<std::string> forms = {},
                    bool calendar = false, bool designRefresh = true) {
  LNViewDesign d;
  d.name = name;
  d.folder = folder;
  d.calendar = calendar;
  d.style = calendar ? 1 : 0;
  d.designRefresh = designRefresh;
  d.columns = columns;
  d.forms = std::move(forms);
  return d;
}

// Uses exactly one draw. An entry repeated in the table is proportionally more likely, which is
// how kZones gets its weights.
template <typename T, std::size_t N>
const T& Pick(SplitMix64& random, const std::array<T, N>& items) {
  return items[static_cast<std::size_t>(random.Below(N))];
}

const std::array<const char*, 16> kPeople = {
    "Bruno Keller/Velmora",   "Clara Novak/Velmora",     "David Lindqvist/Velmora", "Eva Moretti/Velmora",
    "Farid Haddad/Velmora",   "Greta Olsen/Velmora",     "Hugo Laurent/Velmora",    "Ines Duarte/Velmora",
    "Jonas Weber/Velmora",    "Katrin Szabo/Velmora",    "lena.fischer@acme.example", "m.rossi@borealis.example",
    "nikos@cobalt.example",   "orders@duna-foods.example", "peter.holm@fjord.example", "support@elbrus.example"};

const std::array<const char*, 18> kTopics = {
    "Quarterly report",   "Budget planning",    "Project status",     "Invoice",
    "Order confirmation", "Meeting minutes",    "Travel plans",       "Contract draft",
    "Team lunch",         "Release schedule",   "Customer visit",     "Price list",
    "Holiday rota",       "Server maintenance", "Training course",    "Delivery delay",
    "Offer",              "Annual review"};

const std::array<const char*, 8> kCustomers = {"Acme",      "Borealis",      "Cobalt Mining", "Duna Foods",
                                               "Elbrus Bank", "Fjord Shipping", "Gala Events",  "Helix Labs"};

const std::array<const char*, 10> kAttachments = {"report.pdf",  "budget.xlsx", "photo.jpg",  "minutes.docx",
                                                  "invoice.pdf", "plan.pptx",   "scan.tif",   "contract.pdf",
                                                  "data.csv",    "logo.png"};

// In code, -3005 reads as 30 minutes and 5 hours east of Greenwich (UTC+5:30), and 3003 as 3 hours
// 30 minutes west.
struct Zone {
  LNINT code;  // Notes code: positive west of Greenwich, minutes * 100 + hours
  int dst;     // 0 none, 1 northern summer, 2 southern summer
};

// Weighted towards the owner's Central European office.
const std::array<Zone, 20> kZones = {{{-1, 1},  {-1, 1},  {-1, 1},    {-1, 1},    {-1, 1},  {-1, 1}, {0, 1},
                                      {0, 1},   {-2, 1},  {5, 1},     {5, 1},     {6, 1},   {8, 1},  {-8, 0},
                                      {-9, 0},  {-3005, 0}, {-4505, 0}, {3003, 1}, {-10, 2}, {-3009, 2}}};

// The month must be 1 to 12, since it indexes the table directly. The century rule gives February
// 29 days in 2000 but 28 in 1900.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string Hex32(SplitMix64& random) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string unid;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t value = random.Next();
    // Each 64-bit draw yields 16 digits, lowest four bits first, so a value ending in hex 1F
    // starts its half with "F1". Two halves make the 32 characters.
    for (int i = 0; i < 16; ++i, value >>= 4) unid += kDigits[value & 0xF];
  }
  return unid;
}

}  // namespace

std::vector<LNViewDesign> MailSystemDesign() {
  return {
      MakeDesign("($Inbox)", true, 7),
      MakeDesign("($Drafts)", true, 5),
      MakeDesign("($Sent)", true, 6),
      MakeDesign("($Trash)", true, 5),
      MakeDesign("($ToDo)", true, 6),
      MakeDesign("($JunkMail)", true, 5),
      MakeDesign("($FollowUp)", true, 6),
      MakeDesign("($All)", false, 6),
      MakeDesign("($Calendar)", false, 9, {"Appointment"}, true),
      MakeDesign("($Meetings)", false, 6, {"Appointment", "Notice"}, true),
      MakeDesign("($Alarms)", false, 4, {"Appointment", "Task"}),
      MakeDesign("($SoftDeletions)", false, 5, {"$SoftDeleted"}),
      MakeDesign("($Contacts)", false, 5, {"Person"}),
      MakeDesign("($Profiles)", false, 1, {"CalendarProfile", "DelegationProfile"}),
      MakeDesign("(Rules)", false, 4, {"Mailrule"}),
      MakeDesign("(Stationery)", false, 3, {"Stationery"}),
      MakeDesign("(Group Calendars)", false, 2, {"GroupCalendar"}),
      MakeDesign("($Inbox-Categorized1)", false, 7, {"Memo", "Reply"}),
      MakeDesign("($MAPIUseContacts)", false, 0, {"Person"}),
  };
}

MailGenerator::MailGenerator(const MailGeneratorOptions& options) : options_(options), random_(options.seed) {
  design_ = MailSystemDesign();
  // Folder selection takes its draws before the first document does, so another userFolders count
  // also changes the documents that follow.
  MakeUserFolders();
  for (const std::string& folder : userFolders_) design_.push_back(MakeDesign(folder.c_str(), true, 5, {}, false, false));
  design_.push_back(MakeDesign("By Sender", false, 4, {"Memo", "Reply"}, false, false));
  design_.push_back(MakeDesign("Reports\\By Size", false, 3, {}, false, false));
}

// Candidates in a seeded order; a folder's missing parents are made first,
// except now and then, so that a path level without a folder of its own
// occurs too.
void MailGenerator::MakeUserFolders() {
  std::vector<std::string> pool = {"Projects", "Customers", "Personal", "Archive", "Finance", "Team", "Newsletters"};
  for (int year = options_.firstYear; year <= options_.lastYear && year < options_.firstYear + 10; ++year) {
    pool.push_back("Projects\\" + std::to_string(year));
    pool.push_back("Archive\\" + std::to_string(year));
  }
  for (const char* customer : kCustomers) {
    pool.push_back(std::string("Customers\\") + customer);
    pool.push_back(std::string("Customers\\") + customer + "\\Contracts");
  }
  for (const char* name : {"Finance\\Invoices", "Finance\\Budget", "Team\\Hiring", "Team\\Reviews",
                           "Personal\\Family", "Personal\\Travel", "Projects\\Velmora Cloud\\Design"})
    pool.push_back(name);
  for (std::size_t i = pool.size(); i > 1; --i)
    std::swap(pool[i - 1], pool[static_cast<std::size_t>(random_.Below(i))]);

  const std::size_t wanted = static_cast<std::size_t>(std::max(0, options_.userFolders));
  std::set<std::string> chosen;
  auto add = [&](const std::string& name) {
    if (userFolders_.size() < wanted && chosen.insert(name).second) userFolders_.push_back(name);
  };
  for (const std::string& name : pool) {
    if (userFolders_.size() >= wanted) break;
    if (chosen.count(name)) continue;
    if (!random_.Percent(10)) {
      for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1)) {
        if (wanted - userFolders_.size() > 1) add(name.substr(0, at));
      }
    }
    add(name);
  }
  for (int box = 1; userFolders_.size() < wanted; ++box) add("Archive\\Box " + std::to_string(box));
}

std::vector<LNAclEntry> MailGenerator::Acl() const {
  return {{"-Default-", 0}, {kOwner, 6}, {"LocalDomainServers", 6}, {"OtherDomainServers", 0}};
}

// The zone and dst pointers are written unconditionally and must not be null.
LNDatetime MailGenerator::RandomCreated(LNINT* zone, bool* dst) {
  const int year = static_cast<int>(random_.Between(options_.firstYear, options_.lastYear));
  const int month = static_cast<int>(random_.Between(1, 12));
  // The day is drawn after month and year, so 31 April or a 29 February outside a leap year cannot
  // occur.
  const int day = static_cast<int>(random_.Between(1, DaysInMonth(year, month)));
  const int hour = static_cast<int>(random_.Percent(75) ? random_.Between(8, 18) : random_.Between(0, 23));
  // One draw per statement: the order in which arguments are evaluated is unspecified.
  const auto minute = static_cast<LNINT>(random_.Between(0, 59));
  const auto second = static_cast<LNINT>(random_.Between(0, 59));
  const auto hundredths = static_cast<LNINT>(random_.Between(0, 99));
  LNDatetime created;
  created.SetDate(month, day, year);
  created.SetTime(hour, minute, second, hundredths);
  // Six of the twenty entries have code -1, about 30 percent of documents. Daylight saving goes by
  // whole months: a southern zone has it in January and not in July, a northern one the other way
  // round.
  const Zone& z = Pick(random_, kZones);
  *zone = z.code;
  *dst = (z.dst == 1 && month >= 4 && month <= 9) || (z.dst == 2 && (month >= 10 || month <= 3));
  return created;
}

const std::string& MailGenerator::Person() {
  // The strings are built once and kept, because the function returns a reference. Converting a
  // kPeople pointer on each call would return a reference to a dead temporary.
  static const std::array<std::string, kPeople.size()> people = [] {
    std::array<std::string, kPeople.size()> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kPeople[i];
    return names;
  }();
  return Pick(random_, people);
}

std::vector<std::string> MailGenerator::People(int low, int high) {
  std::vector<std::string> list;
  // The count is drawn once, before the loop. The same person can appear twice in a list.
  for (std::int64_t n = random_.Between(low, high); n > 0; --n) list.push_back(Person());
  return list;
}

std::string MailGenerator::Subject() {
  std::string subject = Pick(random_, kTopics);
  // Four equally likely endings: a customer, a number, a year or nothing. The year is drawn
  // independently of the creation date.
  switch (random_.Below(4)) {
    case 0: subject += std::string(" for ") + Pick(random_, kCustomers); break;
    case 1: subject += " " + std::to_string(random_.Between(1000, 99999)); break;
    case 2: subject += " " + std::to_string(random_.Between(options_.firstYear, options_.lastYear)); break;
    default: break;
  }
  return subject;
}

// Mostly a quarter to five times the typical size; a few much larger.
std::int64_t MailGenerator::BodySize(bool small) {
  // A negative option counts as zero, and every range below then collapses to zero.
  const std::int64_t typical = std::max<std::int64_t>(options_.bodyBytes, 0);
  if (small) return random_.Between(typical / 16, typical / 2);
  // With a typical size of 8000, 92 percent fall in 2000 to 40000, 6 percent in 40000 to 200000,
  // and 2 percent in 200000 to 800000 before the cap.
  const std::uint64_t roll = random_.Below(100);
  if (roll < 92) return random_.Between(typical / 4, typical * 5);
  if (roll < 98) return random_.Between(typical * 5, typical * 25);
  return std::min(random_.Between(typical * 25, typical * 100), kNsfMaxFillerBytes);
}

std::string MailGenerator::UserFolder() {
  // With no user folders the inbox stands in, which also avoids drawing from an empty range.
  return userFolders_.empty() ? std::string("($Inbox)")
                              : userFolders_[static_cast<std::size_t>(random_.Below(userFolders_.size()))];
}

NsfDocumentDescription MailGenerator::NextDocument() {
  NsfDocumentDescription doc;
  doc.unid = Hex32(random_);
  doc.fillerVariant = random_.Next();
  doc.created = RandomCreated(&doc.zone, &doc.dst);

  // One roll decides the document type: 0-59 received memo, 60-71 received reply, 72-83 sent,
  // 84-85 draft, 86-92 appointment, 93-95 task, 96-99 notice. The branches below rely on these
  // bounds being tested in ascending order.
  const std::uint64_t kind = random_.Below(100);
  const bool received = kind < 72;
  const bool sent = kind >= 72 && kind < 84;
  const bool draft = kind >= 84 && kind < 86;
  std::string subject = Subject();
  if (kind < 60 || sent || draft) {
    doc.form = "Memo";
    if (kind < 60 && random_.Percent(10)) subject = "Fwd: " + subject;
  } else if (received) {
    doc.form = "Reply";
    subject = "Re: " + subject;
  } else if (kind < 93) {
    doc.form = "Appointment";
  } else if (kind < 96) {
    doc.form = "Task";
  } else {
    doc.form = "Notice";
    subject = "Invitation: " + subject;
  }
  doc.subject = subject;

  const bool mail = received || sent || draft;
  doc.items.push_back({"From", received || doc.form == "Notice" ? Person() : std::string(kOwner)});
  doc.items.push_back({"SendTo", received ? std::vector<std::string>{kOwner} : People(1, 4)});
  if (mail && random_.Percent(30)) doc.items.push_back({"CopyTo", People(1, 2)});
  if (doc.form == "Appointment" || doc.form == "Notice")
    doc.items.push_back({"Location", std::string(random_.Percent(50) ? "Room Aurora" : "Online")});
  doc.bodyBytes = BodySize(!mail);

  // The cheap conditions come first, so non-mail documents and runs without attachments spend no
  // draw here.
  if (mail && options_.attachmentBytes > 0 && random_.Percent(12)) {
    const std::int64_t typical = options_.attachmentBytes;
    for (std::int64_t n = random_.Between(1, 3); n > 0; --n) {
      std::int64_t bytes = random_.Between(typical / 4, typical * 2);
      // Two percent of the sizes are replaced by a much larger one: for a typical 1000, 5000 to
      // 10000 instead of 250 to 2000.
      if (random_.Percent(2)) bytes = random_.Between(typical * 5, typical * 10);
      std::string name = Pick(random_, kAttachments);
      // A second "report.pdf" becomes "2-report.pdf" and a third "3-report.pdf". The prefix grows
      // with the list and no table name starts with a number, so one check is enough.
      if (std::any_of(doc.attachments.begin(), doc.attachments.end(),
                      [&](const NsfAttachmentDescription& a) { return a.name == name; }))
        name = std::to_string(doc.attachments.size() + 1) + "-" + name;  // names are unique within a document
      doc.attachments.push_back({std::move(name), std::min(bytes, kNsfMaxFillerBytes)});
    }
  }

  // Ignores a folder already listed. This matters when UserFolder falls back to the inbox and the
  // inbox is then added again.
  auto file = [&](const std::string& folder) {
    if (std::find(doc.folders.begin(), doc.folders.end(), folder) == doc.folders.end()) doc.folders.push_back(folder);
  };
  if (received) {
    // Received mail is always filed: 55 percent inbox only, 30 percent a user folder (sometimes
    // the inbox as well), 5 percent trash, 3 percent junk, and 7 percent both inbox and follow-up.
    const std::uint64_t roll = random_.Below(100);
    if (roll < 55) {
      file("($Inbox)");
    } else if (roll < 85) {
      file(UserFolder());
      if (random_.Percent(30)) file("($Inbox)");
    } else if (roll < 90) {
      file("($Trash)");
    } else if (roll < 93) {
      file("($JunkMail)");
    } else {
      file("($Inbox)");
      file("($FollowUp)");
    }
  } else if (sent) {
    file("($Sent)");
    if (random_.Percent(25)) file(UserFolder());
  } else if (draft) {
    file("($Drafts)");
  } else if (doc.form == "Task") {
    file("($ToDo)");
  } else if (doc.form == "Notice") {
    file("($Inbox)");
  } else if (random_.Percent(10)) {
    // Only appointments get this far. Nine in ten of them stay in no folder, so the database also
    // holds documents outside every folder.
    file(UserFolder());
  }
  return doc;
}

bool GenerateMailDatabase(const LNNotesSession& session, const MailGeneratorOptions& options, const QString& path,
                          QString* error) {
  // The generator works out all designs here, before the file is created.
  MailGenerator generator(options);
  NsfWriter writer(session);
  if (!writer.Create(path, options.title, error)) return false;
  for (const LNAclEntry& entry : generator.Acl()) {
    if (!writer.AddAclEntry(entry, error)) return false;
  }
  // Folders are written before the documents that refer to them by name.
  for (const LNViewDesign& design : generator.Design()) {
    if (!writer.AddView(design, error)) return false;
  }
  // Documents are made and handed over one at a time, not collected first. A count of zero or less
  // adds none, and the file is still finished.
  for (std::int64_t i = 0; i < options.documents; ++i) {
    if (!writer.AddDocument(generator.NextDocument(), error)) return false;
  }
  // Reached only when every earlier step succeeded. A failed step returns at once without calling
  // Finish.
  return writer.Finish(error);
}
