#include "ReviewTestSupport.h"

#include "review/UReviewCommands.h"
#include "review/UReviewExport.h"

#include <string>

namespace {

// 'а' three times, 'б' once, 'в' twice; the word list sorted by Instances, most first.
class Export : public ReviewFixture {
protected:
  void SetUp() override {
    AddSegment(u"а б а");
    AddSegment(u"в а в");
    Unknown({u"а", u"б", u"в"});
    Assign(Core, wmDiscard);
    Core.RunCheck(false);
  }
  TReviewCore Core;
};

TEST_F(Export, EachListInItsOwnOrderWithCrLfAfterEveryLine) {
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etClipboard), u"а\r\nв\r\nб\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etWord), u"а\r\nв\r\nб\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etExcel), u"а\t3\r\nв\t2\r\nб\t1\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::ExcludedList, etClipboard), u"");

  // The excluded list keeps its own order (by text), whatever the word list's sort.
  TReviewCommands(Core).DiscardAll();
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etExcel), u"");
  EXPECT_EQ(ExportText(Core, TExportList::ExcludedList, etClipboard), u"а\r\nб\r\nв\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::ExcludedList, etExcel), u"а\t3\r\nб\t1\r\nв\t2\r\n");
}

} // namespace
