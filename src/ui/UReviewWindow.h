// The review window: the word list and the excluded list with the buttons between them, the
// exclusion options frame above them, the segment panel below, the OK/Cancel/Help/About panel at
// the right, the menus and the status bar. It only shows the review logic's state and forwards
// the user's input to it: the review core owns the lists, their order, selection and focus, and
// the dialog logic decides which commands are enabled and what the menus read.
#pragma once

#include "review/UReviewDialog.h"
#include "review/UReviewView.h"
#include "review/UWordListPresentation.h"
#include "ui/UQtDesktop.h"

#include <QDialog>

#include <array>
#include <memory>

class QItemSelection;
class QItemSelectionModel;
class QLabel;
class QModelIndex;
class QListView;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTableView;
class QTextEdit;
class QTimer;
class TSpellerConfirmOptionsFrame;
class IAddendumSpellingChooser;
namespace Ryvel::Platform {
class IDesktopOpener;
class IPrompts;
} // namespace Ryvel::Platform

namespace Ryvel::Ui {

class TExcludedListModel;
class TWordListDelegate;
class TWordListModel;

// The window's caption.
inline constexpr const char* ReviewWindowCaption = "Veskora Ryvel Spell Checker (Russian)";

// The window's first size: 80% of the desktop (all monitors), truncated to whole pixels.
QSize ReviewWindowSize(const QRect& aDesktop);

class TReviewWindow : public QDialog, public IReviewView, public IReviewDialogHost {
  Q_OBJECT

public:
  // aCore is borrowed and must outlive the window; aParent owns the window (may be null).
  explicit TReviewWindow(TReviewCore& aCore, QWidget* aParent = nullptr);
  ~TReviewWindow() override;

  // 1 after OK, 2 after Cancel, Escape or the close box.
  int ModalResult() const;

  TReviewDialog& Dialog() { return *FDialog; }
  TWordListPresenter& Presenter() { return *FPresenter; }

  // The command update: enabled states, the options frame, the columns, the instance selector
  // and the segment panel. Runs by itself after every command, selection or focus change.
  void UpdateCommands();
  // The activation rule: font size 10, the first row and entry selected, a list focused.
  void Activate();
  // Sets the window's font to aSize points and lays the window out again.
  void ApplyFontSize(int aSize);

  // The program that opens exported workbooks and documents (the desktop's, unless replaced).
  void SetDesktopOpener(std::unique_ptr<Ryvel::Platform::IDesktopOpener> aOpener) {
    FOpener = std::move(aOpener);
  }

  // A menu as the data and the dialog's captions say now; the caller owns it.
  std::unique_ptr<QMenu> BuildMenu(TMenuId aMenu);

  // Parts, for tests and the window's own use.
  QAction* Action(TActionId aId) const { return FActions[static_cast<size_t>(aId)]; }
  QTableView* WordList() const { return FWordList; }
  QListView* ExcludedList() const { return FExcludedList; }
  TExcludedListModel* ExcludedListModel() const { return FExcludedModel; }
  TWordListModel* WordListModel() const { return FModel; }
  TWordListDelegate* WordListDelegate() const { return FDelegate; }
  TSpellerConfirmOptionsFrame* OptionsFrame() const { return FOptionsFrame; }
  QLabel* ExcludedLabel() const { return FExcludedLabel; }
  QSpinBox* InstanceSpin() const { return FInstanceSpin; }
  QLabel* SegmentCountLabel() const { return FSegmentCountLabel; }
  QTextEdit* SourceView() const { return FSourceView; }
  QTextEdit* TargetView() const { return FTargetView; }
  QLabel* StatusLabel() const { return FStatusLabel; }
  QProgressBar* ProgressBar() const { return FProgressBar; }
  QPushButton* OkButton() const { return FOkButton; }
  QPushButton* CancelButton() const { return FCancelButton; }
  QMenuBar* MenuBar() const { return FMenuBar; }
  QWidget* SegmentPanel() const { return FSegmentPanel; }

  // IReviewView
  void BeginUpdate() override;
  void EndUpdate() override;
  void ShowProgressBar(int aMaximum) override;
  void SetProgressPosition(int aPosition) override;
  void HideProgressBar() override;
  void WordListChanged() override;
  void ExcludedListChanged() override;
  void SelectionChanged() override;
  void ShowStatistics(const std::u16string& aText) override;
  void ResizeListColumns() override;
  void WorkingModeChanged() override;
  void FocusList(bool aExcludedList) override;
  void ScrollFocusedRowIntoView() override;

