// The checks before a split starts: each refusal with its message and
// result, in the operation page's order, and the size ranges of its units.
#include "manager/engine/file_system.h"
#include "manager/engine/split_input.h"
#include "manager/engine/split_options.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/messages.h"
#include "tests/notes/test_databases.h"
#include "tests/support/notes_fixture.h"

#include <QFile>
#include <QHash>

#include <functional>

namespace {

// Runs CheckSplitInput over a table of inputs, each made by taking one accepted input and breaking
// it in one or two places. A case's change edits the SplitInput or the ticks of the fixture's
// folder tree, which the input points to, so both are put back before each case. The message then
// serves as the key: it selects the expected refusal reason and tells whether the size limit
// should survive the check. A separate test covers the arithmetic that turns a number and a unit
// into bytes.
constexpr std::int64_t kMb = 1024 * 1024;
constexpr std::int64_t kGb = 1024 * kMb;

class SplitInputCheck : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    MakeDatabase(Session(), Path("sample.nsf"), "Sample");
    root_ = tree_.InsertItem("Mail", 0, TREEITEM_NULL, TreeInsert::Last);
    inbox_ = tree_.InsertItem("($Inbox)", 0, root_, TreeInsert::Last);
    // Only the child is ticked; the root stays clear, so a case that unticks this one folder
    // leaves nothing to split.
    tree_.SetCheck(inbox_, true);
  }

  // Everything accepted: a size split of 100 MB from a larger source.
  // The refusal of a limit at the size of an empty target (the sample's), naming the least limit.
  QString EmptyTargetRefusal() {
    // The least limit is one byte above the sample's size, because a limit equal to that size is
    // already refused.
    return QString(kMsgSizeBelowEmptyTarget)
        .replace(kMsgCountPlaceholder, QString::number(GetFileSize64(Path("sample.nsf")) + 1));
  }
  SplitInput Valid() {
    SplitInput input;
    input.targetFolder = Path("out");
    input.folderTree = &tree_;
    input.operation = SPLIT_BY_SIZE;
    input.sizeLimit = 100 * kMb;
    input.sizeUnit = SIZE_UNIT_MB;
    // Larger than 101 GB and 102401 MB, so those cases get past the comparison with the source and
    // are refused by the range check.
    input.sourceSize = 200 * kGb;
    input.samplePath = Path("sample.nsf");
    return input;
  }

  CMemoryFolderTree tree_;
  TreeItem root_ = TREEITEM_NULL;
  TreeItem inbox_ = TREEITEM_NULL;
};

