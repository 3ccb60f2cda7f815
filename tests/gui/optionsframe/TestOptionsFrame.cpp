// The exclusion options frame shown offscreen: the toggle, the check boxes, Apply, Defaults and
// Undo act on its state, and its layout fits its children at every font size the window uses.
#include "ui/USpellerConfirmOptionsFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// The summary that DefaultSpellerOptions produces. The tests compare the whole label text with it
// when the label is wide enough, and the tooltip when the label has been elided.
const QString DefaultSummary = QStringLiteral(
    "Currently Excluding: Words with numbers, Mixed case words in source, Segments with "
    "source=target, Latin words in source, Single letters");

// Reads the boxes as they are shown, not the applied options, by walking each option index from 0
// to RySpellerOptionCount - 1. Tests use it to tell what Defaults or Undo put on screen apart from
// what Options() reports.
TRySpellerOptions Checks(const TSpellerConfirmOptionsFrame& aFrame) {
  TRySpellerOptions result;
  for (int i = 0; i < RySpellerOptionCount; ++i) {
    const auto option = static_cast<TRySpellerOption>(i);
    if (aFrame.CheckBox(option)->isChecked())
      result.Include(option);
  }
  return result;
}

// Clicks a check box on its mark, where a click always hits it.
void ClickCheckBox(QCheckBox* aBox) {
  // The x of 6 lands on the indicator at the box's left edge, and the y is the vertical middle.
  // For example, a box 20 pixels high is clicked at (6, 10).
  QTest::mouseClick(aBox, Qt::LeftButton, {}, QPoint(6, aBox->height() / 2));
}

// Where aChild's size hint does not fit its geometry, or it reaches outside its parent.
QString CutOff(const QWidget* aChild) {
  // An invalid hint (negative width or height, as a widget with no preferred size returns) skips
  // the size test, so only the parent containment check applies to such a widget.
  const QSize hint = aChild->sizeHint();
  if (hint.isValid() && (hint.width() > aChild->width() || hint.height() > aChild->height()))
    return QStringLiteral("%1 '%2': hint %3x%4 in %5x%6")
        .arg(aChild->metaObject()->className(), aChild->objectName())
        .arg(hint.width())
        .arg(hint.height())
        .arg(aChild->width())
        .arg(aChild->height());
  // Inside the parent, and in a group box below its title.
  const QWidget* parent = aChild->parentWidget();
  // contentsRect leaves out the parent's frame and contents margins. A child lying over that
  // border fails even when it is inside the parent's full rect.
  if (!parent->contentsRect().contains(aChild->geometry()))
    return QStringLiteral("%1 '%2' reaches outside its parent")
        .arg(aChild->metaObject()->className(), aChild->objectName());
  // An empty string means no fault; the caller hands the result straight to QVERIFY2 and tests it
  // with isEmpty.
  return {};
}

// A new button of aButton's kind, text and font: its size hint owes nothing to a cache.
QSize FreshHint(const QAbstractButton* aButton) {
  // Anything that is not a QCheckBox is rebuilt as a QPushButton, so other button kinds are
  // measured as push buttons.
  std::unique_ptr<QAbstractButton> fresh;
  if (qobject_cast<const QCheckBox*>(aButton) != nullptr)
    fresh = std::make_unique<QCheckBox>(aButton->text());
  else
    fresh = std::make_unique<QPushButton>(aButton->text());
  // The unparented copy would otherwise use the application font, not the font set on the window
  // and frame.
  fresh->setFont(aButton->font());
  return fresh->sizeHint();
}

} // namespace

// init gives each test a new exposed 900x500 window holding the frame, with the default options
// applied and the focus in a line edit outside the frame. cleanup deletes the window, and the
// frame and line edit go with it as its children.
class TestOptionsFrame : public QObject {
  Q_OBJECT

  // The summary as the user reads it: the label, or its tooltip when the label had to be cut.
  QString Summary() const {
    const QLabel* label = FFrame->SettingsLabel();
    // An empty tooltip means the label shows the whole summary. Because of that, comparisons of
    // the applied summary pass at any window width.
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
  }

private slots:
  void init() {
    FWindow = std::make_unique<QWidget>();
    FWindow->resize(900, 500);
    // No size is given to the frame; the tests expect it to take its width from the window.
    FFrame = new TSpellerConfirmOptionsFrame(FWindow.get());
    FOutside = new QLineEdit(FWindow.get());
    FOutside->move(0, 300);
    // Visibility, geometry and focus checks need a mapped window, so the tests wait for exposure
    // before setting the options. Moving the focus outside afterwards makes each test start with
    // the frame unfocused.
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    FFrame->SetOptions(DefaultSpellerOptions);
    FOutside->setFocus();
  }

