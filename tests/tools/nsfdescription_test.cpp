/*
 * Feeds JSON texts to the description parser and checks either the structure it fills or the error
 * it reports. The first test uses one text for fully given fields, for omitted ones that must get
 * defaults, and for dates no calendar has. The second goes through a table of texts that must be
 * refused, each with an error that points to the offending place.
 */
#include "tools/nsfdescription.h"

#include <gtest/gtest.h>

namespace {

TEST(NsfDescriptionTest, ReadsEveryFieldAndAppliesDefaults) {
  // The json delimiter is needed because names such as ($Calendar) put a bracket right before a
  // quote, which would end a plain raw string. In a raw string both backslashes reach the parser,
  // and JSON turns them into one, so the name equals the C++ literal "Projects\\2020" used below.
  const QByteArray json = R"json({
    "title": "Mail of A. User",
    "acl": [ {"name": "-Default-", "level": 2} ],
    "views": [ {"name": "Projects\\2020", "folder": true, "calendar": false, "style": 0,
                "designRefresh": false, "columns": 1},
               {"name": "($Calendar)", "calendar": true, "style": 1, "designRefresh": true, "columns": 0,
                "forms": ["Appointment"]},
               {"name": "All"} ],
    "documents": [ { "id": "d1", "form": "Reply", "subject": "Hello", "created": "2019-12-31T23:30:00.5",
                     "zone": -3005, "dst": true, "bodyBytes": 2048,
                     "attachments": [ {"name": "a.bin", "bytes": 100000} ],
                     "items": { "From": "x", "Count": 3, "SendTo": ["a", "b"] },
                     "folders": ["Projects\\2020"] },
                   { "created": {"year": 1949, "month": 13, "hour": 24, "kind": 2} },
                   { "created": {"hour": 10, "minute": 5} } ] })json";
  NsfDescription description;
  QString error;
  ASSERT_TRUE(ParseNsfDescription(json, &description, &error)) << error.toStdString();
  EXPECT_EQ(description.title, "Mail of A. User");
  ASSERT_EQ(description.acl.size(), 1u);
  EXPECT_EQ(description.acl[0].name, "-Default-");
  EXPECT_EQ(description.acl[0].level, 2);

  ASSERT_EQ(description.views.size(), 3u);
  EXPECT_TRUE(description.views[0].folder);
  EXPECT_EQ(description.views[0].name, "Projects\\2020");
  EXPECT_TRUE(description.views[1].calendar);
  EXPECT_EQ(description.views[1].style, 1);
  EXPECT_TRUE(description.views[1].designRefresh);
  EXPECT_EQ(description.views[1].columns, 0);
  EXPECT_EQ(description.views[1].forms, std::vector<std::string>{"Appointment"});
  // This view gives nothing but its name, so these are the defaults. One column is the default,
  // while the 0 written for the calendar view above has to stay 0.
  const LNViewDesign& plain = description.views[2];
  EXPECT_FALSE(plain.folder || plain.calendar || plain.designRefresh);
  EXPECT_EQ(plain.style, 0);
  EXPECT_EQ(plain.columns, 1);
  EXPECT_TRUE(plain.forms.empty());

  ASSERT_EQ(description.documents.size(), 3u);
  const NsfDocumentDescription& d1 = description.documents[0];
  EXPECT_EQ(d1.fixtureId, "d1");
  EXPECT_EQ(d1.form, "Reply");
  EXPECT_EQ(d1.subject, "Hello");
  EXPECT_EQ(d1.zone, -3005);
  EXPECT_TRUE(d1.dst);
  EXPECT_EQ(d1.bodyBytes, 2048);
  ASSERT_EQ(d1.attachments.size(), 1u);
  EXPECT_EQ(d1.attachments[0].bytes, 100000);
  EXPECT_EQ(d1.folders, std::vector<std::string>{"Projects\\2020"});
  ASSERT_TRUE(d1.created.has_value());
  LNDatetime expected;
  expected.SetDate(12, 31, 2019);
  // The fraction .5 is half a second, so 50 hundredths.
  expected.SetTime(23, 30, 0, 50);
  EXPECT_EQ(*d1.created, expected);
  ASSERT_EQ(d1.items.size(), 3u);
  // Looked up by name, so the order of the items is left open. std::get throws when the variant
  // holds another type, which makes each line a check of the type too: the JSON number 3 must
  // arrive as a double.
  for (const LNItem& item : d1.items) {
    if (item.name == "From") {
      EXPECT_EQ(std::get<std::string>(item.value), "x");
    } else if (item.name == "Count") {
      EXPECT_EQ(std::get<double>(item.value), 3.0);
    } else {
      EXPECT_EQ(item.name, "SendTo");
      EXPECT_EQ(std::get<std::vector<std::string>>(item.value),
                (std::vector<std::string>{"a", "b"}));
    }
  }

  const NsfDocumentDescription& d2 = description.documents[1];
  EXPECT_EQ(d2.form, "Memo");
  EXPECT_EQ(d2.zone, 0);
  EXPECT_FALSE(d2.subject.has_value());
  // A negative size marks a body size that was not given; a negative one written in the JSON is
  // refused, as the next test shows.
  EXPECT_LT(d2.bodyBytes, 0);
  LNINT year = 0, month = 0, day = 0, hour = 0;
  d2.created->GetDate(&month, &day, &year);
  d2.created->GetTime(&hour, nullptr, nullptr, nullptr);
  // Month 13 and hour 24 come back as written: the parser neither refuses nor normalises them.
  EXPECT_EQ(year, 1949);
  EXPECT_EQ(month, 13);
  EXPECT_EQ(hour, 24);
  // The kind is taken from the text, although the same value also has a year and a month.
  EXPECT_EQ(d2.created->GetKind(), LNDATETIME_KIND_TIMEONLY);

  const LNDatetime& timeOnly = *description.documents[2].created;
  EXPECT_FALSE(timeOnly.HasDate());
  EXPECT_TRUE(timeOnly.HasTime());
}

