/*
 * The review window's collapsible options panel, drawn with Qt widgets over a TOptionsFrameState
 * that holds the state and the layout numbers. The children are built once. Every button and
 * check-box click goes through Guarded into the state, and after each change ShowState reads the
 * state back to set captions, check marks, enabled states and the height. SetFontSize passes font
 * metrics to the state, PlaceControls applies the rectangles it computes, and resize handling
 * keeps the state's width current. The frame watches its parent's resizes and spans the parent's
 * width unless the parent has a layout.
 */
#include "ui/USpellerConfirmOptionsFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QString>

#include <algorithm>
#include <exception>

namespace {

// The title of every message box that Guarded shows.
const QString ProductCaption = QStringLiteral("Veskora Ryvel SpellChecker");

QString ToQString(const std::u16string& aText) { return QString::fromStdU16String(aText); }

QRect ToQRect(const TFrameRect& aRect) {
  return {aRect.Left, aRect.Top, aRect.Width, aRect.Height};
}

// Runs a slot's work; no exception leaves the slot, the user sees it in a message box.
template <typename TWork> void Guarded(QWidget* aParent, TWork&& aWork) {
  // Exceptions stop here, inside the slot's lambda, so none travels back through Qt's signal
  // dispatch. A std::exception shows its what() text; anything else shows a fixed message.
  try {
    aWork();
  } catch (const std::exception& e) {
    QMessageBox::critical(aParent, ProductCaption, QString::fromUtf8(e.what()));
  } catch (...) {
    QMessageBox::critical(aParent, ProductCaption, QStringLiteral("Unexpected error."));
  }
}

} // namespace

// The order matters. The children must exist before they are connected. FollowParentWidth runs
// before SetFontSize so that width(), which SetFontSize hands to the state, is already the
// parent's width. SetFontSize places the controls, and IdleUpdate then shows the derived state.
TSpellerConfirmOptionsFrame::TSpellerConfirmOptionsFrame(QWidget* aParent) : QFrame(aParent) {
  setFrameShape(QFrame::NoFrame);
  // The height is fixed by setFixedHeight in ShowState; only the width is free to grow.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  CreateControls();
  ConnectControls();
  // Watches the parent's Resize events (see eventFilter); event() moves this watch when the frame
  // is re-parented.
  if (aParent != nullptr)
    aParent->installEventFilter(this);
  FollowParentWidth();
  SetFontSize(font().pointSize());
  IdleUpdate();
}