TEST_F(SplitInputCheck, RefusesInThePagesOrder) {
  QFile foreign(Path("foreign.nsf"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  // The file exists but holds no database, so it passes the existence check and fails only when
  // opened.
  foreign.write("not a database");
  foreign.close();

  const struct {
    const char* name;
    std::function<void(SplitInput&)> change;
    // What PageCommitResult makes of the reason: 0 for accepted input, -1 when no folder is
    // ticked, 1 for the other refusals here.
    int result;
    QString message;
  } cases[] = {
      {"valid", [](SplitInput&) {}, 0, {}},
      // Several faults: the first in order is the one shown.
      {"no target, nothing ticked",
       [&](SplitInput& in) {
         // Blanks alone count as no folder.
         in.targetFolder = "  ";
         tree_.SetCheck(inbox_, false);
       },
       1, "Please select the folder path."},
      {"nothing ticked, no size",
       [&](SplitInput& in) {
         in.sizeLimit = 0;
         tree_.SetCheck(inbox_, false);
       },
       -1, "Please select at least one folder from folder list."},
      {"only the root ticked",
       [&](SplitInput&) {
         // A tick on the root does not count as a ticked folder.
         tree_.SetCheck(inbox_, false);
         tree_.SetCheck(root_, true);
       },
       -1, "Please select at least one folder from folder list."},
      {"no tree", [](SplitInput& in) { in.folderTree = nullptr; }, -1,
       "Please select at least one folder from folder list."},
      {"no size, no sample",
       [&](SplitInput& in) {
         in.sizeLimit = 0;
         in.samplePath = Path("none.nsf");
       },
       1, "Please enter NSF File size."},
      {"not below the source, out of range",
       [](SplitInput& in) {
         // 99 MB equals the source size and also lies under the 100 MB minimum. The comparison
         // with the source comes first, so its message is shown, and equality is enough to refuse.
         in.sizeLimit = 99 * kMb;
         in.sourceSize = 99 * kMb;
       },
       1, "Split size must be less than selected NSF size."},
      {"99 MB", [](SplitInput& in) { in.sizeLimit = 99 * kMb; }, 1,
       "NSF File's size should be between \"100 MB\" to \"102400 MB\"."},
      {"102400 MB", [](SplitInput& in) { in.sizeLimit = 102400 * kMb; }, 0, {}},
      {"102401 MB", [](SplitInput& in) { in.sizeLimit = 102401 * kMb; }, 1,
       "NSF File's size should be between \"100 MB\" to \"102400 MB\"."},
      {"1 GB",
       [](SplitInput& in) {
         // The lower bound is inclusive: exactly 1 GB is accepted.
         in.sizeLimit = kGb;
         in.sizeUnit = SIZE_UNIT_GB;
       },
       0,
       {}},
      {"101 GB",
       [](SplitInput& in) {
         in.sizeLimit = 101 * kGb;
         in.sizeUnit = SIZE_UNIT_GB;
       },
       1, "NSF File's size should be between \"1 GB\" to \"100 GB\"."},
      {"any bytes without a unit",
       [](SplitInput& in) {
         // About 11.8 MB, which the MB range would refuse; without a unit no range applies.
         in.sizeLimit = 12345679;
         in.sizeUnit = SIZE_UNIT_NONE;
       },
       0,
       {}},
      {"a limit an empty target reaches",
       [&](SplitInput& in) {
         in.sizeLimit = GetFileSize64(Path("sample.nsf"));
         in.sizeUnit = SIZE_UNIT_NONE;
       },
       1, EmptyTargetRefusal()},
      {"other operations skip the size",
       [](SplitInput& in) {
         in.sizeLimit = 0;
         in.operation = SPLIT_BY_DATE;
       },
       0,
       {}},
      {"no sample", [&](SplitInput& in) { in.samplePath = Path("none.nsf"); }, 1,
       "Sample File dosen't exist please reinstall the software."},
      {"sample does not open", [&](SplitInput& in) { in.samplePath = Path("foreign.nsf"); }, 1,
       NotesErrorText(LNERR_NOT_A_DATABASE)},
  };
  // Each refusal's reason, by its message; the page keeps the size limit by the reason.
  const QHash<QString, SplitInputRefusal> reasons{
      {QString(), INPUT_ACCEPTED},
      {"Please select the folder path.", INPUT_NO_TARGET_FOLDER},
      {"Please select at least one folder from folder list.", INPUT_NOTHING_TICKED},
      {"Please enter NSF File size.", INPUT_NO_SIZE_LIMIT},
      {"Split size must be less than selected NSF size.", INPUT_SIZE_NOT_BELOW_SOURCE},
      {"NSF File's size should be between \"100 MB\" to \"102400 MB\".", INPUT_SIZE_OUT_OF_RANGE},
      {"NSF File's size should be between \"1 GB\" to \"100 GB\".", INPUT_SIZE_OUT_OF_RANGE},
      {"Sample File dosen't exist please reinstall the software.", INPUT_SAMPLE_MISSING},
      {NotesErrorText(LNERR_NOT_A_DATABASE), INPUT_SAMPLE_UNOPENED},
      {EmptyTargetRefusal(), INPUT_SIZE_BELOW_EMPTY_TARGET},
  };
  for (const auto& c : cases) {
    // The tree is shared by the cases, so ticks left by the previous one must be undone before the
    // next change.
    tree_.SetCheck(root_, false);
    tree_.SetCheck(inbox_, true);
    SplitInput input = Valid();
    c.change(input);
    // Read after the change and before the check, since the check may reset the limit in the input
    // itself.
    const std::int64_t limitBefore = input.sizeLimit;
    QString error;
    const SplitInputRefusal reason = CheckSplitInput(input, Session(), error);
    EXPECT_EQ(PageCommitResult(reason), c.result) << c.name;
    EXPECT_EQ(reason, reasons.value(c.message, INPUT_ACCEPTED)) << c.name;
    // The lookup above falls back to INPUT_ACCEPTED for an unlisted message, so this makes a case
    // without an entry in the table fail.
    EXPECT_TRUE(reasons.contains(c.message)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
    // An out-of-range value sets the limit back to 0; any other outcome keeps it.
    const bool range = c.message.startsWith("NSF File's size");
    // For example, 99 MB against the 200 GB source ends as 0, while 99 MB against a 99 MB source
    // stays 99 MB, as that refusal is not about the range.
    EXPECT_EQ(input.sizeLimit, range ? 0 : limitBefore) << c.name;
  }
}

// 102400 MB and 100 GB are both 107374182400 bytes, exactly 25 times 2^32, so a product cut to 32
// bits would come out as 0.
TEST(SizeLimitOf, MultipliesByTheUnitIn64Bits) {
  EXPECT_EQ(SizeLimitOf(100, SIZE_UNIT_MB), 100 * kMb);
  EXPECT_EQ(SizeLimitOf(102400, SIZE_UNIT_MB), 102400 * kMb);
  EXPECT_EQ(SizeLimitOf(100, SIZE_UNIT_GB), 100 * kGb);
  EXPECT_EQ(SizeLimitOf(0, SIZE_UNIT_GB), 0);
}

}  // namespace
