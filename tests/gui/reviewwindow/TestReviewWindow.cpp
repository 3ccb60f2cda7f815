// The review window shows what the review logic says and forwards the user's keys, clicks,
// double clicks and menu entries to it.
#include "ReviewTestSupport.h"

#include "review/UReviewCore.h"
#include "review/USpellerConfirmDialog.h"
#include "ui/UExcludedListModel.h"
#include "ui/UReviewViewRelay.h"
#include "ui/UReviewWindow.h"
#include "ui/UReviewWindowFrontEnd.h"
#include "ui/USpellerConfirmOptionsFrame.h"
#include "ui/UWordListDelegate.h"
#include "ui/UWordListModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

using Ryvel::Ui::ReviewWindowSize;
using Ryvel::Ui::TReviewViewRelay;
using Ryvel::Ui::TReviewWindow;

namespace {

// Passes the length explicitly, so the QString holds exactly the characters of aText, including
// any embedded null.
QString Q(const std::u16string& aText) {
  return QString::fromUtf16(aText.data(), static_cast<qsizetype>(aText.size()));
}

// Segments, the session's lists and a fake speller, and a core that reports to a window once
// one is attached, as the window front end sets it up.
struct TReview {
  // Owned by the review; the core refers to them from Assign on, so they must stay alive as long
  // as the core does.
  TSegmentList Segments;
  TUnknownWordList Confirmed;
  TUnknownWordList Discarded;
  // Shared with the core through Assign; tests change Unknown and OnCheck on it afterwards and
  // read CheckCount to count the runs.
  std::shared_ptr<TFakeSpeller> Speller = std::make_shared<TFakeSpeller>();
  TSpellerConfirmOptions Options;
  TReviewViewRelay Relay;
  // Declared after Relay on purpose: members are built in declaration order, so the relay exists
  // before the core receives its address.
  TReviewCore Core{&Relay};

