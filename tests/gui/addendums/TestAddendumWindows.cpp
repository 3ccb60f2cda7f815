// The three addendum windows show their state and forward the user's clicks; the list context
// menus of the review window carry the entries of the active addendums.
#include "ReviewTestSupport.h"

#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "speller/UAddendums.h"
#include "ui/UAddendumWindows.h"
#include "ui/UReviewViewRelay.h"
#include "ui/UReviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Ryvel::Ui;
using Ryvel::Platform::PathToUtf16;

namespace {

// Copies exactly size() UTF-16 code units, so the length, not a terminator, decides where the text
// ends.
QString Q(const std::u16string& aText) {
  return QString::fromUtf16(aText.data(), static_cast<qsizetype>(aText.size()));
}

// Reports every path as opened without launching anything, so the manage window's open action does
// nothing visible in a test.
class TNoOpener : public Ryvel::Platform::IDesktopOpener {
public:
  Ryvel::Platform::TOpenResult Open(const std::filesystem::path&) override {
    return Ryvel::Platform::TOpenResult::Opened;
  }
};

// Each row reads as its first-column text plus "+" when ticked and "-" otherwise; for example, an
// active addendum A gives "A+".
QStringList Rows(const QTreeWidget* aList) {
  QStringList rows;
  for (int i = 0; i < aList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = aList->topLevelItem(i);
    rows << item->text(0) + (item->checkState(0) == Qt::Checked ? "+" : "-");
  }
  return rows;
}

} // namespace

class TestAddendumWindows : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void FolderWindowShowsAndCreatesTheFolder();
  void ManageWindowAddsAndAppliesTicksOnClose();
  void ManageWindowAsksForAFolderWhenThereIsNone();
  void SelectWindowWritesTheTicksBack();
  void ContextMenusCarryTheActiveAddendums();

private:
  // Every folder and settings path the tests use lies under this temporary root, which is removed
  // with the test object.
  QTemporaryDir FRoot;
  std::u16string FFolder;
  std::unique_ptr<TVeAddendumFilesList> FList;
  Ryvel::Platform::THeadlessPrompts FPrompts;
  TNoOpener FOpener;
};