void TSpellerConfirmOptionsFrame::CreateControls() {
  FTopPanel = new QWidget(this);
  FExpandButton = new QPushButton(FTopPanel);
  // Not a tab stop, but a click focuses it, so that the frame keeps the focus while expanded.
  FExpandButton->setFocusPolicy(Qt::ClickFocus);
  // Off, so that a focused button of the frame does not become the dialog's default button and
  // take the Enter key.
  FExpandButton->setAutoDefault(false);
  FSettingsBevel = new QFrame(FTopPanel);
  FSettingsBevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FSettingsLabel = new QLabel(FSettingsBevel);
  FSettingsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  FMainPanel = new QFrame(this);
  FMainPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FExcludeGroupBox = new QGroupBox(QStringLiteral("Exclude"), FMainPanel);
  // Index i is the option's ordinal; CheckBox(), ShowState and ConnectControls all rely on this
  // mapping.
  for (int i = 0; i < RySpellerOptionCount; ++i)
    FChecks[i] = new QCheckBox(
        ToQString(TOptionsFrameState::CheckBoxCaption(static_cast<TRySpellerOption>(i))),
        FExcludeGroupBox);
  FApplyButton = new QPushButton(QStringLiteral("&Apply"), FMainPanel);
  FDefaultsButton = new QPushButton(QStringLiteral("&Defaults"), FMainPanel);
  FApplyButton->setAutoDefault(false);
  FDefaultsButton->setAutoDefault(false);

  FTopPanel->setObjectName(QStringLiteral("TopPanel"));
  FExpandButton->setObjectName(QStringLiteral("ExpandButton"));
  FSettingsBevel->setObjectName(QStringLiteral("SettingsBevel"));
  FSettingsLabel->setObjectName(QStringLiteral("SettingsLabel"));
  FMainPanel->setObjectName(QStringLiteral("MainPanel"));
  FExcludeGroupBox->setObjectName(QStringLiteral("ExcludeGroupBox"));
  // Names count from 1, so ordinal 0 is CheckBox1 and ordinal 3 is CheckBox4.
  for (int i = 0; i < RySpellerOptionCount; ++i)
    FChecks[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
  FApplyButton->setObjectName(QStringLiteral("ApplyButton"));
  FDefaultsButton->setObjectName(QStringLiteral("DefaultsButton"));
}

void TSpellerConfirmOptionsFrame::ConnectControls() {
  // Each slot runs through Guarded with this frame as parent, so a failure shows a message box
  // over the frame instead of escaping.
  connect(FExpandButton, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { ActionSettingsExecute(); }); });
  connect(FApplyButton, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { ActionApplyExecute(); }); });
  connect(FDefaultsButton, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { ActionSetDefaultsExecute(); }); });
  for (int i = 0; i < RySpellerOptionCount; ++i) {
    const auto option = static_cast<TRySpellerOption>(i);
    // clicked, not toggled: only the user's clicks count, not the frame setting the marks.
    connect(FChecks[i], &QCheckBox::clicked, this, [this, option](bool aChecked) {
      // Capturing by reference is fine here because Guarded runs the work at once, while option
      // and aChecked are still alive.
      Guarded(this, [&] { CheckBoxClick(option, aChecked); });
    });
  }
}

TRySpellerOptions TSpellerConfirmOptionsFrame::Options() const { return FState.Options(); }

void TSpellerConfirmOptionsFrame::SetOptions(TRySpellerOptions aOptions) {
  FState.SetOptions(aOptions);
  IdleUpdate();
}

bool TSpellerConfirmOptionsFrame::Expanded() const { return FState.Expanded(); }

void TSpellerConfirmOptionsFrame::SetExpanded(bool aExpanded) {
  FState.SetExpanded(aExpanded);
  IdleUpdate();
}

void TSpellerConfirmOptionsFrame::Undo() {
  FState.Undo();
  IdleUpdate();
}

// Measures the fonts the children have now. The caption width covers both toggle captions, and the
// check-box height is the tallest hint.
void TSpellerConfirmOptionsFrame::SetFontSize(int /*aSize*/) {
  const QFontMetrics labelMetrics(FSettingsLabel->font());
  const QFontMetrics buttonMetrics(FExpandButton->font());
  // Sized for the wider of the two captions, so that the toggle fits in both states.
  const int captionWidth =
      std::max(buttonMetrics.horizontalAdvance(ToQString(TOptionsFrameState::CollapsedCaption())),
               buttonMetrics.horizontalAdvance(ToQString(TOptionsFrameState::ExpandedCaption())));
  // Every check box gets the height of the tallest size hint, so the rows are evenly spaced.
  int checkBoxHeight = 0;
  for (const QCheckBox* box : FChecks)
    checkBoxHeight = std::max(checkBoxHeight, box->sizeHint().height());
  // The state turns these five measures into Layout(). PlaceControls reads that layout, so it must
  // run after this call, and ShowState then sets the height for the current state.
  FState.SetFontSize({labelMetrics.height(), captionWidth, width(), checkBoxHeight,
                      FExpandButton->sizeHint().height()});
  PlaceControls();
  ShowState();
}

// FrameActionListUpdate recomputes the derived values (summary, enabled states) before ShowState
// reads them; reversing the two would show stale values.
void TSpellerConfirmOptionsFrame::IdleUpdate() {
  FState.FrameActionListUpdate();
  ShowState();
}

