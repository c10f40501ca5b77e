/*
 * Checks the HTML status report byte for byte, together with the helpers that make its title,
 * header lines and file name. The fixture joins a status grid to a writer that prints into a
 * temporary folder. A test fills the grid, sets the texts, has the report written and compares the
 * file read back with the expected page. The expected pages are written with plain line breaks and
 * pass through ReportFile, which gives them the byte order mark and the report's own line ends.
 */
#include "manager/engine/report_export.h"
#include "manager/engine/report_writer.h"
#include "manager/engine/status_grid_model.h"
#include "manager/engine/status_rows.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The file a report must be, written one element a line: the page is UTF-8
// after a byte order mark, and each line break in `lines` stands for the
// bytes 0D 0A 0D that end an element.
std::string ReportFile(std::string lines) {
  // The search resumes three bytes on, past the whole replacement. Resuming any earlier would find
  // the line feed just put in, and the loop would never end.
  for (std::size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 3))
    lines.replace(at, 1, "\r\n\r");
  return "\xEF\xBB\xBF" + lines;
}

// The grid has every status column, but the report prints three; the NSF name serves only as the
// heading of a group.
class ReportWriter : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    path_ = tmp_.path() + "/report.html";
    grid_ = std::make_unique<CStatusGridModel>(StatusColumnTitles());
    writer_.SetFilePath(path_);
    writer_.SetGrid(grid_.get());
    for (const int c : {STATUS_COL_FOLDER_NAME, STATUS_COL_ITEM_COUNT, STATUS_COL_STATUS}) writer_.AddColumn(c);
    writer_.SetGroupHeadingColumn(STATUS_COL_NSF_NAME);
  }

  // The count is stored as an int on purpose: CellAndHeadingTexts shows that a 64-bit value prints
  // as a blank cell.
  void AddRow(const QString& nsf, const QString& folder, int count, const QString& status) {
    const StatusRow row = grid_->CreateRow(STATUS_COLUMN_COUNT);
    grid_->SetCellValue(row, STATUS_COL_NSF_NAME, nsf);
    grid_->SetCellValue(row, STATUS_COL_FOLDER_NAME, folder);
    grid_->SetCellValue(row, STATUS_COL_ITEM_COUNT, count);
    grid_->SetCellValue(row, STATUS_COL_STATUS, status);
    grid_->AppendRow(row);
  }

  // The text for a file that cannot be opened matches no expected page, since each of those starts
  // with the byte order mark.
  std::string Written() const {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
  }

  // Members are destroyed in reverse order, so the writer goes before the grid it points to, and
  // the folder is removed last.
  QTemporaryDir tmp_;
  QString path_;
  std::unique_ptr<CStatusGridModel> grid_;
  CReportWriter writer_;
};