void TestAddendumWindows::initTestCase() {
  QVERIFY(FRoot.isValid());
  // Pointing the XDG config and data homes into the root keeps anything the module writes under
  // them out of the user's own folders.
  qputenv("XDG_CONFIG_HOME", (FRoot.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (FRoot.path() + "/data").toUtf8());
}

void TestAddendumWindows::init() {
  // The counter gives each test its own folder (addendums1/, addendums2/, ...), so files saved by
  // one test never appear in the next. The trailing slash matters because file names are appended
  // directly, as in Q(FFolder) + "RyvelQASpellerH_ru_RU.B.txt".
  static int number = 0;
  const QString folder = FRoot.path() + QString("/addendums%1/").arg(++number);
  QDir().mkpath(folder);
  FFolder = folder.toStdU16String();
  FList = std::make_unique<TVeAddendumFilesList>(u"RyvelQASpellerH_ru_RU.");
  FList->SetBaseDir(FFolder);
  // Each line is a 1 or 0 tick followed by a name, so the list holds A and B ticked and C
  // unticked, which Rows shows as "A+", "B+", "C-".
  FList->SetAsBuffer(u"1A\r\n1B\r\n0C\r\n");
  // Clears the canned prompt answers so that one test's answers cannot leak into the next.
  FPrompts = {};
}

void TestAddendumWindows::FolderWindowShowsAndCreatesTheFolder() {
  TAddendumsDirDialog state(FPrompts);
  state.AddendumsDir = FFolder;
  state.Prepare();
  TAddendumsDirWindow window(state, nullptr);
  QCOMPARE(window.windowTitle(), QString("Set Addendum Folder"));
  QCOMPARE(window.Edit()->text(), Q(FFolder));
  QCOMPARE(window.findChild<QLabel*>()->text(), QString("Addendum &Folder"));
  // Browse takes the prompt's canned folder instead of opening a real dialog and only fills the
  // edit; the typed path below replaces it.
  FPrompts.FolderAnswer = std::filesystem::path((FRoot.path() + "/browsed").toStdString());
  QTest::mouseClick(window.BrowseButton(), Qt::LeftButton);
  QCOMPARE(window.Edit()->text(), FRoot.path() + "/browsed");
  // The typed path does not exist yet, deep folder included, so the exists check after OK shows
  // that OK creates the whole path.
  window.Edit()->setText(FRoot.path() + "/typed/deep");
  window.show();
  QTest::mouseClick(window.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  QCOMPARE(window.ModalResult(), mrOk);
  QCOMPARE(Q(state.AddendumsDir), FRoot.path() + "/typed/deep");
  QVERIFY(QDir(FRoot.path() + "/typed/deep").exists());
}

void TestAddendumWindows::ManageWindowAddsAndAppliesTicksOnClose() {
  TManageAddendumsDialog state(*FList, FPrompts, FOpener);
  state.Fill();
  TManageAddendumsWindow window(state, {}, nullptr);
  QCOMPARE(window.windowTitle(), QString("Manage Addendums"));
  QCOMPARE(window.List()->headerItem()->text(0), QString("Addendum"));
  QCOMPARE(Rows(window.List()), (QStringList{"A+", "B+", "C-"}));
  // Edit and Delete stay disabled until a row is selected.
  QVERIFY(!window.EditButton()->isEnabled());
  QVERIFY(!window.DeleteButton()->isEnabled());
  window.List()->topLevelItem(1)->setSelected(true);
  QVERIFY(window.EditButton()->isEnabled());
  QVERIFY(window.DeleteButton()->isEnabled());

  // The ":" in the answer is turned into "_", giving a ticked "a_b", and adding it writes the
  // collection's .addendums.cfg file into the folder.
  FPrompts.InputAnswer = u"a:b";
  QTest::mouseClick(window.AddButton(), Qt::LeftButton);
  QCOMPARE(Rows(window.List()), (QStringList{"A+", "B+", "C-", "a_b+"}));
  QVERIFY(QFile::exists(Q(FFolder) + "RyvelQASpellerH_ru_RU.addendums.cfg"));

  // Ticks reach FList only when Close is clicked: A and a_b become inactive, while B keeps its
  // tick.
  window.List()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  window.List()->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
  window.show();
  QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
  QVERIFY(!FList->FindAddendum(u"A")->IsActive());
  QVERIFY(!FList->FindAddendum(u"a_b")->IsActive());
  QVERIFY(FList->FindAddendum(u"B")->IsActive());
}

void TestAddendumWindows::ManageWindowAsksForAFolderWhenThereIsNone() {
  // With no base folder, showing the window calls the folder-dialog callback. The callback fills
  // in FFolder and closes with OK, which sets the list's folder. QTRY_COMPARE waits because the
  // call may come later from the event loop.
  FList->SetBaseDir(u"");
  TManageAddendumsDialog state(*FList, FPrompts, FOpener);
  state.Fill();
  int asked = 0;
  TManageAddendumsWindow window(
      state,
      [&](TAddendumsDirDialog& aDialog) {
        ++asked;
        aDialog.SetEditText(FFolder);
        return aDialog.Close(mrOk);
      },
      nullptr);
  window.show();
  QTRY_COMPARE(asked, 1);
  QCOMPARE(FList->BaseDir(), FFolder);
  QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
}

void TestAddendumWindows::SelectWindowWritesTheTicksBack() {
  TAddendumSpellingList spellings;
  spellings.Add(u"Масква");
  spellings.Add(u"масква");
  TAddendumWordsSelectDialog state;
  state.WordList = &spellings;
  // Both spellings start ticked; unticking the second and pressing OK writes the ticks back into
  // each entry's Add flag.
  TAddendumWordsSelectWindow window(state, nullptr);
  window.show();
  QCOMPARE(window.windowTitle(), QString("Select Instances to add"));
  QCOMPARE(window.List()->count(), 2);
  QCOMPARE(window.List()->item(0)->checkState(), Qt::Checked);
  QCOMPARE(window.List()->item(1)->checkState(), Qt::Checked);
  window.List()->item(1)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(window.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  QVERIFY(spellings[0].Add);
  QVERIFY(!spellings[1].Add);

  // Cancel through the review's chooser: the word is left alone.
  TQtSpellingChooser chooser(nullptr);
  // Once ChooseSpellings opens its modal window, the timer clicks Cancel on it, and a cancelled
  // choice returns false.
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget())
      QTest::mouseClick(modal->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
  });
  QVERIFY(!chooser.ChooseSpellings(spellings));
}

void TestAddendumWindows::ContextMenusCarryTheActiveAddendums() {
  TSegmentList segments;
  segments.push_back(std::make_unique<TSegmentData>(nullptr, u"", u"альфа"));
  TUnknownWordList confirmed, discarded;
  auto speller = std::make_shared<TFakeSpeller>();
  speller->Unknown.insert(u"альфа");
  TSpellerConfirmOptions options;
  // In discard mode, with this list as the options' addendums, the review's popups carry addendum
  // entries; the speller's Unknown set makes "альфа" the word RunCheck reports.
  options.WorkingMode = wmDiscard;
  options.Addendums = FList.get();
  TReviewViewRelay relay;
  TReviewCore core(&relay);
  core.Assign(options, segments, confirmed, discarded, speller);
  core.RunCheck(false);
  TReviewWindow window(core);
  // The relay forwards the core's view calls to this window and is detached at the end, before the
  // window is destroyed at scope exit.
  relay.SetTarget(&window);
  for (TMenuId id : {TMenuId::WordListPopup, TMenuId::ExcludedPopup}) {
    const std::unique_ptr<QMenu> menu = window.BuildMenu(id);
    QStringList texts;
    for (const QAction* action : menu->actions())
      texts << action->text().section('\t', 0, 0);
    const qsizetype manage = texts.indexOf("Manage Addendums...");
    // An empty-text entry and then one entry each for the active A and B must come directly before
    // "Manage Addendums..."; the unticked C gets no entry.
    QVERIFY(manage >= 3);
    QCOMPARE(texts.mid(manage - 3, 3),
             (QStringList{"", "Add to addendum: A", "Add to addendum: B"}));
  }
  // An entry adds the selected word to its addendum.
  core.WordRows().ClearSelection();
  core.WordRows().SetSelected(0, true);
  const std::unique_ptr<QMenu> menu = window.BuildMenu(TMenuId::WordListPopup);
  // Triggering B's entry adds the selected word to B, which takes it out of the unknown words and
  // creates B's .txt file in the folder.
  for (QAction* action : menu->actions())
    if (action->text() == "Add to addendum: B")
      action->trigger();
  QCOMPARE(core.UnknownWords().Count(), 0);
  QVERIFY(QFile::exists(Q(FFolder) + "RyvelQASpellerH_ru_RU.B.txt"));
  relay.SetTarget(nullptr);
}

QTEST_MAIN(TestAddendumWindows)
#include "TestAddendumWindows.moc"