// isAncestorOf covers children at any depth; with no focused widget the result is false.
bool TSpellerConfirmOptionsFrame::ContainsFocus() const {
  const QWidget* focused = QApplication::focusWidget();
  return focused != nullptr && (focused == this || isAncestorOf(focused));
}

// std::array::at throws std::out_of_range for an ordinal at or past RySpellerOptionCount.
QCheckBox* TSpellerConfirmOptionsFrame::CheckBox(TRySpellerOption aOption) const {
  return FChecks.at(aOption);
}

// The state decides what the toggle does; IdleUpdate then shows the new caption, the main panel's
// visibility and the height.
void TSpellerConfirmOptionsFrame::ActionSettingsExecute() {
  FState.ActionSettingsExecute();
  IdleUpdate();
}

void TSpellerConfirmOptionsFrame::ActionApplyExecute() {
  // Applied follows once the frame shows the stored options collapsed, so the window's handler
  // (a new check run) starts from the final state.
  FState.Apply();
  IdleUpdate();
  emit Applied();
}

void TSpellerConfirmOptionsFrame::ActionSetDefaultsExecute() {
  FState.Defaults();
  IdleUpdate();
  // After the reset, focus moves to a check box inside the panel. It stays within the frame even
  // if IdleUpdate has just disabled the Defaults button.
  FChecks[CRysoExcludeWordsWithNumbers]->setFocus(Qt::OtherFocusReason);
}

// SetChecked records an unapplied edit. For the uppercase option, the state's CheckBox4Click also
// runs, and IdleUpdate shows its effect at once, such as CheckBox5's enabled state.
void TSpellerConfirmOptionsFrame::CheckBoxClick(TRySpellerOption aOption, bool aChecked) {
  FState.SetChecked(aOption, aChecked);
  if (aOption == CRysoExcludeUppercaseWords)
    FState.CheckBox4Click();
  IdleUpdate();
}

void TSpellerConfirmOptionsFrame::ShowState() {
  FExpandButton->setText(ToQString(FState.ActionSettingsCaption()));
  ShowSummary();
  for (int i = 0; i < RySpellerOptionCount; ++i)
    FChecks[i]->setChecked(FState.Checked(static_cast<TRySpellerOption>(i)));
  FChecks[CRysoExcludeUppercaseWordsInSource]->setEnabled(FState.CheckBox5Enabled());
  FDefaultsButton->setEnabled(FState.DefaultsEnabled());

  // One flag drives both enabled and visible. Collapsed, the hidden and disabled main panel keeps
  // its check boxes out of the focus chain.
  const bool expanded = FState.MainPanelEnabled();
  FMainPanel->setEnabled(expanded);
  FMainPanel->setVisible(expanded);
  // Even collapsed, the frame keeps the width its expanded layout needs; FollowParentWidth
  // respects this minimum.
  setMinimumWidth(FState.ExpandedSize().Width);
  // The height changes with the state: one line collapsed, the full panel expanded.
  setFixedHeight(FState.Size().Height);
  // Expanded, the frame lies over the controls below it, as a drop-down does.
  if (expanded)
    raise();
}

// Applies every rectangle from the state's layout; it runs after SetFontSize. Later width changes
// go through resizeEvent and StretchTopLine instead.
void TSpellerConfirmOptionsFrame::PlaceControls() {
  const TOptionsFrameLayout& l = FState.Layout();
  FTopPanel->setGeometry(0, 0, width(), l.TopPanelHeight);
  FExpandButton->setGeometry(ToQRect(l.ExpandButton));
  StretchTopLine();

  // The main panel starts under the top line and reaches down to the expanded height ExpHeight.
  FMainPanel->setGeometry(0, l.TopPanelHeight, width(), l.ExpHeight - l.TopPanelHeight);
  FExcludeGroupBox->setGeometry(ToQRect(l.ExcludeGroupBox));
  // Each check box runs from its left edge to 8 pixels short of the group box's width; for
  // example, a width of 300 and a left of 10 give 282.
  for (int i = 0; i < RySpellerOptionCount; ++i)
    FChecks[i]->setGeometry(l.CheckBoxLefts[i], l.CheckBoxTops[i],
                            l.ExcludeGroupBox.Width - l.CheckBoxLefts[i] - 8, l.CheckBoxHeight);
  FApplyButton->setGeometry(ToQRect(l.ApplyButton));
  FDefaultsButton->setGeometry(ToQRect(l.DefaultsButton));
}