  // Deleting the window also deletes FFrame and FOutside. The raw pointers stay stale until the
  // next init assigns them again.
  void cleanup() { FWindow.reset(); }

  // A summary wider than its line ends in an ellipsis and is shown whole in the tooltip.
  void LongSummaryIsElidedWithTheWholeTextInItsTooltip() {
    FWindow->resize(500, 500);
    // The default summary cannot fit at 500 pixels. processEvents lets posted layout work finish
    // before the label is read.
    QCoreApplication::processEvents();
    const QLabel* label = FFrame->SettingsLabel();
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QCOMPARE(label->toolTip(), DefaultSummary);
    // The elided text must fit the label's own width as measured with the label's font, not just
    // be shorter than the full summary.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    // At 2400 pixels the summary fits, so the full text comes back and the tooltip is cleared.
    // Eliding must reverse itself, not only happen once.
    FWindow->resize(2400, 500);
    QCoreApplication::processEvents();
    QCOMPARE(label->text(), DefaultSummary);
    QVERIFY(label->toolTip().isEmpty());
  }

  void StartsCollapsedAndSpansTheWindow() {
    QVERIFY(!FFrame->Expanded());
    QCOMPARE(FFrame->ExpandButton()->text(), QStringLiteral("Exclusions \u25BC"));
    QCOMPARE(Summary(), DefaultSummary);
    QVERIFY(!FFrame->ApplyButton()->isVisible());
    QCOMPARE(FFrame->width(), FWindow->width());
    // Collapsed, the frame is one button row plus one pixel high; a 23-pixel button gives a frame
    // 24 pixels high.
    QCOMPARE(FFrame->height(), FFrame->ExpandButton()->height() + 1);
    // ClickFocus keeps the toggle out of the Tab chain while still letting a click focus it.
    QCOMPARE(FFrame->ExpandButton()->focusPolicy(), Qt::ClickFocus);

    // No events are processed here, so the frame must follow the window's width as soon as the
    // resize is delivered.
    FWindow->resize(1000, 500);
    QCOMPARE(FFrame->width(), 1000);
    const QWidget* bevel = FFrame->SettingsLabel()->parentWidget();
    // QRect::right is x + width - 1. At a width of 1000, the bevel's right edge of 997 leaves a
    // 3-pixel inset from the frame's last column.
    QCOMPARE(bevel->geometry().right(), 1000 - 3);
  }

  void LatinWordsAndSingleLettersBelowAbbreviations() {
    QTest::mouseClick(FFrame->ExpandButton(), Qt::LeftButton);
    const QCheckBox* abbreviations = FFrame->CheckBox(CRysoExcludeAbbreviations);
    const QCheckBox* latin = FFrame->CheckBox(CRysoExcludeLatinWordsInSource);
    const QCheckBox* single = FFrame->CheckBox(CRysoExcludeSingleLetters);
    QCOMPARE(latin->text(), QStringLiteral("Latin words with a match in source text"));
    QCOMPARE(single->text(), QStringLiteral("Single letters"));
    QVERIFY(latin->isChecked() && single->isChecked());
    QVERIFY(latin->isVisible() && single->isVisible());
    QVERIFY(abbreviations->y() < latin->y() && latin->y() < single->y());
    QCOMPARE(latin->x(), abbreviations->x());
    // Apply and the check box may sit in different parents, so both are mapped into frame
    // coordinates. Apply's top must lie below the single-letters box's bottom edge.
    QVERIFY(FFrame->ApplyButton()->mapTo(FFrame, QPoint(0, 0)).y() >
            single->mapTo(FFrame, QPoint(0, single->height())).y());
  }

  void FollowsTheWidthOfALaterParent() {
    // A frame made without a parent must take the window's width when it is parented, and then
    // follow later resizes like the one made in init.
    auto* frame = new TSpellerConfirmOptionsFrame;
    frame->setParent(FWindow.get());
    QCOMPARE(frame->width(), FWindow->width());
    FWindow->resize(950, 500);
    QCOMPARE(frame->width(), 950);
  }

