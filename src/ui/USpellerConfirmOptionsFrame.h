// The collapsible exclusion options panel at the top of the review window: a toggle and a
// summary line when collapsed; eight check boxes, Apply and Defaults when expanded. A thin view
// over TOptionsFrameState, which holds the state and the layout arithmetic.
#pragma once

#include "model/URySpellerClasses.h"
#include "review/UOptionsFrame.h"

#include <QFrame>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

class TSpellerConfirmOptionsFrame : public QFrame {
  Q_OBJECT

public:
  explicit TSpellerConfirmOptionsFrame(QWidget* aParent = nullptr);

  // The applied options (what the check uses). Setting a different set also sets the check
  // boxes; setting the same set leaves them as the user left them.
  TRySpellerOptions Options() const;
  void SetOptions(TRySpellerOptions aOptions);

  // Expanded, the frame is tall enough for its check boxes and drawn above its siblings;
  // collapsed, it is one line high and its check boxes cannot take the focus.
  bool Expanded() const;
  void SetExpanded(bool aExpanded);

  // Throws away the unapplied edits: the check boxes show the applied options again.
  void Undo();

  // Re-lays out the frame for the font it now has (the window sets the font first); aSize is
  // not used. Afterwards height() is the frame's height in its current state.
  void SetFontSize(int aSize);

  // The frame's action update: the summary line, CheckBox5's and Defaults' enabled states. The
  // frame runs it after its own commands; the window also runs it with its command update.
  void IdleUpdate();

  // True when the focused widget is the frame or inside it.
  bool ContainsFocus() const;

  // The check boxes by option ordinal, and the other children, for the window's tests.
  QCheckBox* CheckBox(TRySpellerOption aOption) const;
  QPushButton* ExpandButton() const { return FExpandButton; }
  QPushButton* ApplyButton() const { return FApplyButton; }
  QPushButton* DefaultsButton() const { return FDefaultsButton; }
  QLabel* SettingsLabel() const { return FSettingsLabel; }

signals:
  // Raised after Apply stored the new options in Options().
  void Applied();

protected:
  bool event(QEvent* aEvent) override;
  void resizeEvent(QResizeEvent* aEvent) override;
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
  void CreateControls();
  void ConnectControls();
  void ActionSettingsExecute();
  void ActionApplyExecute();
  void ActionSetDefaultsExecute();
  void CheckBoxClick(TRySpellerOption aOption, bool aChecked);
  // Shows the state: captions, check marks, enabled states, the frame's height.
  void ShowState();
  void PlaceControls();
  void StretchTopLine();
  void ShowSummary();
  void FollowParentWidth();

  TOptionsFrameState FState;

  // Children, owned by Qt's parent-child tree.
  QWidget* FTopPanel = nullptr;
  QPushButton* FExpandButton = nullptr;
  QFrame* FSettingsBevel = nullptr;
  QLabel* FSettingsLabel = nullptr;
  QFrame* FMainPanel = nullptr;
  QGroupBox* FExcludeGroupBox = nullptr;
  std::array<QCheckBox*, RySpellerOptionCount> FChecks{};
  QPushButton* FApplyButton = nullptr;
  QPushButton* FDefaultsButton = nullptr;
};