TEST(NsfDescriptionTest, RefusesBadDescriptionsWithThePlace) {
  // The message is a fragment that the error must contain. Where it is just a path such as
  // views[0].columns, the place is fixed and the wording is free. Indexes count from 0, so the
  // second view is views[1].
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"title": "x",)", "bad JSON at line 1"},
      {R"([1, 2])", "object at the top"},
      {R"({"acl": []})", "title: missing"},
      {R"({"title": "x", "colour": 1})", "colour: unknown field"},
      {R"({"title": 5})", "title: expected a text"},
      {R"({"title": "x", "views": [{"name": "A"}, {"name": "A", "folder": true}]})",
       "views[1].name: \"A\" is named twice"},
      {R"({"title": "x", "views": [{"name": "F", "forms": "Memo"}]})",
       "views[0].forms: expected a list of texts"},
      {R"({"title": "x", "views": [{"name": "V", "columns": -1}]})", "views[0].columns"},
      {R"({"title": "x", "documents": [{"folders": ["Nowhere"]}]})",
       "\"Nowhere\" is not a folder of this description"},
      {R"({"title": "x", "views": [{"name": "V"}], "documents": [{"folders": ["V"]}]})",
       "\"V\" is not a folder"},
      {R"({"title": "x", "documents": [{"created": "31.12.2019"}]})", "documents[0].created"},
      {R"({"title": "x", "documents": [{"created": {"hour": 1.5}}]})",
       "documents[0].created.hour: expected an integer"},
      {R"({"title": "x", "documents": [{}, {"items": {"Flag": true}}]})",
       "documents[1].items.Flag"},
      {R"({"title": "x", "documents": [{"items": {"Subject": "y"}}]})",
       "documents[0].items.Subject"},
      {R"({"title": "x", "documents": [{"bodyBytes": -1}]})", "documents[0].bodyBytes"},
      {R"({"title": "x", "documents": [{"attachments": [{"bytes": 5}]}]})",
       "documents[0].attachments[0].name"},
  };
  for (const auto& c : cases) {
    NsfDescription description;
    QString error;
    EXPECT_FALSE(ParseNsfDescription(c.json, &description, &error)) << c.json;
    EXPECT_TRUE(error.contains(QLatin1String(c.message)))
        << c.json << " gave: " << error.toStdString();
  }
}

}  // namespace