  void ToggleCheckApply() {
    QSignalSpy applied(FFrame, &TSpellerConfirmOptionsFrame::Applied);
    const int collapsedHeight = FFrame->height();
    QTest::mouseClick(FFrame->ExpandButton(), Qt::LeftButton);
    QVERIFY(FFrame->Expanded());
    // Expanding pulls the focus in from the outside line edit that init focused.
    QVERIFY(FFrame->ContainsFocus());
    QCOMPARE(FFrame->ExpandButton()->text(), QStringLiteral("Exclusions \u25B2"));
    QCOMPARE(FFrame->SettingsLabel()->text(), QStringLiteral("Editing..."));
    QVERIFY(FFrame->height() > collapsedHeight);
    QVERIFY(FFrame->ApplyButton()->isVisible() && FFrame->ApplyButton()->isEnabled());

    ClickCheckBox(FFrame->CheckBox(CRysoExcludeAbbreviations));
    QVERIFY(FFrame->CheckBox(CRysoExcludeAbbreviations)->isChecked());
    // Box clicks only stage a change; Options() keeps the applied set until Apply.
    QCOMPARE(FFrame->Options(), DefaultSpellerOptions); // not applied yet
    // Defaults is enabled because the boxes no longer match the default set.
    QVERIFY(FFrame->DefaultsButton()->isEnabled());

    QTest::mouseClick(FFrame->ApplyButton(), Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    TRySpellerOptions expected = DefaultSpellerOptions;
    expected.Include(CRysoExcludeAbbreviations);
    QCOMPARE(FFrame->Options(), expected);
    QVERIFY(!FFrame->Expanded());
    // Apply collapses the frame back to exactly the height measured before it expanded.
    QCOMPARE(FFrame->height(), collapsedHeight);
    QVERIFY(!FFrame->ApplyButton()->isVisible());
    QCOMPARE(Summary(),
             QStringLiteral("Currently Excluding: Words with numbers, Mixed case words in source, "
                            "Segments with source=target, Abbreviations, Latin words in source, "
                            "Single letters"));
    QCOMPARE(FFrame->ExpandButton()->text(), QStringLiteral("Exclusions \u25BC"));
  }

  // Applied is emitted even when no box changed, so a receiver cannot take the signal to mean the
  // options differ.
  void ApplyWithoutChangesStillCollapsesAndNotifies() {
    QSignalSpy applied(FFrame, &TSpellerConfirmOptionsFrame::Applied);
    FFrame->SetExpanded(true);
    QTest::mouseClick(FFrame->ApplyButton(), Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QVERIFY(!FFrame->Expanded());
    QCOMPARE(FFrame->Options(), DefaultSpellerOptions);
  }

  void UppercaseBoxDrivesTheInSourceBox() {
    FFrame->SetExpanded(true);
    QCheckBox* upper = FFrame->CheckBox(CRysoExcludeUppercaseWords);
    QCheckBox* inSource = FFrame->CheckBox(CRysoExcludeUppercaseWordsInSource);
    // The first click checks and disables the in-source box. The second click unchecks and
    // re-enables it, rather than restoring whatever state it had before.
    ClickCheckBox(upper);
    QVERIFY(inSource->isChecked());
    QVERIFY(!inSource->isEnabled());
    ClickCheckBox(upper);
    QVERIFY(!inSource->isChecked());
    QVERIFY(inSource->isEnabled());
  }

  void DefaultsThenUndoRestoresTheAppliedBoxes() {
    // This set differs from the defaults, so Defaults has something to change and starts enabled.
    const TRySpellerOptions applied{CRysoExcludeUppercaseWords, CRysoExcludeAbbreviations};
    FFrame->SetOptions(applied);
    QTest::mouseClick(FFrame->ExpandButton(), Qt::LeftButton);
    QVERIFY(FFrame->DefaultsButton()->isEnabled());
    QTest::mouseClick(FFrame->DefaultsButton(), Qt::LeftButton);
    // Defaults moves only the boxes: Checks shows the defaults while Options() still holds the
    // applied set. Defaults then disables itself because the boxes match.
    QCOMPARE(Checks(*FFrame), DefaultSpellerOptions);
    QCOMPARE(FFrame->Options(), applied);
    QVERIFY(!FFrame->DefaultsButton()->isEnabled());
    // After Defaults disables itself, the focus is on the words-with-numbers box rather than lost.
    QCOMPARE(QApplication::focusWidget(), FFrame->CheckBox(CRysoExcludeWordsWithNumbers));

    // The window's focus rule: the focus went elsewhere, so undo and collapse.
    FOutside->setFocus();
    QVERIFY(!FFrame->ContainsFocus());
    // The test plays the window's part by calling Undo and then collapsing. Undo puts the boxes
    // back to the applied set, which Checks confirms after the collapse.
    FFrame->Undo();
    FFrame->SetExpanded(false);
    QCOMPARE(Checks(*FFrame), applied);
    QCOMPARE(Summary(), QStringLiteral("Currently Excluding: UPPERCASE words, Abbreviations"));
  }

  void CollapsedFrameKeepsCheckBoxesFromTheFocus() {
    QVERIFY(!FFrame->Expanded());
    // A collapsed frame keeps its boxes disabled, so asking one for focus leaves ContainsFocus
    // false.
    FFrame->CheckBox(CRysoExcludeMixedCase)->setFocus();
    QVERIFY(!FFrame->ContainsFocus());
    QVERIFY(!FFrame->CheckBox(CRysoExcludeMixedCase)->isEnabled());
  }

  void NothingIsCutOff_data() {
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("expandFirst");
    // Each size runs twice, once set while collapsed and once set after expanding. The layout must
    // recompute when the font changes under an expanded frame too.
    for (int size : {8, 10, 14}) {
      QTest::addRow("%d pt", size) << size << false;
      QTest::addRow("%d pt, changed while expanded", size) << size << true;
    }
  }

  void NothingIsCutOff() {
    QFETCH(int, pointSize);
    QFETCH(bool, expandFirst);
    if (expandFirst)
      FFrame->SetExpanded(true);
    QFont font = FWindow->font();
    font.setPointSize(pointSize);
    FWindow->setFont(font);
    // Both the window font and the frame's own font size are set, as the window would set them.
    FFrame->SetFontSize(pointSize);
    FFrame->SetExpanded(true);
    // A narrow window: the frame never gets narrower than its check boxes need.
    FWindow->resize(200, 500);
    // The window narrows to its width at 200 pixels first, so this width depends on the frame's
    // minimum; a minimum of 560 gives a window 600 pixels wide.
    FWindow->resize(FFrame->minimumWidth() + 40, 500);

    // findChildren is recursive, so nested widgets are checked too. Overlap is tested only among
    // siblings, whose geometries share one coordinate system.
    const QList<QWidget*> children = FFrame->findChildren<QWidget*>();
    for (const QWidget* child : children) {
      if (!child->isVisible())
        continue;
      const QString fault = CutOff(child);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
      if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
        // The widget's own hint may still reflect the font it had before SetFontSize, so a freshly
        // built copy is measured as well.
        const QSize hint = FreshHint(button);
        QVERIFY2(hint.width() <= child->width() && hint.height() <= child->height(),
                 qPrintable(button->text()));
      }
      for (const QWidget* other : children) {
        if (other == child || !other->isVisible() || other->parentWidget() != child->parentWidget())
          continue;
        QVERIFY2(!child->geometry().intersects(other->geometry()),
                 qPrintable(
                     QStringLiteral("%1 overlaps %2")
                         .arg(child->metaObject()->className(), other->metaObject()->className())));
      }
    }
    // The last control ends inside the frame, and collapsing gives the one-line height back.
    const QRect defaults = FFrame->DefaultsButton()->geometry().translated(
        FFrame->DefaultsButton()->parentWidget()->pos());
    // Adding the parent's position moves the Defaults geometry one level up into frame
    // coordinates, where its bottom must be above the frame's height.
    QVERIFY(defaults.bottom() < FFrame->height());
    FFrame->SetExpanded(false);
    QCOMPARE(FFrame->height(), FFrame->ExpandButton()->height() + 1);
  }

private:
  std::unique_ptr<QWidget> FWindow;
  // Owned by FWindow as a Qt child; this pointer never deletes it.
  TSpellerConfirmOptionsFrame* FFrame = nullptr;
  QLineEdit* FOutside = nullptr;
};

QTEST_MAIN(TestOptionsFrame)
#include "TestOptionsFrame.moc"
