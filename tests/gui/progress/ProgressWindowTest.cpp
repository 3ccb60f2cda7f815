// The progress window in Qt driven by its logic: caption, fixed size, counters, when it shows,
// Cancel, and that neither Escape nor the close box closes it, and that no control is cut off.
#include "model/UProgressDialog.h"
#include "platform/UText.h"
#include "platform/UTicks.h"
#include "ui/UProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <cstdint>
#include <memory>

namespace {

const char* const EditNames[5] = {"SegmentCountEdit", "CorrectEdit", "WithErrorsEdit",
                                  "WordCountEdit", "WordErrorEdit"};
const char* const LabelNames[5] = {"Label1", "Label5", "Label2", "Label3", "Label4"};

// The window behind a view made by CreateProgressWindow (the only one the test has open).
QDialog* WindowOf() {
  QDialog* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "ProgressWindow")
      found = qobject_cast<QDialog*>(w);
  return found;
}

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Room the style leaves around a push button's caption, measured on a caption long enough to
// be past any minimum width the style imposes.
int ButtonCaptionMargins(const QPushButton& aButton) {
  const QString longCaption(40, QChar('W'));
  QPushButton probe(longCaption, aButton.parentWidget());
  probe.setFont(aButton.font());
  probe.setAutoDefault(aButton.autoDefault());
  return probe.sizeHint().width() - probe.fontMetrics().horizontalAdvance(longCaption);
}

// Width in which a line edit lays out its text (inside its frame and text margins).
int LineEditTextWidth(const QLineEdit& aEdit) {
  QStyleOptionFrame option;
  option.initFrom(&aEdit);
  option.rect = aEdit.rect();
  option.lineWidth = aEdit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &aEdit);
  const QMargins margins = aEdit.textMargins();
  return aEdit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &aEdit).width() -
         margins.left() - margins.right() - 4;
}

// Every control shows whole inside the client area, and no two overlap.
void VerifyNothingCutOff(QDialog& aWindow) {
  const QRect client = aWindow.rect();
  QList<QWidget*> controls;
  for (const char* name : LabelNames) {
    auto* label = aWindow.findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QVERIFY2(label->width() >= label->sizeHint().width() &&
                 label->height() >= label->sizeHint().height(),
             name);
    controls << label;
  }
  const QString widest = Q(Ryvel::Platform::FormatThousands(99'999'999));
  for (const char* name : EditNames) {
    auto* edit = aWindow.findChild<QLineEdit*>(name);
    QVERIFY(edit != nullptr);
    QVERIFY2(edit->height() >= edit->sizeHint().height(), name);
    QVERIFY2(LineEditTextWidth(*edit) >= edit->fontMetrics().horizontalAdvance(widest), name);
    controls << edit;
  }
  auto* button = aWindow.findChild<QPushButton*>("CancelButton");
  QVERIFY(button != nullptr);
  QVERIFY(button->height() >= button->sizeHint().height());
  QVERIFY(button->width() >=
          button->fontMetrics().horizontalAdvance(button->text()) + ButtonCaptionMargins(*button));
  controls << button;
  auto* bar = aWindow.findChild<QProgressBar*>("MainProgressBar");
  QVERIFY(bar != nullptr);
  QVERIFY(!bar->isTextVisible()); // so its minimum height is all it needs
  QVERIFY(bar->height() >= bar->minimumSizeHint().height());
  controls << bar;
  for (qsizetype i = 0; i < controls.size(); ++i) {
    QVERIFY2(client.contains(controls[i]->geometry()), qPrintable(controls[i]->objectName()));
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
               qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()));
  }
}

} // namespace

class ProgressWindowTest : public QObject {
  Q_OBJECT

  uint32_t FNow = 100000;
  std::unique_ptr<TProgressDialog> FDialog;

  // The run's progress window with the Qt view, owned as the session owns it.
  TProgressDialog* MakeDialog() {
    FDialog = std::make_unique<TProgressDialog>(Ryvel::Ui::CreateProgressWindow());
    return FDialog.get();
  }

private slots:
  void init() {
    FNow = 100000;
    Ryvel::Platform::SetTickSource([this] { return FNow; });
  }
  void cleanup() {
    FDialog.reset();
    Ryvel::Platform::SetTickSource({});
  }