  void AddSegment(const std::u16string& aTarget, const std::u16string& aSource = u"") {
    // Ids are the 1-based position cast to a pointer, so every segment gets a distinct non-null
    // id; the first one added gets 1, the third 3.
    auto* id = reinterpret_cast<void*>(static_cast<uintptr_t>(Segments.size() + 1));
    Segments.push_back(std::make_unique<TSegmentData>(id, aSource, aTarget));
  }
  // Words a..: every listed word unknown; the segments as given.
  void Run(std::initializer_list<std::u16string> aTargets,
           std::initializer_list<std::u16string> aUnknown, TWorkingMode aMode = wmDiscard) {
    // Run appends, so segments and unknown words accumulate if it is called more than once on the
    // same review.
    for (const auto& t : aTargets)
      AddSegment(t);
    for (const auto& w : aUnknown)
      Speller->Unknown.insert(w);
    Options.WorkingMode = aMode;
    // Assign must come before RunCheck; options are read here, so WorkingMode has to be set first.
    Core.Assign(Options, Segments, Confirmed, Discarded, Speller);
    Core.RunCheck(false);
  }
  QStringList WordTexts() const {
    QStringList v;
    // Reads the core's list, not the window's model, so comparisons see the core's own order after
    // a sort or a move.
    for (int i = 0; i < Core.UnknownWords().Count(); ++i)
      v << Q(Core.UnknownWords()[i]->Text());
    return v;
  }
};

// A window over aReview, shown and active with the word list focused.
struct TShownWindow {
  // Built from the review's core in the initializer; the review must outlive this object because
  // Review is only a reference.
  TReviewWindow Window;
  TReview& Review;
  explicit TShownWindow(TReview& aReview) : Window(aReview.Core), Review(aReview) {
    // Attached before show, so whatever the core reports from then on reaches this window.
    Review.Relay.SetTarget(&Window);
    Window.show();
    QApplication::setActiveWindow(&Window);
    // A failure only warns; the test goes on, and its focus checks are what will fail.
    if (!QTest::qWaitForWindowActive(&Window))
      qWarning("the review window did not become active");
    // Delivers the pending activation and focus events before the test starts asserting.
    QCoreApplication::processEvents();
  }
  // Runs before the window member is destroyed, so the core stops reporting to the window while it
  // still exists.
  ~TShownWindow() { Review.Relay.SetTarget(nullptr); }
};

// The entries a list view shows.
int Count(const QAbstractItemView* aView) { return aView->model()->rowCount(); }
// Column 0's display text; for a list view that is the entry itself.
QString Text(const QAbstractItemView* aView, int aRow) {
  return aView->model()->index(aRow, 0).data().toString();
}

// Closes the modal window that opens next by sending it aKey.
void SendKeyToNextModal(Qt::Key aKey) {
  // Deferred with a zero timer because the caller then blocks in a modal exec; the lambda runs
  // inside that modal loop. If no modal widget is up at that moment, the key is dropped.
  QTimer::singleShot(0, [aKey] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
      return;
    // The key goes to the widget holding the focus inside the modal window, or to the window
    // itself when nothing there has the focus.
    QWidget* target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    QTest::keyClick(target, aKey);
  });
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestReviewWindow : public QObject {
  Q_OBJECT

private slots:
  void WindowSizeIsFourFifthsOfTheDesktop_data();
  void WindowSizeIsFourFifthsOfTheDesktop();
  void WordListModelPassesTheModelTester();
  void WindowShowsTheCoreState();
  void FocusedRowShowsTheInstanceOfItsCount();
  void CtrlShiftRightMovesEveryWord();
  void ListShortcutsExistOnlyWhileAListHasTheFocus();
  void ButtonsDoubleClicksAndMenuEntriesReachTheCore();
  void SpinShowsTheInstanceHighlighted();
  void TypeAheadFocusesTheRowTheCoreFinds();
  void EnlargeFontStopsAt14AndActivationRestores10();
  void OptionsFrameAppliesAndCollapsesWhenTheFocusLeaves();
  void ProgressBarLiesOverTheStatusBar();
  void TooltipOverTheMatchOffersSuggestions();
  void ExcludedEntryClickedIsTheCurrentWord();
  void ErrorInACommandShowsAMessageBox();
  void ReturnIsOkAndEscapeIsCancel_data();
  void ReturnIsOkAndEscapeIsCancel();
};

// Expected sizes are four fifths of each side, truncated: 1920×1080 gives 1536×864, 1366×768 gives
// 1092.8×614.4, cut to 1092×614.
void TestReviewWindow::WindowSizeIsFourFifthsOfTheDesktop_data() {
  QTest::addColumn<QRect>("desktop");
  QTest::addColumn<QSize>("size");
  QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QSize(1536, 864);
  QTest::newRow("truncated") << QRect(0, 0, 1366, 768) << QSize(1092, 614);
  // The negative left edge does not change the size: 3840×1200 gives 3072×960.
  QTest::newRow("two monitors left of the primary")
      << QRect(-1920, 0, 3840, 1200) << QSize(3072, 960);
}

void TestReviewWindow::WindowSizeIsFourFifthsOfTheDesktop() {
  QFETCH(QRect, desktop);
  QFETCH(QSize, size);
  QCOMPARE(ReviewWindowSize(desktop), size);
}

void TestReviewWindow::WordListModelPassesTheModelTester() {
  TReview review;
  review.Run({u"альфа бета гамма", u"бета", u"дельта бета"},
             {u"альфа", u"бета", u"гамма", u"дельта"});
  TReviewWindow window(review.Core);
  review.Relay.SetTarget(&window);
  Ryvel::Ui::TWordListModel* model = window.WordListModel();
  // The testers watch every later change of the two models and fail the test through Qt Test when
  // a signal or an index breaks the model rules.
  QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  QAbstractItemModelTester excludedTester(window.ExcludedListModel(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
  // Four distinct unknown words, one row each.
  QCOMPARE(model->rowCount(), 4);
  QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Word"));
  QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Instances"));
  QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Sample"));
  // Most frequent first in mode wmDiscard.
  QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("бета"));
  // "бета" occurs once in each of the three segments, hence 3 instances and the first row.
  QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("3"));

  // Commands and runs reset the model; the tester checks every reset.
  int resets = 0;
  // Connected only now, so the resets counted are those of the commands below, not of the setup.
  connect(model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
  review.Core.WordRows().ClearSelection();
  window.Dialog().Execute(TActionId::DiscardAll);
  QCOMPARE(model->rowCount(), 0);
  // One reset for the whole command, however many rows it moves.
  QCOMPARE(resets, 1); // once for the whole command
  // All four words went over to the excluded list.
  QCOMPARE(window.ExcludedListModel()->rowCount(), 4);
  window.Dialog().Execute(TActionId::AcceptAll);
  QCOMPARE(model->rowCount(), 4);
  window.Dialog().Execute(TActionId::SpellerCheck);
  QCOMPARE(model->rowCount(), 4);
  // Sorting by the word column puts "альфа" first.
  window.Presenter().ColumnClick(ColWord);
  QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("альфа"));
  // Detached before the local window is destroyed at the end of the scope.
  review.Relay.SetTarget(nullptr);
}

void TestReviewWindow::WindowShowsTheCoreState() {
  TReview review;
  review.Run({u"альфа бета", u"бета"}, {u"альфа", u"бета"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // The title names the language of the speller in brackets.
  QCOMPARE(w.windowTitle(), QStringLiteral("Veskora Ryvel Spell Checker (Russian)"));
  QVERIFY(w.minimumSize() == QSize(540, 360));
  QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(w.StatusLabel()->text().startsWith(QStringLiteral("Elapsed Time")));
  // Counts occurrences, not distinct words: "альфа", "бета" and "бета" make 3.
  QVERIFY(w.StatusLabel()->text().contains(QStringLiteral("Total Words: 3")));
  QCOMPARE(w.ExcludedLabel()->text(), QStringLiteral("&False Alarms"));
  // Activation: the first row focused and selected, the word list has the focus.
  QCOMPARE(w.WordList()->currentIndex().row(), 0);
  QCOMPARE(w.WordList()->selectionModel()->selectedRows().size(), 1);
  QVERIFY(w.WordList()->hasFocus());
  // Most frequent first, so row 0 is "бета", which has two instances; the target shows the first
  // segment holding it.
  QCOMPARE(w.SegmentCountLabel()->text(), QStringLiteral("of 2"));
  QCOMPARE(w.TargetView()->toPlainText(), QStringLiteral("альфа бета"));
  QCOMPARE(w.OkButton()->isDefault(), true);
  // The whole window paints.
  QVERIFY(!w.grab().isNull());
}

void TestReviewWindow::FocusedRowShowsTheInstanceOfItsCount() {
  TReview review;
  // Twelve identical segments plus one with "пёс", so row 0 is "кот" with 12 instances and row 1
  // is "пёс" with one.
  std::vector<std::u16string> targets(12, u"кот");
  for (const auto& t : targets)
    review.AddSegment(t);
  review.AddSegment(u"пёс");
  review.Speller->Unknown = {u"кот", u"пёс"};
  review.Options.WorkingMode = wmDiscard;
  review.Core.Assign(review.Options, review.Segments, review.Confirmed, review.Discarded,
                     review.Speller);
  review.Core.RunCheck(false);
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // Changing the spin box is passed straight to the dialog's spin position.
  w.InstanceSpin()->setValue(3);
  QCOMPARE(w.Dialog().Spin().Position, 3);
  Ryvel::Ui::TWordListDelegate* delegate = w.WordListDelegate();
  QCOMPARE(delegate->InstanceText(0), QStringLiteral("3 of 12"));
  // A word with a single instance shows only the number, without "of".
  QCOMPARE(delegate->InstanceText(1), QStringLiteral("1"));
  // Next Instance (Ctrl+Up) goes on to 4, also on the drawn counter; Ctrl+Down goes back.
  QVERIFY(w.WordList()->hasFocus());
  QTest::keyClick(w.WordList(), Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(w.InstanceSpin()->value(), 4);
  QCOMPARE(delegate->InstanceText(0), QStringLiteral("4 of 12"));
  QCOMPARE(review.Core.WordRows().Focused(), 0);
  // Two steps back, 4 to 3 to 2.
  QTest::keyClick(w.WordList(), Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(w.WordList(), Qt::Key_Down, Qt::ControlModifier);
  QCOMPARE(delegate->InstanceText(0), QStringLiteral("2 of 12"));
  // Triggering the action directly does the same as the key: 2 to 3.
  w.Action(TActionId::InstanceNext)->trigger();
  QCOMPARE(delegate->InstanceText(0), QStringLiteral("3 of 12"));
  // Painting the viewport runs the delegate for every visible row.
  QVERIFY(!w.WordList()->viewport()->grab().isNull());
}

void TestReviewWindow::CtrlShiftRightMovesEveryWord() {
  TReview review;
  // One segment with three one-letter words, one instance each.
  review.Run({u"а б в"}, {u"а", u"б", u"в"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  QVERIFY(w.WordList()->hasFocus());
  // Ctrl+Right moves the focused row only.
  QTest::keyClick(w.WordList(), Qt::Key_Right, Qt::ControlModifier);
  // Only the focused row moved, leaving two.
  QCOMPARE(review.Core.UnknownWords().Count(), 2);
  QCOMPARE(Count(w.ExcludedList()), 1);
  // Ctrl+Shift+Right takes the two left and the one already moved stays, so the excluded list
  // holds three.
  QTest::keyClick(w.WordList(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(review.Core.UnknownWords().Count(), 0);
  QCOMPARE(review.Core.Excluded().Count(), 3);
  QCOMPARE(w.WordListModel()->rowCount(), 0);
  QCOMPARE(Count(w.ExcludedList()), 3);
  // And back with Ctrl+Shift+Left from the excluded list.
  w.ExcludedList()->setFocus(Qt::TabFocusReason);
  // From the excluded list the same chord sends every entry back.
  QTest::keyClick(w.ExcludedList(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(review.Core.UnknownWords().Count(), 3);
  QCOMPARE(Count(w.ExcludedList()), 0);
}

void TestReviewWindow::ListShortcutsExistOnlyWhileAListHasTheFocus() {
  TReview review;
  review.Run({u"а б в"}, {u"а", u"б", u"в"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // Returns an empty string when the action has no shortcut at the moment.
  const auto keys = [&w](TActionId aId) { return w.Action(aId)->shortcut().toString(); };

  struct TCase {
    const char* Name;
    QWidget* Focus;
    QString DiscardSelection, DiscardAll, AcceptAll, DiscardCopy, AcceptCopy, AcceptExcel;
  };
  // The copy chord moves between the discard and the accept action with the list in focus; the
  // instance spin box gets none of the list shortcuts; the last row checks they come back after
  // the focus returns.
  const TCase cases[] = {
      {"word list", w.WordList(), "Ctrl+Right", "Ctrl+Shift+Right", "Ctrl+Shift+Left", "Ctrl+C", "",
       ""},
      {"excluded list", w.ExcludedList(), "Ctrl+Right", "Ctrl+Shift+Right", "Ctrl+Shift+Left", "",
       "Ctrl+C", "Ctrl+E"},
      {"instance number", w.InstanceSpin(), "", "", "", "", "", ""},
      {"word list again", w.WordList(), "Ctrl+Right", "Ctrl+Shift+Right", "Ctrl+Shift+Left",
       "Ctrl+C", "", ""},
  };
  for (const TCase& c : cases) {
    // A tab reason stands for the user tabbing; processEvents then delivers the focus events that
    // swap the shortcuts.
    c.Focus->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The case name is printed if the focus did not arrive.
    QVERIFY2(c.Focus->hasFocus(), c.Name);
    QCOMPARE(keys(TActionId::DiscardSelection), c.DiscardSelection);
    QCOMPARE(keys(TActionId::DiscardAll), c.DiscardAll);
    QCOMPARE(keys(TActionId::AcceptAll), c.AcceptAll);
    QCOMPARE(keys(TActionId::DiscardCopy), c.DiscardCopy);
    QCOMPARE(keys(TActionId::AcceptCopy), c.AcceptCopy);
    QCOMPARE(keys(TActionId::AcceptOpenMSExcel), c.AcceptExcel);
    // The fixed shortcuts stay whatever has the focus.
    QCOMPARE(keys(TActionId::SpellerCheck), QStringLiteral("F5"));
  }
  // Outside the lists Ctrl+Shift+Right moves nothing.
  w.InstanceSpin()->setFocus(Qt::TabFocusReason);
  // With the spin box focused no action owns this chord, so all three words stay.
  QTest::keyClick(w.InstanceSpin(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(review.Core.UnknownWords().Count(), 3);

  // The focus a list gets when its window becomes active enters it; the window losing the
  // keyboard to another one for a while does not leave it.
  QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  // The spin box has the focus here, so only this synthetic event can put the word list's
  // shortcuts back.
  QCoreApplication::sendEvent(w.WordList(), &in);
  QCOMPARE(keys(TActionId::DiscardSelection), QStringLiteral("Ctrl+Right"));
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  // A focus-out caused by another window taking the keyboard leaves the shortcuts in place.
  QCoreApplication::sendEvent(w.WordList(), &out);
  QCOMPARE(keys(TActionId::DiscardSelection), QStringLiteral("Ctrl+Right"));
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  // The same holds for a popup such as a context menu.
  QCoreApplication::sendEvent(w.WordList(), &popup);
  QCOMPARE(keys(TActionId::DiscardSelection), QStringLiteral("Ctrl+Right"));
}

void TestReviewWindow::ButtonsDoubleClicksAndMenuEntriesReachTheCore() {
  TReview review;
  review.Run({u"альфа бета гамма", u"бета гамма", u"гамма"}, {u"альфа", u"бета", u"гамма"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // Ordered by instance count: "гамма" 3, "бета" 2, "альфа" 1.
  QCOMPARE(review.WordTexts(), (QStringList{"гамма", "бета", "альфа"}));

  // A click on row 1 selects it in the core; ► moves it.
  QTableView* list = w.WordList();
  // Row 1 is "бета".
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(w.WordListModel()->index(1, 0)).center());
  QCOMPARE(review.Core.WordRows().Focused(), 1);
  QVERIFY(review.Core.WordRows().Selected(1));
  // Refreshes the enabled state of the actions from the core.
  w.UpdateCommands();
  QVERIFY(w.Action(TActionId::DiscardSelection)->isEnabled());
  const auto* discard = w.findChildren<QPushButton*>().at(0);
  Q_UNUSED(discard);
  QPushButton* right = nullptr;
  // Finds the arrow button by its text; the last match wins.
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("\u25BA"))
      right = b;
  QVERIFY(right != nullptr);
  // With no focus policy, clicking it leaves the keyboard focus and its shortcuts on the list.
  QCOMPARE(right->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(right, Qt::LeftButton);
  // "бета" left the word list and became the only excluded entry.
  QCOMPARE(review.WordTexts(), (QStringList{"гамма", "альфа"}));
  QCOMPARE(Count(w.ExcludedList()), 1);
  QCOMPARE(Text(w.ExcludedList(), 0), QStringLiteral("бета"));

  // A double click on a row moves it as well (its first click selects it).
  const QPoint row1 = list->visualRect(w.WordListModel()->index(1, 0)).center();
  // Row 1 is now "альфа"; the single click selects it and the double click moves it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row1);
  QCOMPARE(review.WordTexts(), (QStringList{"гамма"}));
  QCOMPARE(Count(w.ExcludedList()), 2);

  // A double click on an excluded entry brings it back.
  QListView* excluded = w.ExcludedList();
  const QPoint entry0 = excluded->visualRect(excluded->model()->index(0, 0)).center();
  // Entry 0 is selected by the first click and returned by the double click: excluded goes from 2
  // to 1, unknown from 1 to 2.
  QTest::mouseClick(excluded->viewport(), Qt::LeftButton, {}, entry0);
  QTest::mouseDClick(excluded->viewport(), Qt::LeftButton, {}, entry0);
  QCOMPARE(review.Core.Excluded().Count(), 1);
  QCOMPARE(review.Core.UnknownWords().Count(), 2);

  // The word list's context menu, as built when it opens: "All Words" moves every row.
  std::unique_ptr<QMenu> menu = w.BuildMenu(TMenuId::WordListPopup);
  QAction* all = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QStringLiteral("All Words")))
      all = a;
  QVERIFY(all != nullptr);
  // Both remaining words move, so excluded holds all three again.
  all->trigger();
  QCOMPARE(review.Core.UnknownWords().Count(), 0);
  QCOMPARE(Count(excluded), 3);

  // After a mode switch the same entries read with the mode's verbs.
  w.Dialog().SetWorkingMode(wmAccept);
  // The label changes with the mode, keeping its mnemonic.
  QCOMPARE(w.ExcludedLabel()->text(), QStringLiteral("Real &Misspellings"));
  // Reassigning destroys the previous menu.
  menu = w.BuildMenu(TMenuId::ExcludedPopup);
  QStringList texts;
  for (QAction* a : menu->actions())
    texts << a->text().section(QLatin1Char('\t'), 0, 0);
  QVERIFY2(texts.contains(QStringLiteral("Unconfirm Selected Words")),
           qPrintable(texts.join(QLatin1Char('|'))));
  QVERIFY(texts.contains(QStringLiteral("Unconfirm All Words")));
}

void TestReviewWindow::SpinShowsTheInstanceHighlighted() {
  TReview review;
  // 'кот' and 'Кот' are one word with three instances.
  review.Run({u"кот котик Кот", u"кот"}, {u"Кот", u"кот"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  review.Core.WordRows().ClearSelection();
  // Selects the word through the core; UpdateCommands then brings the window in line.
  TReviewCommands(review.Core).SelectWord(u"кот");
  w.UpdateCommands();
  QCOMPARE(w.SegmentCountLabel()->text(), QStringLiteral("of 3"));
  QCOMPARE(w.TargetView()->toPlainText(), QStringLiteral("кот котик Кот"));
  // Both spellings are bold and red, 'котик' is not.
  const auto boldAt = [&w](int aPosition) {
    QTextCursor c(w.TargetView()->document());
    // A cursor's format is the one of the character before its position, so aPosition + 1 reads
    // the character at aPosition.
    c.setPosition(aPosition + 1);
    return c.charFormat().fontWeight() == QFont::Bold &&
           c.charFormat().foreground().color() == QColor(Qt::red);
  };
  // Offsets in "кот котик Кот": 0 starts "кот", 4 and 6 lie inside "котик", 10 starts "Кот".
  QVERIFY(boldAt(0));
  QVERIFY(!boldAt(4));
  QVERIFY(!boldAt(6));
  QVERIFY(boldAt(10));
  // The segments were added with an empty source.
  QCOMPARE(w.SourceView()->toPlainText(), QString());
  w.InstanceSpin()->setValue(3);
  // Instance 3 is the only one in the second segment.
  QCOMPARE(w.TargetView()->toPlainText(), QStringLiteral("кот"));
}

void TestReviewWindow::TypeAheadFocusesTheRowTheCoreFinds() {
  TReview review;
  review.Run({u"мама мама папа Мак"}, {u"мама", u"папа", u"Мак"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // Sorted by word, so the row found by typing depends on this order.
  w.Presenter().ColumnClick(ColWord);
  w.UpdateCommands();
  const QStringList words = review.WordTexts();
  // Types "п"; the expected row is read from the core's own order rather than fixed.
  w.WordList()->keyboardSearch(QStringLiteral("п"));
  QCOMPARE(review.Core.WordRows().Focused(), static_cast<int>(words.indexOf("папа")));
  QCOMPARE(w.WordList()->currentIndex().row(), static_cast<int>(words.indexOf("папа")));
  // Type-ahead leaves exactly one row selected.
  QCOMPARE(review.Core.WordRows().SelectedCount(), 1);
}

void TestReviewWindow::EnlargeFontStopsAt14AndActivationRestores10() {
  TReview review;
  review.Run({u"а б"}, {u"а", u"б"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // Ten is the size set when the window is activated after its first show.
  QCOMPARE(w.Dialog().FontSize(), 10); // activation after the first show
  QCOMPARE(w.font().pointSize(), 10);
  // Six steps, but the size stops at 14.
  for (int i = 0; i < 6; ++i)
    w.Action(TActionId::LayoutIncFontSize)->trigger();
  QCOMPARE(w.Dialog().FontSize(), 14);
  QCOMPARE(w.font().pointSize(), 14);
  QVERIFY(!w.Action(TActionId::LayoutIncFontSize)->isEnabled());
  QVERIFY(w.Action(TActionId::LayoutDecFontSize)->isEnabled());
  // The lists stand below their labels at every size.
  QVERIFY(w.WordList()->y() > w.ExcludedLabel()->y() + w.ExcludedLabel()->height());

  // The about box is one of the plug-in's own windows: closing it activates the review again.
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget())
      modal->close();
  });
  w.Action(TActionId::HelpAbout)->trigger();
  // Activation after the box closes brings the size back to 10 and enables the increase again.
  QCOMPARE(w.Dialog().FontSize(), 10);
  QCOMPARE(w.font().pointSize(), 10);
  QVERIFY(w.Action(TActionId::LayoutIncFontSize)->isEnabled());
}

void TestReviewWindow::OptionsFrameAppliesAndCollapsesWhenTheFocusLeaves() {
  TReview review;
  review.Run({u"а б"}, {u"а", u"б"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  TSpellerConfirmOptionsFrame* frame = w.OptionsFrame();
  // A fresh review starts from the default options.
  QCOMPARE(frame->Options(), DefaultSpellerOptions);
  QCheckBox* abbreviations = frame->CheckBox(CRysoExcludeAbbreviations);

  // Edits are thrown away when the focus goes elsewhere.
  QTest::mouseClick(frame->ExpandButton(), Qt::LeftButton);
  QVERIFY(frame->Expanded());
  QTest::mouseClick(abbreviations, Qt::LeftButton, {}, QPoint(6, abbreviations->height() / 2));
  QVERIFY(abbreviations->isChecked());
  // The frame stays open while its own widgets hold the focus.
  w.UpdateCommands();
  QVERIFY(frame->Expanded()); // the focus is still inside
  w.WordList()->setFocus(Qt::TabFocusReason);
  // UpdateCommands is what notices the focus left the frame, collapses it and resets the unapplied
  // edit.
  w.UpdateCommands();
  QVERIFY(!frame->Expanded());
  QVERIFY(!abbreviations->isChecked());

  // Apply copies the options into the review, runs the check again and focuses the word list.
  const int checks = review.Speller->CheckCount;
  QTest::mouseClick(frame->ExpandButton(), Qt::LeftButton);
  QTest::mouseClick(abbreviations, Qt::LeftButton, {}, QPoint(6, abbreviations->height() / 2));
  QVERIFY(abbreviations->isChecked());
  QTest::mouseClick(frame->ApplyButton(), Qt::LeftButton);
  QVERIFY(review.Core.Options().Speller.Contains(CRysoExcludeAbbreviations));
  // Apply runs exactly one further check.
  QCOMPARE(review.Speller->CheckCount, checks + 1);
  QVERIFY(w.WordList()->hasFocus());
  // The fake speller still reports both words.
  QCOMPARE(w.WordListModel()->rowCount(), 2);
  // The progress bar shown during that run is hidden again.
  QVERIFY(!w.ProgressBar()->isVisible());
}

void TestReviewWindow::ProgressBarLiesOverTheStatusBar() {
  TReview review;
  review.Run({u"а"}, {u"а"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // The progress bar's expected place is derived from the status bar's geometry.
  const QRect bar = w.findChild<QStatusBar*>()->geometry();
  // Maximum 12288.
  w.ShowProgressBar(4096 * 3);
  QVERIFY(w.ProgressBar()->isVisible());
  // Inset one pixel from the left and two from the top, two thirds of the width, two pixels less
  // in height.
  QCOMPARE(w.ProgressBar()->geometry(),
           QRect(bar.left() + 1, bar.top() + 2, bar.width() * 2 / 3, bar.height() - 2));
  QCOMPARE(w.ProgressBar()->maximum(), 4096 * 3);
  w.SetProgressPosition(4097);
  // The position is shown as given, without scaling.
  QCOMPARE(w.ProgressBar()->value(), 4097);
  w.HideProgressBar();
  QVERIFY(!w.ProgressBar()->isVisible());
  // F5 shows it during the run and hides it afterwards.
  w.Action(TActionId::SpellerCheck)->trigger();
  QVERIFY(!w.ProgressBar()->isVisible());
  // The check in Run plus this one make 2; the bar was shown and hidden inside the trigger.
  QCOMPARE(review.Speller->CheckCount, 2);
}

void TestReviewWindow::TooltipOverTheMatchOffersSuggestions() {
  TReview review;
  review.Run({u"мама мыла раму"}, {u"мыла"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  QWidget* viewport = w.WordList()->viewport();
  // Grabbing paints the rows, which records where the match stands.
  viewport->grab(); // draws the rows, which records where the match stands
  const THotRect hot = w.Presenter().HotRects()[0];
  QCOMPARE(hot.Index, 0);
  // Midpoint of the recorded hot rectangle of row 0.
  const QPoint onMatch((hot.Rect.Left + hot.Rect.Right) / 2, (hot.Rect.Top + hot.Rect.Bottom) / 2);
  QTest::mouseMove(viewport, onMatch);
  // Moving the mouse over the match arms the tooltip.
  QCOMPARE(w.Presenter().TipStatus(), TTipStatus::Armed);
  // A synthetic tooltip request at the same point, with its global position.
  QHelpEvent help(QEvent::ToolTip, onMatch, viewport->mapToGlobal(onMatch));
  QCoreApplication::sendEvent(viewport, &help);
  QCOMPARE(QToolTip::text(), QStringLiteral("No suggestions for \"мыла\""));
  // Hidden so the tooltip does not stay up into the next test.
  QToolTip::hideText();
}

void TestReviewWindow::ExcludedEntryClickedIsTheCurrentWord() {
  TReview review;
  review.Run({u"альфа бета", u"бета гамма"}, {u"альфа", u"бета", u"гамма"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // Moves every word through the core directly; UpdateCommands then brings the window up to date.
  TReviewCommands(review.Core).DiscardAll();
  w.UpdateCommands();
  QListView* excluded = w.ExcludedList();
  QCOMPARE(Count(excluded), 3);
  // The position of "гамма" in the excluded order is looked up, not assumed.
  const int gamma = static_cast<int>(review.Core.Excluded().IndexOf(u"гамма"));
  QTest::mouseClick(excluded->viewport(), Qt::LeftButton, {},
                    excluded->visualRect(excluded->model()->index(gamma, 0)).center());
  QVERIFY(excluded->hasFocus());
  // The click makes the excluded list the active one in the core, with that entry as its item.
  QCOMPARE(review.Core.ActiveList(), TActiveList::ExcludedList);
  QCOMPARE(review.Core.Excluded().ItemIndex(), gamma);
  QCOMPARE(review.Core.Excluded().SelectedCount(), 1);
  QVERIFY(review.Core.Excluded().Selected(gamma));
  w.UpdateCommands();
  // "гамма" occurs only in the second segment, hence "of 1".
  QCOMPARE(w.TargetView()->toPlainText(), QStringLiteral("бета гамма"));
  QCOMPARE(w.SegmentCountLabel()->text(), QStringLiteral("of 1"));
  // Ctrl+Left takes the selected entry back.
  QTest::keyClick(excluded, Qt::Key_Left, Qt::ControlModifier);
  // Ctrl+Left returns just the selected entry.
  QCOMPARE(review.WordTexts(), QStringList{"гамма"});
  QCOMPARE(Count(excluded), 2);
}

void TestReviewWindow::ErrorInACommandShowsAMessageBox() {
  TReview review;
  review.Run({u"а б"}, {u"а", u"б"});
  TShownWindow shown(review);
  TReviewWindow& w = shown.Window;
  // Every check now throws, so the F5 run below fails inside the window.
  review.Speller->OnCheck = [](int) { throw std::runtime_error("the dictionary went away"); };
  QString caption, text;
  // Reads and closes the message box once it is up; F5 blocks until then.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      caption = box->windowTitle();
      text = box->text();
      box->close();
    }
  });
  w.Action(TActionId::SpellerCheck)->trigger(); // F5: the run fails inside the window
  QCOMPARE(caption, QStringLiteral("Veskora Ryvel SpellChecker"));
  QCOMPARE(text, QStringLiteral("the dictionary went away"));
  // The window goes on: the progress bar is gone and the commands still work.
  QVERIFY(!w.ProgressBar()->isVisible());
  // Clearing the hook lets the next run succeed, showing the window still works.
  review.Speller->OnCheck = nullptr;
  w.Action(TActionId::SpellerCheck)->trigger();
  QCOMPARE(w.WordListModel()->rowCount(), 2);
}

// Result 1 is the OK case and 2 the cancel case; only OK reports words, two here.
void TestReviewWindow::ReturnIsOkAndEscapeIsCancel_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("result");
  QTest::addColumn<int>("confirmed");
  QTest::newRow("Return") << int(Qt::Key_Return) << 1 << 2;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << 2 << 0;
}

void TestReviewWindow::ReturnIsOkAndEscapeIsCancel() {
  QFETCH(int, key);
  QFETCH(int, result);
  QFETCH(int, confirmed);
  TSegmentList segments;
  segments.push_back(std::make_unique<TSegmentData>(reinterpret_cast<void*>(1), u"", u"а б"));
  TUnknownWordList confirmedList, discardedList;
  auto speller = std::make_shared<TFakeSpeller>();
  speller->Unknown = {u"а", u"б"};
  TSpellerConfirmOptions options;
  options.WorkingMode = wmDiscard;
  // Made without a parent window.
  std::unique_ptr<IReviewFrontEnd> frontEnd = Ryvel::Ui::CreateWindowFrontEnd(nullptr);
  QVERIFY(frontEnd != nullptr);
  // Queued before Execute because Execute blocks in the modal window that receives the key.
  SendKeyToNextModal(static_cast<Qt::Key>(key));
  // Passed empty to Execute.
  std::unique_ptr<TProgressDialog> progress;
  const int r = TSpellerConfirmDialog::Execute(*frontEnd, options, segments, confirmedList,
                                               discardedList, speller, progress);
  QCOMPARE(r, result);
  // After OK in mode wmDiscard every word left in the word list is reported.
  QCOMPARE(result == 1 ? confirmedList.Count() : 0, confirmed);
}

// Creates the application object and runs every slot; the moc include compiles the meta code of
// the class declared in this file.
QTEST_MAIN(TestReviewWindow)
#include "TestReviewWindow.moc"