// Fits only the top line to the current width; it runs on every resize.
void TSpellerConfirmOptionsFrame::StretchTopLine() {
  const TOptionsFrameLayout& l = FState.Layout();
  FTopPanel->resize(width(), l.TopPanelHeight);
  FSettingsBevel->setGeometry(ToQRect(l.SettingsBevel));
  // The label sits inside its bevel, one pixel off the frame line at the top and bottom.
  FSettingsLabel->setGeometry(l.SettingsLabel.Left - l.SettingsBevel.Left, 1, l.SettingsLabel.Width,
                              l.SettingsBevel.Height - 2);
  // The label's width may have changed, so the summary is elided again.
  ShowSummary();
}

void TSpellerConfirmOptionsFrame::ShowSummary() {
  // A summary longer than its line ends in "…", and the whole text becomes the label's tooltip,
  // so that a large font never cuts the options off unseen.
  const QString full = ToQString(FState.SettingsLabelCaption());
  const QString shown =
      FSettingsLabel->fontMetrics().elidedText(full, Qt::ElideRight, FSettingsLabel->width());
  FSettingsLabel->setText(shown);
  // An empty tooltip removes it when the whole text fits.
  FSettingsLabel->setToolTip(shown == full ? QString() : full);
}

bool TSpellerConfirmOptionsFrame::event(QEvent* aEvent) {
  // The parent's resizes are watched, so the watch moves along when the frame is re-parented.
  if (aEvent->type() == QEvent::ParentAboutToChange && parent() != nullptr)
    parent()->removeEventFilter(this);
  // The base handler runs between the two steps: the filter leaves the old parent before the
  // change and joins the new parent after it.
  const bool result = QFrame::event(aEvent);
  if (aEvent->type() == QEvent::ParentChange && parent() != nullptr) {
    parent()->installEventFilter(this);
    // Takes on the new parent's width at once instead of waiting for its next resize.
    FollowParentWidth();
  }
  return result;
}

void TSpellerConfirmOptionsFrame::resizeEvent(QResizeEvent* aEvent) {
  QFrame::resizeEvent(aEvent);
  // The state learns the new width before StretchTopLine reads the layout. The main panel keeps
  // its height and takes only the width.
  FState.SetWidth(width());
  StretchTopLine();
  FMainPanel->resize(width(), FMainPanel->height());
}

bool TSpellerConfirmOptionsFrame::eventFilter(QObject* aWatched, QEvent* aEvent) {
  // Only the parent's Resize matters. The base result is returned, so the event is not swallowed.
  if (aWatched == parent() && aEvent->type() == QEvent::Resize)
    FollowParentWidth();
  return QFrame::eventFilter(aWatched, aEvent);
}

void TSpellerConfirmOptionsFrame::FollowParentWidth() {
  // A parent with a layout places the frame itself; otherwise the frame spans its parent.
  const QWidget* owner = parentWidget();
  if (owner == nullptr || owner->layout() != nullptr)
    return;
  // The width is the parent's width minus the frame's x, but never below the minimum. With a
  // parent of 400, x at 8 and a minimum of 350, the width is 392; with a parent of 300, it is 350.
  // The height is unchanged.
  resize(std::max(owner->width() - x(), minimumWidth()), height());
}