  void windowHasTheDesignedFrame() {
    std::unique_ptr<IProgressView> view = Ryvel::Ui::CreateProgressWindow();
    QVERIFY(view != nullptr);
    QDialog* window = WindowOf();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QString("Veskora Ryvel Spell Checker"));
    QCOMPARE(window->size(), QSize(250, 149));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->isModal());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->font().pointSize(), 8);

    const QString labels[5] = {"Segments:", "Correct:", "With Errors:", "Words:", "Unknown:"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(window->findChild<QLabel*>(LabelNames[i])->text(), labels[i]);
      auto* edit = window->findChild<QLineEdit*>(EditNames[i]);
      QCOMPARE(edit->text(), QString("0"));
      QVERIFY(edit->isReadOnly());
      QVERIFY(edit->alignment().testFlag(Qt::AlignRight));
      QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
    }
    auto* button = window->findChild<QPushButton*>("CancelButton");
    QCOMPARE(button->text(), QString("Cancel"));
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    auto* bar = window->findChild<QProgressBar*>("MainProgressBar");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!window->isVisible()); // made hidden
  }

  void showsCentredWithCancelFocused() {
    std::unique_ptr<IProgressView> view = Ryvel::Ui::CreateProgressWindow();
    view->Show();
    QDialog* window = WindowOf();
    QVERIFY(view->Visible());
    QVERIFY(window->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((window->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), window->findChild<QPushButton*>("CancelButton"));
    view->Hide();
    QVERIFY(!view->Visible());
  }

  void nothingCutOffAtTheSystemFont() {
    std::unique_ptr<IProgressView> view = Ryvel::Ui::CreateProgressWindow();
    VerifyNothingCutOff(*WindowOf());
  }

  // A large font does not fit in the designed size: the window grows instead of cutting off.
  void largeFontGrowsTheWindow() {
    std::unique_ptr<IProgressView> view = Ryvel::Ui::CreateProgressWindow();
    QDialog* window = WindowOf();
    QFont big = window->font();
    big.setPointSize(16);
    window->setFont(big);
    VerifyNothingCutOff(*window);
    QVERIFY(window->width() > 250);
    QVERIFY(window->height() > 149);
    QCOMPARE(window->minimumSize(), window->maximumSize());
  }

  void counters_data() {
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("withErrors");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("unknown");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("bar");
    QTest::newRow("nothing received")
        << 0 << 0 << 0 << 0 << 0 << QStringList{"0", "0", "0", "0", "0"} << 0;
    QTest::newRow("two of three") << 3 << 2 << 1 << 17 << 2 << QStringList{"3", "2", "1", "17", "2"}
                                  << 66;
    QTest::newRow("thousands") << 12345 << 12345 << 4321 << 1234567 << 8901
                               << QStringList{"12,345", "12,345", "4,321", "1,234,567", "8,901"}
                               << 100;
  }
  void counters() {
    QFETCH(int, received);
    QFETCH(int, checked);
    QFETCH(int, withErrors);
    QFETCH(int, words);
    QFETCH(int, unknown);
    QFETCH(QStringList, texts);
    QFETCH(int, bar);
    TProgressDialog* dialog = MakeDialog();
    for (int i = 0; i < received; ++i)
      dialog->AddSegment();
    for (int i = 0; i < checked; ++i)
      dialog->AddSegmentData(i < withErrors, words, unknown);
    dialog->UpdateData();
    QDialog* window = WindowOf();
    for (int i = 0; i < 5; ++i)
      QCOMPARE(window->findChild<QLineEdit*>(EditNames[i])->text(), texts[i]);
    QCOMPARE(window->findChild<QProgressBar*>("MainProgressBar")->value(), bar);
  }

  void hiddenForTwoSecondsThenShown() {
    TProgressDialog* dialog = MakeDialog();
    QDialog* window = WindowOf();
    FNow += 2000; // the very moment the delay ends: still hidden
    for (int i = 0; i < 64; ++i)
      dialog->AddSegment();
    QVERIFY(!window->isVisible());
    FNow += 1;
    for (int i = 0; i < 16; ++i)
      dialog->AddSegment();
    QVERIFY(window->isVisible());
    // Shown and refreshed by the 66th segment (the 65th is a multiple of 16 and reads no clock);
    // the next refresh waits a second.
    QCOMPARE(window->findChild<QLineEdit*>("SegmentCountEdit")->text(), QString("66"));
  }

  void clickOnCancelCancelsAndHides() {
    TProgressDialog* dialog = MakeDialog();
    dialog->View().Show();
    QDialog* window = WindowOf();
    QTest::mouseClick(window->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    QVERIFY(dialog->UserCancel());
    QVERIFY(!window->isVisible());
    const int count = dialog->SegmentCount();
    QVERIFY(!dialog->AddSegment());
    QCOMPARE(dialog->SegmentCount(), count);
  }

  // A click waiting in the queue is handled when the check run processes the window messages.
  void queuedCancelIsSeenByTheCheckRun() {
    TProgressDialog* dialog = MakeDialog();
    dialog->View().Show();
    auto* button = WindowOf()->findChild<QPushButton*>("CancelButton");
    QTimer::singleShot(0, button, &QPushButton::click);
    dialog->AddSegmentData(false, 1, 0); // the first call returns before processing messages
    QVERIFY(!dialog->UserCancel());
    dialog->AddSegmentData(false, 2, 0);
    QVERIFY(dialog->UserCancel());
    QVERIFY(!WindowOf()->isVisible());
  }

  void escapeAndTheUsersCloseDoNotCloseIt() {
    TProgressDialog* dialog = MakeDialog();
    dialog->View().Show();
    QDialog* window = WindowOf();
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(window->isVisible());
    // The window manager's close (Alt+F4) arrives as a spontaneous close event.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    qApp->notify(window, &close); // sendEvent would clear the flag
    QVERIFY(!close.isAccepted());
    QVERIFY(window->isVisible());
    QVERIFY(!dialog->UserCancel());
  }

  // The host application quitting closes every window first; the progress window must not
  // refuse, or the host could never quit while a run is open.
  void theApplicationClosingAllWindowsClosesIt() {
    TProgressDialog* dialog = MakeDialog();
    dialog->View().Show();
    QApplication::closeAllWindows();
    QVERIFY(!WindowOf()->isVisible());
    QVERIFY(!dialog->View().Visible());
  }

  void noWindowOutlivesItsDialog() {
    MakeDialog();
    QVERIFY(WindowOf() != nullptr);
    FDialog.reset();
    QVERIFY(WindowOf() == nullptr);
  }
};

int main(int argc, char** argv) {
  // The counters are grouped by the user's locale: make it one that groups with commas.
  qputenv("LC_ALL", "en_US.UTF-8");
  QApplication application(argc, argv);
  ProgressWindowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "ProgressWindowTest.moc"