  // IReviewDialogHost
  void OpenPopup(TMenuId aMenu) override;
  void ShowHelp() override;
  void ShowAbout() override;
  void ExportWords(TExportList aList, TExportTarget aTarget) override;
  void ManageAddendums() override;
  void SetAddendumFolder() override;
  void FontSizeChanged(int aSize) override;

protected:
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
  void showEvent(QShowEvent* aEvent) override;
  void contextMenuEvent(QContextMenuEvent* aEvent) override;

private:
  void CreateActions();
  void CreateMenuBar();
  QWidget* CreateRightPanel();
  QWidget* CreateWordListPanel();
  QWidget* CreateSegmentPanel();
  void ConnectLists();
  void FillMenu(QMenu& aMenu, const std::vector<TMenuItem>& aItems);
  void PlaceCentred(QWidget* aParent);

  void LayoutWordListPanel();
  void LayoutSegmentPanel();
  void UpdateExcludedCaption();
  void WidenColumnsForFont(int aSize);

  // Copies the core's state into the widgets.
  void Flush();
  void ShowWordSelection();
  void ShowExcludedSelection();
  void ShowSelection(QItemSelectionModel& aSelection, const QItemSelection& aWanted,
                     const QModelIndex& aCurrent);
  void ShowSpin();
  void ShowInstanceView(const TShownInstance& aShown);

  // The user's input, passed to the logic.
  void ExecuteAction(TActionId aId);
  void TakeWordSelection();
  void TakeExcludedSelection();
  void ListFocusChanged(TActiveList aList, bool aEntered);
  void ApplyListShortcuts();
  void OpenContextMenu(TMenuId aMenu, const QPoint& aGlobalPos);
  // The active addendums' entries of a list context menu, at the current end of aMenu.
  void AddAddendumEntries(QMenu& aMenu, TActiveList aList);
  void TypeAhead(const QString& aText);
  void ShowTooltip(const QPoint& aPos, const QPoint& aGlobalPos);
  void ScheduleUpdate();

  // Runs aSlot and shows any error in a message box instead of letting it leave the slot.
  template <typename F> void Guarded(F&& aSlot);

  TReviewCore& FCore;
  std::unique_ptr<TWordListPresenter> FPresenter;
  std::unique_ptr<TReviewDialog> FDialog;
  // What the addendum commands ask the user through.
  std::unique_ptr<Ryvel::Platform::IPrompts> FPrompts;
  std::unique_ptr<IAddendumSpellingChooser> FSpellingChooser;

  std::array<QAction*, static_cast<size_t>(TActionId::HelpAbout) + 1> FActions{};
  QMenuBar* FMenuBar = nullptr;
  QSplitter* FSplitter = nullptr;
  QWidget* FWordListPanel = nullptr;
  TSpellerConfirmOptionsFrame* FOptionsFrame = nullptr;
  QLabel* FWordListLabel = nullptr;
  QLabel* FExcludedLabel = nullptr;
  QTableView* FWordList = nullptr;
  TWordListModel* FModel = nullptr;
  TWordListDelegate* FDelegate = nullptr;
  QListView* FExcludedList = nullptr;
  TExcludedListModel* FExcludedModel = nullptr;
  QPushButton* FDiscardButton = nullptr;
  QPushButton* FDiscardMenuButton = nullptr;
  QPushButton* FAcceptButton = nullptr;
  QPushButton* FAcceptMenuButton = nullptr;
  QWidget* FSegmentPanel = nullptr;
  QLabel* FInstanceLabel = nullptr;
  QSpinBox* FInstanceSpin = nullptr;
  QLabel* FSegmentCountLabel = nullptr;
  QTextEdit* FSourceView = nullptr;
  QTextEdit* FTargetView = nullptr;
  QStatusBar* FStatusBar = nullptr;
  QLabel* FStatusLabel = nullptr;
  QProgressBar* FProgressBar = nullptr;
  QWidget* FRightPanel = nullptr;
  QPushButton* FOkButton = nullptr;
  QPushButton* FCancelButton = nullptr;
  QTimer* FUpdateTimer = nullptr;

  // Nesting depth of BeginUpdate/EndUpdate and what changed meanwhile.
  int FUpdateDepth = 0;
  bool FSelectionChanged = false;
  bool FScrollPending = false;
  // Set while the window copies the core's state into the widgets, so that the widgets'
  // signals are not taken for the user's input.
  bool FShowingState = false;
  // The options frame's collapsed height: the labels and lists stand below it.
  int FFrameLineHeight = 0;
  bool FActivated = false;
  // The list whose focus shortcuts exist now.
  TActiveList FShortcutList = TActiveList::None;

  // Where the exports go.
  std::unique_ptr<Ryvel::Platform::IClipboard> FClipboard = std::make_unique<TQtClipboard>();
  std::unique_ptr<Ryvel::Platform::IDesktopOpener> FOpener = std::make_unique<TQtOpener>();
};

} // namespace Ryvel::Ui