// Columns alone make no table: without rows even the heading row is left out. Double quotes in the
// texts stay as they are.
TEST_F(ReportWriter, EmptyGridHasNoTable) {
  writer_.SetTitle("Split NSF File on \"x\"");
  writer_.AddHeaderLine("Source NSF File: \"/a/mail.nsf\"");
  writer_.AddHeaderLine("Split NSF By Size");
  ASSERT_TRUE(writer_.WriteReportFile());
  EXPECT_EQ(Written(), ReportFile(R"(<HTML>
<body>
<h2 align="center">Split NSF File on "x"</h2>
<h3>Source NSF File: "/a/mail.nsf"</h3>
<h3>Split NSF By Size</h3>
</body>)"));
}

// The heading column is set, but the grid is not grouped, so no h4 appears. A count of 0 prints as
// 0, not as a blank.
TEST_F(ReportWriter, WithoutGroupsOneTable) {
  AddRow("/o/mail.nsf", "Inbox", 3, "Completed");
  AddRow("/o/mail.nsf", "Sent", 0, "Running");
  ASSERT_TRUE(writer_.WriteReportFile());  // no title, no header lines
  EXPECT_EQ(Written(), ReportFile(R"(<HTML>
<body>
<table border=1>
<tr>
<th><strong>Folder Name</strong></th>
<th><strong>Item Count</strong></th>
<th><strong>Status</strong></th>
</tr>
<tr>
<td style = "padding-left:10px">Inbox</td>
<td align="center">3</td>
<td align="center">Completed</td>
</tr>
<tr>
<td style = "padding-left:10px">Sent</td>
<td align="center">0</td>
<td align="center">Running</td>
</tr>
</table>
</body>)"));
}

// The first and third rows share an NSF name and must meet in one table although another file's
// row lies between them. Markup characters are escaped in the title, header lines, group headings
// and cells alike.
TEST_F(ReportWriter, TwoGroupsTwoHeadedTables) {
  grid_->SetGroupColumn(STATUS_COL_NSF_NAME);
  AddRow("/o/a&b.nsf", "R&D <new>", 1, "Completed");
  AddRow("/o/mail1.nsf", "Sent", 2, "Completed");
  AddRow("/o/a&b.nsf", "Folders\\x", 4, "Process stoped by user.");
  writer_.SetTitle("<T>");
  writer_.AddHeaderLine("Source NSF File: \"/R&D <x>/mail.nsf\"");
  ASSERT_TRUE(writer_.WriteReportFile());
  const std::string twoTables = R"(<HTML>
<body>
<h2 align="center">&lt;T&gt;</h2>
<h3>Source NSF File: "/R&amp;D &lt;x&gt;/mail.nsf"</h3>
<h4>/o/a&amp;b.nsf</h4><table border=1>
<tr>
<th><strong>Folder Name</strong></th>
<th><strong>Item Count</strong></th>
<th><strong>Status</strong></th>
</tr>
<tr>
<td style = "padding-left:10px">R&amp;D &lt;new&gt;</td>
<td align="center">1</td>
<td align="center">Completed</td>
</tr>
<tr>
<td style = "padding-left:10px">Folders\x</td>
<td align="center">4</td>
<td align="center">Process stoped by user.</td>
</tr>
</table>
<h4>/o/mail1.nsf</h4><table border=1>
<tr>
<th><strong>Folder Name</strong></th>
<th><strong>Item Count</strong></th>
<th><strong>Status</strong></th>
</tr>
<tr>
<td style = "padding-left:10px">Sent</td>
<td align="center">2</td>
<td align="center">Completed</td>
</tr>
</table>
</body>)";
  EXPECT_EQ(Written(), ReportFile(twoTables));

  // Groups still separate, each headed by a line break; the file is
  // rewritten, not appended to.
  writer_.SetGroupHeadingColumn(-1);
  ASSERT_TRUE(writer_.WriteReportFile());
  std::string unheaded = twoTables;
  // GCC 12 at -O3 reports an overlap in libstdc++'s string replace below that cannot
  // happen (a known false -Wrestrict of GCC 12): exempted for this statement only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  // The names are sought in their escaped form, as the page holds them. The line break put in
  // their place becomes 0D 0A 0D in ReportFile.
  for (const std::string_view heading : {"/o/a&amp;b.nsf", "/o/mail1.nsf"})
    unheaded.replace(unheaded.find(heading), heading.size(), "\n");
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  EXPECT_EQ(Written(), ReportFile(unheaded));
}

// An empty column title, a null string and a 64-bit number each come out as a non-breaking space,
// while a negative int prints as it is.
TEST_F(ReportWriter, CellAndHeadingTexts) {
  CStatusGridModel grid({"", "B", "C"});
  const StatusRow row = grid.CreateRow(3);
  grid.SetCellValue(row, 0, QString());
  grid.SetCellValue(row, 1, QVariant(qint64(5)));  // not a 32-bit integer
  grid.SetCellValue(row, 2, -7);
  grid.AppendRow(row);
  CReportWriter writer;
  writer.SetFilePath(path_);
  writer.SetGrid(&grid);
  // Columns print in the order they were added, not in grid order: 9 is skipped, then 0, 2 and 1
  // give the headings blank, C and B.
  for (const int c : {9, 0, 2, 1}) writer.AddColumn(c);  // 9 is beyond the grid
  ASSERT_TRUE(writer.WriteReportFile());
  EXPECT_EQ(Written(), ReportFile(R"(<HTML>
<body>
<table border=1>
<tr>
<th><strong>&nbsp;</strong></th>
<th><strong>C</strong></th>
<th><strong>B</strong></th>
</tr>
<tr>
<td align="center">&nbsp;</td>
<td align="center">-7</td>
<td align="center">&nbsp;</td>
</tr>
</table>
</body>)"));
}

// A missing parent folder is not created on the way; the write just returns false.
TEST_F(ReportWriter, FileThatCannotBeCreated) {
  writer_.SetFilePath(tmp_.path() + "/missing/report.html");
  EXPECT_FALSE(writer_.WriteReportFile());
  EXPECT_FALSE(QFile::exists(tmp_.path() + "/missing"));
  writer_.SetFilePath(tmp_.path());  // a directory
  EXPECT_FALSE(writer_.WriteReportFile());
}

// Months count from 0 in std::tm, so 2 is March. The hour turns to the 12-hour clock: 13 gives 01
// PM and 0 gives 12 AM, not 00.
TEST(ReportExport, Title) {
  std::tm t{};
  t.tm_year = 2020 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 1;
  t.tm_wday = 0;
  t.tm_hour = 13;
  t.tm_min = 5;
  EXPECT_EQ(MakeReportTitle(t), "Split NSF File on \"Sun 03/01/2020 01:05 PM\"");
  t.tm_hour = 0;
  EXPECT_EQ(MakeReportTitle(t), "Split NSF File on \"Sun 03/01/2020 12:05 AM\"");
  // Without an argument the rest of the title is not fixed, so only its start is compared.
  EXPECT_TRUE(MakeReportTitle().startsWith("Split NSF File on \""));
}

// An empty value drops its whole line, label included, and the others keep their order.
TEST(ReportExport, HeaderLinesLeaveOutEmptyValues) {
  EXPECT_EQ(MakeReportHeaderLines("/a/mail.nsf", "/out", "Split NSF By Year"),
            QStringList({"Source NSF File: \"/a/mail.nsf\"", "Target Folder: \"/out\"", "Split NSF By Year"}));
  EXPECT_EQ(MakeReportHeaderLines("/a/mail.nsf", "", "Split NSF By Year"),
            QStringList({"Source NSF File: \"/a/mail.nsf\"", "Split NSF By Year"}));
  EXPECT_EQ(MakeReportHeaderLines("", "/out", ""), QStringList({"Target Folder: \"/out\""}));
}

// An ending of .html in either case is kept as typed. A name that is nothing but .html still gets
// the extension, with or without a folder before it, and a dot in a folder name does not count as
// one.
TEST(ReportExport, HtmlExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"report", "report.html"},      {"report.htm", "report.htm.html"}, {"report.HTML", "report.HTML"},
      {"report.html", "report.html"}, {".html", ".html.html"},           {"/d.x/report", "/d.x/report.html"},
      {"/d/.html", "/d/.html.html"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(AddHtmlExtension(in), out) << in;
}

}  // namespace
