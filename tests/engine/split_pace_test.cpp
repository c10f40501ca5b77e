// The pace line of a run: elapsed time, then time left and documents per
// second once a second has passed and a filing is written. The speed counts
// documents stored, not folder entries; paused time counts for nothing.
#include "manager/engine/split_pace.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(SplitPace, TextOnceASecondAndADocumentHavePassed) {
  const SplitPace::Clock::time_point start{};
  const struct {
    std::int64_t total, done, documents;
    milliseconds after;
    const char* text;
    int percent;
  } cases[] = {
      {1000, 0, 0, milliseconds(5000), "0:05 elapsed", 0},
      {1000, 10, 10, milliseconds(500), "0:00 elapsed", 1},
      {1000, 250, 250, milliseconds(10000), "0:10 elapsed, 0:30 left, 25 documents per second", 25},
      {1000, 1000, 1000, milliseconds(20000), "0:20 elapsed, 0:00 left, 50 documents per second",
       100},
      {90000, 1, 1, milliseconds(1000), "0:01 elapsed, 24:59:59 left, 1 documents per second", 0},
      {0, 0, 0, milliseconds(0), "0:00 elapsed", 0},
      // Four filings per document: the time left follows the filings, the speed the documents.
      {16000, 4000, 1000, milliseconds(10000), "0:10 elapsed, 0:30 left, 100 documents per second",
       25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SplitPace pace;
    pace.Start(c.total, start);
    pace.Count(c.done);
    pace.CountDocuments(c.documents);
    EXPECT_EQ(pace.Text(start + c.after).toStdString(), c.text);
    EXPECT_EQ(pace.Percent(), c.percent);
  }
}

// A question box open for five seconds: "0:10 left" stays "0:10 left", not "0:15".
TEST(SplitPace, PausedTimeCountsForNothing) {
  const SplitPace::Clock::time_point start{};
  SplitPace pace;
  pace.Start(200, start);
  pace.Count(100);
  pace.CountDocuments(100);
  EXPECT_EQ(pace.Text(start + milliseconds(10000)).toStdString(),
            "0:10 elapsed, 0:10 left, 10 documents per second");
  pace.Pause(start + milliseconds(10000));
  pace.Pause(start + milliseconds(12000));  // already paused: the first counts
  EXPECT_EQ(pace.Text(start + milliseconds(14000)).toStdString(),
            "0:10 elapsed, 0:10 left, 10 documents per second");
  pace.Resume(start + milliseconds(15000));
  pace.Resume(start + milliseconds(16000));  // not paused: nothing changes
  EXPECT_EQ(pace.Text(start + milliseconds(15000)).toStdString(),
            "0:10 elapsed, 0:10 left, 10 documents per second");
  EXPECT_EQ(pace.Text(start + milliseconds(25000)).toStdString(),
            "0:20 elapsed, 0:20 left, 5 documents per second");
}

TEST(SplitPace, DueAtMostOncePerInterval) {
  const SplitPace::Clock::time_point start{};
  SplitPace pace;
  pace.Start(10, start);
  EXPECT_FALSE(pace.Due(start + milliseconds(100)));
  EXPECT_TRUE(pace.Due(start + milliseconds(500)));
  // Only 400 ms after the last true answer. This refusal must not restart the interval, or the
  // call at 1000 ms would be refused too.
  EXPECT_FALSE(pace.Due(start + milliseconds(900)));
  EXPECT_TRUE(pace.Due(start + milliseconds(1000)));
}

}  // namespace
