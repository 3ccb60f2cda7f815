/*
 * Builds the Qt review window over a TReviewCore. Menus, captions and command states come from
 * TReviewDialog, list contents come from the two models, and selection state is copied both ways
 * between the widgets and the core. Widget events (selection, focus, double clicks, header clicks,
 * menus) become calls on the dialog, the presenter or the core, wrapped in Guarded so an exception
 * ends in a message box. The core reports changes through the IReviewView methods. Calls made
 * between BeginUpdate and EndUpdate only set flags, and Flush applies them once. FShowingState
 * marks the window's own writes to the selection and the spin box, so their handlers do not copy
 * them back into the core.
 */
#include "ui/UReviewWindow.h"

#include "review/UReviewAddendums.h"
#include "review/UReviewExport.h"
#include "review/USegmentPanel.h"
#include "speller/UAddendums.h"
#include "ui/UAboutBox.h"
#include "ui/UAddendumWindows.h"
#include "ui/UExcludedListModel.h"
#include "ui/UFontMeasure.h"
#include "ui/UHelp.h"
#include "ui/UQtPrompts.h"
#include "ui/USpellerConfirmOptionsFrame.h"
#include "ui/UWordListDelegate.h"
#include "ui/UWordListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace Ryvel::Ui {

namespace {

// Caption of the message boxes that Guarded shows.
constexpr const char* ErrorCaption = "Veskora Ryvel SpellChecker";

// Pixel sizes for the panels that LayoutWordListPanel and LayoutSegmentPanel place by hand,
// without Qt layouts.
constexpr int RightPanelWidth = 80;
constexpr int ExcludedListWidth = 140;
constexpr int SegmentPanelHeight = 139;
constexpr int SplitterHandleWidth = 5;
// Least height of each splitter pane. It is also the least the word list pane gets when the window
// is short.
constexpr int SplitterMinimum = 120;
constexpr int MinimumWidth = 540;
constexpr int MinimumHeight = 360;
// The two button pairs between the lists.
constexpr int MoveButtonWidth = 28;
// The narrow ▼ button right of each arrow button.
constexpr int MenuButtonWidth = 18;
constexpr int MoveButtonHeight = 25;
constexpr int MoveButtonGap = 4;
// Vertical distance from the top of the ► pair to the top of the ◄ pair.
constexpr int SecondPairOffset = 32;
// Word list columns.
constexpr int WordColumnWidth = 100;
// A drag that makes the Word column narrower than this snaps it back.
constexpr int WordColumnMinimum = 60;
constexpr int CountColumnWidth = 68;
// Least width the header allows any section.
constexpr int CountColumnMinimum = 40;
// How long a suggestion tooltip stays, as the word list logic offers it.
constexpr int TooltipShowTime = 3000;

// The word list: its type-ahead search is the review's own rule.
class TWordListView : public QTableView {
public:
  using TSearch = std::function<void(const QString&)>;
  // Word list view whose type-ahead goes to a callback instead of the view's own search.
  explicit TWordListView(QWidget* aParent) : QTableView(aParent) {}
  void SetSearch(TSearch aSearch) { FSearch = std::move(aSearch); }
  // Overrides QAbstractItemView's built-in search. With no callback set, typing does nothing.
  void keyboardSearch(const QString& aSearch) override {
    if (!FSearch || aSearch.isEmpty())
      return;
    // Keys typed in quick succession extend the text searched for.
    if (!FTyping.isValid() || FTyping.elapsed() > QApplication::keyboardInputInterval())
      FTyped.clear();
    // Example: "c" then "a" within the interval searches "c" and then "ca". A pause longer than
    // the interval starts again from "a".
    FTyped += aSearch;
    // The clock restarts on each key, so the interval counts from the last key, not the first.
    FTyping.start();
    FSearch(FTyped);
  }

private:
  TSearch FSearch;
  // Text of the current burst of keys.
  QString FTyped;
  QElapsedTimer FTyping;
};

// Buttons made here never become the dialog default on focus, so Enter still goes to OK.
QPushButton* MakeButton(const QString& aText, QWidget* aParent) {
  auto* b = new QPushButton(aText, aParent);
  b->setAutoDefault(false);
  return b;
}

// A list's selected rows as one selection range per run of neighbours, so that selecting every
// row of a long list costs one range.
QItemSelection SelectedRuns(int aCount, const std::function<bool(int)>& aSelected,
                            const std::function<QItemSelectionRange(int, int)>& aRange) {
  // Example: with rows 2, 3, 4 and 7 of 10 selected, the result holds two ranges, (2,4) and (7,7).
  QItemSelection runs;
  for (int first = 0; first < aCount; ++first) {
    if (!aSelected(first))
      continue;
    int last = first;
    while (last + 1 < aCount && aSelected(last + 1))
      ++last;
    runs.append(aRange(first, last));
    // Jumps to the end of the run. The loop's ++first then lands on the row that ended it, which
    // the next test skips.
    first = last;
  }
  return runs;
}

} // namespace

// Widening to long long keeps width*4 from overflowing int. Example: a 1366×768 desktop gives
// 1092×614.
QSize ReviewWindowSize(const QRect& aDesktop) {
  // Four fifths, truncated, is 80% without a floating-point rounding step.
  return QSize(static_cast<int>(static_cast<long long>(aDesktop.width()) * 4 / 5),
               static_cast<int>(static_cast<long long>(aDesktop.height()) * 4 / 5));
}

// Runs a slot body and turns any exception into a critical message box owned by the window, so no
// exception leaves a Qt slot or event handler.
template <typename F> void TReviewWindow::Guarded(F&& aSlot) {
  try {
    aSlot();
  } catch (const std::exception& e) {
    QMessageBox::critical(this, QString::fromLatin1(ErrorCaption), QString::fromUtf8(e.what()));
  } catch (...) {
    QMessageBox::critical(this, QString::fromLatin1(ErrorCaption),
                          QStringLiteral("An unexpected error occurred."));
  }
}

// ---------------------------------------------------------------------------------------------
// Creation

TReviewWindow::TReviewWindow(TReviewCore& aCore, QWidget* aParent)
    : QDialog(aParent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      FCore(aCore), FPresenter(std::make_unique<TWordListPresenter>(aCore)) {
  // The object names let style sheets and tests find the window and its parts.
  setWindowTitle(QString::fromLatin1(ReviewWindowCaption));
  setObjectName(QStringLiteral("SpellerConfirmDialog"));
  setSizeGripEnabled(true);
  // The logic first: the menus and captions come from it.
  FDialog = std::make_unique<TReviewDialog>(aCore, this);
  // The prompts and the spelling chooser borrow this window as the owner of their dialogs.
  FPrompts = std::make_unique<TQtPrompts>(this);
  FSpellingChooser = std::make_unique<TQtSpellingChooser>(this);

  // Single-shot with interval zero, so many ScheduleUpdate calls in one pass of the event loop end
  // in one UpdateCommands once control returns to the loop.
  FUpdateTimer = new QTimer(this);
  FUpdateTimer->setSingleShot(true);
  FUpdateTimer->setInterval(0);
  connect(FUpdateTimer, &QTimer::timeout, this, [this] { Guarded([this] { UpdateCommands(); }); });

  // Actions must exist before the menu bar and the panels, which look them up through Action().
  CreateActions();
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  CreateMenuBar();
  root->setMenuBar(FMenuBar);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(4, 4, 0, 0);
  body->setSpacing(4);
  // The word list pane is on top and the segment pane below. Only the top pane takes extra height,
  // and neither pane can collapse.
  FSplitter = new QSplitter(Qt::Vertical, this);
  FSplitter->setHandleWidth(SplitterHandleWidth);
  FSplitter->setChildrenCollapsible(false);
  FSplitter->addWidget(CreateWordListPanel());
  FSplitter->addWidget(CreateSegmentPanel());
  FSplitter->setStretchFactor(0, 1);
  FSplitter->setStretchFactor(1, 0);
  body->addWidget(FSplitter, 1);
  body->addWidget(CreateRightPanel());
  root->addLayout(body, 1);

  FStatusBar = new QStatusBar(this);
  FStatusBar->setSizeGripEnabled(false);
  FStatusLabel = new QLabel(FStatusBar);
  FStatusBar->addWidget(FStatusLabel, 1);
  root->addWidget(FStatusBar);
  // The progress bar is in no layout. ShowProgressBar places it over the status bar by hand.
  FProgressBar = new QProgressBar(this);
  FProgressBar->setTextVisible(false);
  FProgressBar->hide();

  // Connections come only after both lists and their models exist.
  ConnectLists();

  setMinimumSize(MinimumWidth, MinimumHeight);
  // ApplyFontSize lays out the panels, so it needs every panel created.
  ApplyFontSize(FDialog->FontSize());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    resize(ReviewWindowSize(screen->virtualGeometry()));
  // Example: a window 864 high gives the segment pane 139 and the list pane 725. Below a height of
  // 259 the list pane keeps 120.
  FSplitter->setSizes(
      {std::max(height() - SegmentPanelHeight, SplitterMinimum), SegmentPanelHeight});
  // Centring comes after the resize, since it uses the final width and height.
  PlaceCentred(aParent);

  // What the first run left: options, lists, statistics.
  FOptionsFrame->SetOptions(aCore.Options().Speller);
  FStatusLabel->setText(ToQString(aCore.StatusText()));
  // The models learn of their lists before the selections are shown, so ShowWordSelection sees
  // their row counts.
  FModel->ListChanged();
  FExcludedModel->ListChanged();
  ShowWordSelection();
  ShowExcludedSelection();
  UpdateExcludedCaption();
  UpdateCommands();
}

// The order of these deletions matters, as the next comment says; reorder with care.
TReviewWindow::~TReviewWindow() {
  // The list, its model and delegate refer to the presenter, which goes before the children.
  delete FWordList;
  delete FModel;
}

// An accepted dialog gives 1; rejecting or closing the window gives 2.
int TReviewWindow::ModalResult() const { return result() == QDialog::Accepted ? 1 : 2; }

void TReviewWindow::CreateActions() {
  // Makes one QAction per ActionTable entry, stored at its id in FActions, where Action() and
  // ApplyListShortcuts find it.
  for (const TActionInfo& info : ActionTable()) {
    auto* action = new QAction(ToQString(info.Caption), this);
    action->setObjectName(
        QString::fromLatin1(info.Name.data(), static_cast<qsizetype>(info.Name.size())));
    if (!info.Shortcut.empty())
      action->setShortcut(QKeySequence(
          QString::fromLatin1(info.Shortcut.data(), static_cast<qsizetype>(info.Shortcut.size()))));
    // Window context lets a shortcut fire while any child of the review window has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    const TActionId id = info.Id;
    // Every route to a command, whether menu, button or shortcut, ends in ExecuteAction with the
    // action's id.
    connect(action, &QAction::triggered, this, [this, id] { ExecuteAction(id); });
    // Adding the action to the window keeps its shortcut live when no menu holding it is open.
    addAction(action);
    FActions[static_cast<size_t>(id)] = action;
  }
}

void TReviewWindow::CreateMenuBar() {
  FMenuBar = new QMenuBar(this);
  for (const TMenuItem& item : MenuItems(TMenuId::MainMenu)) {
    // Only submenus at the top of the main menu become menu bar entries. Other kinds are skipped
    // there.
    if (item.Kind != TMenuItemKind::Submenu)
      continue;
    QMenu* menu = FMenuBar->addMenu(ToQString(item.Caption));
    // The lambda keeps this pointer into the menu table, so that table has to stay alive as long
    // as the window.
    const std::vector<TMenuItem>* items = &item.Items;
    // The entries are made afresh each time the menu opens, after a command update.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, items] {
      Guarded([&] {
        UpdateCommands();
        menu->clear();
        FillMenu(*menu, *items);
      });
    });
    // A first fill now, so the menu has entries before it is ever opened.
    FillMenu(*menu, *items);
  }
}

QWidget* TReviewWindow::CreateRightPanel() {
  auto* panel = new QWidget(this);
  FRightPanel = panel;
  panel->setObjectName(QStringLiteral("RightPanel"));
  panel->setFixedWidth(RightPanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(6);
  FOkButton = new QPushButton(QStringLiteral("OK"), panel);
  // OK is the dialog default, so Enter accepts the window unless the focused control takes the
  // key.
  FOkButton->setDefault(true);
  connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);
  FCancelButton = MakeButton(QStringLiteral("Cancel"), panel);
  connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
  QAction* help = Action(TActionId::HelpHelp);
  QAction* about = Action(TActionId::HelpAbout);
  auto* helpButton = MakeButton(help->text(), panel);
  auto* aboutButton = MakeButton(about->text(), panel);
  // The Help and About buttons trigger the same actions as the menu entries and follow those
  // actions' enabled state through QAction::changed.
  connect(helpButton, &QPushButton::clicked, help, &QAction::trigger);
  connect(aboutButton, &QPushButton::clicked, about, &QAction::trigger);
  connect(help, &QAction::changed, helpButton,
          [help, helpButton] { helpButton->setEnabled(help->isEnabled()); });
  connect(about, &QAction::changed, aboutButton,
          [about, aboutButton] { aboutButton->setEnabled(about->isEnabled()); });
  for (QPushButton* b : {FOkButton, FCancelButton, helpButton, aboutButton})
    layout->addWidget(b);
  layout->addStretch(1);
  return panel;
}

QWidget* TReviewWindow::CreateWordListPanel() {
  // LayoutWordListPanel places this panel's children by hand, so that the options frame can lie
  // over the lists.
  FWordListPanel = new QWidget(this);
  FWordListPanel->setObjectName(QStringLiteral("WordListPanel"));
  FWordListPanel->setMinimumHeight(SplitterMinimum);

  FOptionsFrame = new TSpellerConfirmOptionsFrame(FWordListPanel);
  // Expanded, the frame lies over the lists and must hide them.
  FOptionsFrame->setAutoFillBackground(true);
  FWordListLabel = new QLabel(QStringLiteral("&Unknown Words"), FWordListPanel);
  FExcludedLabel = new QLabel(FWordListPanel);

  auto* list = new TWordListView(FWordListPanel);
  FWordList = list;
  FWordList->setObjectName(QStringLiteral("WordListView"));
  // The model and the delegate both read the core through the presenter. The model is parented to
  // the window.
  FModel = new TWordListModel(FCore, *FPresenter, this);
  FWordList->setModel(FModel);
  FDelegate = new TWordListDelegate(FCore, *FPresenter, *FWordList);
  FWordList->setItemDelegate(FDelegate);
  FWordList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FWordList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FWordList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves the focus out of the list instead of between its cells.
  FWordList->setTabKeyNavigation(false);
  FWordList->setShowGrid(false);
  FWordList->setWordWrap(false);
  FWordList->setCornerButtonEnabled(false);
  FWordList->setContextMenuPolicy(Qt::CustomContextMenu);
  FWordList->verticalHeader()->hide();
  // Every row has one height, which ApplyFontSize sets from the font.
  FWordList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = FWordList->horizontalHeader();
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setMinimumSectionSize(CountColumnMinimum);
  // The last column takes whatever width the first two leave.
  header->setStretchLastSection(true);
  header->resizeSection(ColWord, WordColumnWidth);
  header->resizeSection(ColInstances, CountColumnWidth);
  // Tracking sends mouse moves without a pressed button. eventFilter passes them to the presenter.
  FWordList->viewport()->setMouseTracking(true);
  // The viewport's filter catches mouse moves and tooltips. The view's own filter catches its
  // focus changes.
  FWordList->viewport()->installEventFilter(this);
  FWordList->installEventFilter(this);
  // Typed text reaches TypeAhead through the view's keyboardSearch.
  list->SetSearch([this](const QString& aText) { Guarded([&] { TypeAhead(aText); }); });
  FWordListLabel->setBuddy(FWordList);

  FExcludedList = new QListView(FWordListPanel);
  FExcludedList->setObjectName(QStringLiteral("ExcludedListBox"));
  FExcludedModel = new TExcludedListModel(FCore, this);
  FExcludedList->setModel(FExcludedModel);
  FExcludedList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FExcludedList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Uniform sizes let the view skip measuring each row.
  FExcludedList->setUniformItemSizes(true);
  FExcludedList->setContextMenuPolicy(Qt::CustomContextMenu);
  FExcludedList->installEventFilter(this);
  FExcludedLabel->setBuddy(FExcludedList);

  // Makes one of the four small buttons between the lists. Each takes no focus, triggers its
  // action and follows that action's enabled state.
  const auto moveButton = [this](const QString& aText, TActionId aId) {
    auto* b = MakeButton(aText, FWordListPanel);
    // NoFocus keeps a click from pulling the focus off the list the command acts on, which would
    // otherwise run ListFocusChanged.
    b->setFocusPolicy(Qt::NoFocus);
    QAction* action = Action(aId);
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    return b;
  };
  FDiscardButton = moveButton(QStringLiteral("\u25BA"), TActionId::DiscardSelection);
  FDiscardMenuButton = moveButton(QStringLiteral("\u25BC"), TActionId::DiscardMenu);
  FAcceptButton = moveButton(QStringLiteral("\u25C4"), TActionId::AcceptSelection);
  FAcceptMenuButton = moveButton(QStringLiteral("\u25BC"), TActionId::AcceptMenu);

  // Resize events of the panels reach eventFilter, which lays them out again.
  FWordListPanel->installEventFilter(this);
  FOptionsFrame->installEventFilter(this);
  // Applied options go to the dialog, and the command states are updated at once.
  connect(FOptionsFrame, &TSpellerConfirmOptionsFrame::Applied, this, [this] {
    Guarded([this] {
      FDialog->ApplySpellerOptions(FOptionsFrame->Options());
      UpdateCommands();
    });
  });
  return FWordListPanel;
}

QWidget* TReviewWindow::CreateSegmentPanel() {
  FSegmentPanel = new QWidget(this);
  FSegmentPanel->setObjectName(QStringLiteral("SegmentPanel"));
  FSegmentPanel->setMinimumHeight(SplitterMinimum);
  FInstanceLabel = new QLabel(QStringLiteral("&Instance"), FSegmentPanel);
  FInstanceSpin = new QSpinBox(FSegmentPanel);
  FInstanceSpin->setAlignment(Qt::AlignRight);
  // The range stays empty until ShowSpin sets the dialog's range.
  FInstanceSpin->setRange(0, 0);
  FInstanceLabel->setBuddy(FInstanceSpin);
  FSegmentCountLabel = new QLabel(QStringLiteral("of 0"), FSegmentPanel);
  // Both segment views are read-only plain text. An always-shown scroll bar keeps the width left
  // for text from changing with the content.
  for (QTextEdit** view : {&FSourceView, &FTargetView}) {
    *view = new QTextEdit(FSegmentPanel);
    (*view)->setReadOnly(true);
    (*view)->setTabChangesFocus(true);
    (*view)->setAcceptRichText(false);
    (*view)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (*view)->setContextMenuPolicy(Qt::NoContextMenu);
  }
  FSourceView->setObjectName(QStringLiteral("SourceSegmentEdit"));
  FTargetView->setObjectName(QStringLiteral("TargetSegmentEdit"));
  // FShowingState is set while ShowSpin writes the range and the value, so only the user's changes
  // reach SetSpinPosition.
  connect(FInstanceSpin, &QSpinBox::valueChanged, this, [this](int aValue) {
    if (FShowingState)
      return;
    Guarded([&] {
      FDialog->SetSpinPosition(aValue);
      UpdateCommands();
    });
  });
  FSegmentPanel->installEventFilter(this);
  return FSegmentPanel;
}

void TReviewWindow::ConnectLists() {
  // After a model refresh the widget's selection is stale, so the next Flush shows the core's
  // selection again.
  connect(FModel, &TWordListModel::Refreshed, this, [this] { FSelectionChanged = true; });
  QItemSelectionModel* selection = FWordList->selectionModel();
  // A change of the selection and a change of the current row both copy the widget's state into
  // the core.
  connect(selection, &QItemSelectionModel::selectionChanged, this,
          [this] { Guarded([this] { TakeWordSelection(); }); });
  connect(selection, &QItemSelectionModel::currentChanged, this,
          [this] { Guarded([this] { TakeWordSelection(); }); });
  QItemSelectionModel* excluded = FExcludedList->selectionModel();
  connect(excluded, &QItemSelectionModel::selectionChanged, this,
          [this] { Guarded([this] { TakeExcludedSelection(); }); });
  connect(excluded, &QItemSelectionModel::currentChanged, this,
          [this] { Guarded([this] { TakeExcludedSelection(); }); });
  connect(FWordList, &QTableView::doubleClicked, this, [this] {
    Guarded([this] {
      FDialog->WordListDoubleClick();
      UpdateCommands();
    });
  });
  connect(FExcludedList, &QListView::doubleClicked, this, [this] {
    Guarded([this] {
      FDialog->ExcludedListDoubleClick();
      UpdateCommands();
    });
  });
  connect(FWordList->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int aColumn) {
    Guarded([&] {
      FPresenter->ColumnClick(aColumn);
      UpdateCommands();
    });
  });
  // Dragging the Word column below its minimum snaps it back. Any column resize asks the dialog
  // for a list resize, which the next command update picks up.
  connect(FWordList->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int aColumn, int, int aNewSize) {
            if (aColumn == ColWord && aNewSize < WordColumnMinimum)
              FWordList->horizontalHeader()->resizeSection(ColWord, WordColumnMinimum);
            FDialog->RequestListResize();
            ScheduleUpdate();
          });
  connect(FWordList, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
    // The request gives a point in viewport coordinates; it is mapped to a global one for exec.
    OpenContextMenu(TMenuId::WordListPopup, FWordList->viewport()->mapToGlobal(aPos));
  });
  connect(FExcludedList, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
    OpenContextMenu(TMenuId::ExcludedPopup, FExcludedList->viewport()->mapToGlobal(aPos));
  });
}

// With a parent, the window is centred on the parent's top-level frame; otherwise on the primary
// screen's free area. With neither, its position is left as it is.
void TReviewWindow::PlaceCentred(QWidget* aParent) {
  QRect area;
  if (aParent != nullptr)
    area = aParent->window()->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isValid())
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// ---------------------------------------------------------------------------------------------
// Menus

void TReviewWindow::FillMenu(QMenu& aMenu, const std::vector<TMenuItem>& aItems) {
  // Builds a menu from the table, recursing into submenus. Captions, visibility and enabled state
  // of submenus and renamed entries come from the dialog; shared actions carry the state
  // UpdateCommands gave them.
  for (const TMenuItem& item : aItems) {
    switch (item.Kind) {
    case TMenuItemKind::Separator:
      aMenu.addSeparator();
      break;
    case TMenuItemKind::Submenu: {
      QMenu* sub = aMenu.addMenu(ToQString(FDialog->Caption(item)));
      sub->menuAction()->setVisible(FDialog->Visible(item));
      sub->menuAction()->setEnabled(FDialog->Enabled(item));
      FillMenu(*sub, item.Items);
      break;
    }
    case TMenuItemKind::Action: {
      QAction* action = Action(item.Action);
      const QString caption = ToQString(FDialog->Caption(item));
      // Where the caption matches, the shared action itself goes in, and Qt shows its shortcut.
      if (caption == action->text()) {
        aMenu.addAction(action);
        break;
      }
      // An item whose caption follows the working mode: the same command under its own caption.
      QString text = caption;
      // A plain entry shows no shortcut of its own, so the shortcut text follows a tab, where Qt
      // menus put it.
      if (!action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
      QAction* entry = aMenu.addAction(text);
      entry->setEnabled(FDialog->Enabled(item));
      entry->setVisible(FDialog->Visible(item));
      // The entry only forwards to the real action, so each command and its shortcut live in one
      // place.
      connect(entry, &QAction::triggered, action, &QAction::trigger);
      break;
    }
    case TMenuItemKind::AddendumEntries:
      // The item's name picks the list whose words go to the addendum: only that one name means
      // the excluded list.
      AddAddendumEntries(aMenu, item.Name == "miExcludedAddendums" ? TActiveList::ExcludedList
                                                                   : TActiveList::WordList);
      break;
    }
  }
}

// Context menus are built anew for each opening and deleted with their unique_ptr, so each one
// shows the state just computed.
std::unique_ptr<QMenu> TReviewWindow::BuildMenu(TMenuId aMenu) {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(
      QString::fromLatin1(MenuName(aMenu).data(), static_cast<qsizetype>(MenuName(aMenu).size())));
  FillMenu(*menu, MenuItems(aMenu));
  return menu;
}

void TReviewWindow::OpenContextMenu(TMenuId aMenu, const QPoint& aGlobalPos) {
  Guarded([&] {
    // The command states are updated first, so the menu's entries are enabled as of this moment.
    UpdateCommands();
    const std::unique_ptr<QMenu> menu = BuildMenu(aMenu);
    // exec blocks in a nested event loop until the menu closes; the menu is deleted after it.
    menu->exec(aGlobalPos);
  });
}

void TReviewWindow::OpenPopup(TMenuId aMenu) {
  // The ▼ menus open just below the left edge of ► or ◄.
  const QPushButton* anchor = aMenu == TMenuId::AcceptPopup ? FAcceptButton : FDiscardButton;
  // Only the Discard and Accept popups use the button anchor; any other menu opens at the mouse
  // pointer. Example: a 25-pixel-high button puts the menu at (1,26) in its coordinates.
  if (aMenu == TMenuId::DiscardPopup || aMenu == TMenuId::AcceptPopup)
    OpenContextMenu(aMenu, anchor->mapToGlobal(QPoint(1, anchor->height() + 1)));
  else
    OpenContextMenu(aMenu, QCursor::pos());
}

void TReviewWindow::contextMenuEvent(QContextMenuEvent* aEvent) {
  // Context-menu requests that reach the window itself open the main popup.
  OpenContextMenu(TMenuId::MainPopup, aEvent->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Layout

void TReviewWindow::ApplyFontSize(int aSize) {
  // Every size starts from the application font, with only the point size changed.
  QFont font = QApplication::font();
  font.setPointSize(aSize);
  setFont(font);
  // The menu bar, the status bar and the narrow button panel keep the system font, so that
  // "Cancel" and "About..." fit their 80-pixel panel at every size.
  for (QWidget* keep :
       {static_cast<QWidget*>(FMenuBar), static_cast<QWidget*>(FStatusBar), FRightPanel})
    keep->setFont(QApplication::font());
  FOptionsFrame->SetFontSize(aSize);
  // FFrameLineHeight keeps the height of the collapsed options frame, below which the labels go.
  // An expanded frame's height is not taken.
  if (!FOptionsFrame->Expanded())
    FFrameLineHeight = FOptionsFrame->height();
  const QFontMetrics metrics(font);
  // Example: a font 16 pixels high gives rows of 20.
  FWordList->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
  WidenColumnsForFont(aSize);
  FSourceView->document()->setDefaultFont(font);
  FTargetView->document()->setDefaultFont(font);
  // The word list panel is laid out first, as the excluded caption is measured against the list
  // width it sets.
  LayoutWordListPanel();
  UpdateExcludedCaption();
  LayoutSegmentPanel();
}

// The designed column widths fit the designed font; a larger one widens them so that the
// "Instances" caption and a word of average length still fit (a width the user chose is kept
// when it is wider).
void TReviewWindow::WidenColumnsForFont(int aSize) {
  // The header takes the window's font, so its captions scale with it.
  QHeaderView* header = FWordList->horizontalHeader();
  header->setFont(font());
  // The width grows in proportion to the size: at one and a half times the creation size the Word
  // column wants 150. Sizes below the creation size keep 100.
  const int word = WordColumnWidth * std::max(aSize, TReviewDialog::CreationFontSize) /
                   TReviewDialog::CreationFontSize;
  QStyleOptionHeader caption;
  caption.initFrom(header);
  caption.text = FModel->headerData(ColInstances, Qt::Horizontal).toString();
  // The count width is the larger of the design width and what the style needs for the header
  // caption in the current font.
  const int count = std::max(
      CountColumnWidth, header->style()
                            ->sizeFromContents(QStyle::CT_HeaderSection, &caption, QSize(), header)
                            .width());
  // Sections only widen here; one that is already wider keeps its width.
  header->resizeSection(ColWord, std::max(header->sectionSize(ColWord), word));
  header->resizeSection(ColInstances, std::max(header->sectionSize(ColInstances), count));
}

void TReviewWindow::FontSizeChanged(int aSize) {
  Guarded([&] { ApplyFontSize(aSize); });
}

void TReviewWindow::LayoutWordListPanel() {
  const int w = FWordListPanel->width();
  const int h = FWordListPanel->height();
  FOptionsFrame->move(0, 0);
  // The labels start 8 pixels below the collapsed options frame, which therefore stays visible
  // above them.
  const int labelTop = FFrameLineHeight + 8;
  const int labelHeight = FWordListLabel->sizeHint().height();
  const int listTop = labelTop + labelHeight + 3;
  // A short panel gives the lists a height of zero rather than a negative one.
  const int listHeight = std::max(h - listTop, 0);
  const int excludedLeft = std::max(w - ExcludedListWidth, 0);
  // Example: a panel 600 wide puts the excluded list at 460, the buttons at 410, and leaves the
  // word list 406 wide.
  const int buttonsLeft = excludedLeft - MoveButtonGap - MoveButtonWidth - MenuButtonWidth;
  const int wordListWidth = std::max(buttonsLeft - MoveButtonGap, 0);

  FWordListLabel->setGeometry(0, labelTop, std::max(wordListWidth, 0), labelHeight);
  FExcludedLabel->setGeometry(excludedLeft, labelTop, ExcludedListWidth, labelHeight);
  FWordList->setGeometry(0, listTop, wordListWidth, listHeight);
  FExcludedList->setGeometry(excludedLeft, listTop, ExcludedListWidth, listHeight);
  // The ►/▼ pair sits level with the tops of the lists, and the ◄/▼ pair 32 pixels lower.
  FDiscardButton->setGeometry(buttonsLeft, listTop, MoveButtonWidth, MoveButtonHeight);
  FDiscardMenuButton->setGeometry(buttonsLeft + MoveButtonWidth, listTop, MenuButtonWidth,
                                  MoveButtonHeight);
  const int acceptTop = listTop + SecondPairOffset;
  FAcceptButton->setGeometry(buttonsLeft, acceptTop, MoveButtonWidth, MoveButtonHeight);
  FAcceptMenuButton->setGeometry(buttonsLeft + MoveButtonWidth, acceptTop, MenuButtonWidth,
                                 MoveButtonHeight);
  // The expanded frame lies over the lists.
  FOptionsFrame->raise();
}

void TReviewWindow::LayoutSegmentPanel() {
  const int w = FSegmentPanel->width();
  const QSize spin = FInstanceSpin->sizeHint();
  // The spin box is wide enough for six digits, plus a square as high as the box for its arrows.
  const int spinWidth =
      FInstanceSpin->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + spin.height();
  const int editTop = 4;
  const QSize label = FInstanceLabel->sizeHint();
  // Both labels are centred vertically on the spin box.
  FInstanceLabel->setGeometry(4, editTop + (spin.height() - label.height()) / 2, label.width(),
                              label.height());
  const int spinLeft = FInstanceLabel->x() + label.width() + 8;
  FInstanceSpin->setGeometry(spinLeft, editTop, spinWidth, spin.height());
  const QSize count = FSegmentCountLabel->sizeHint();
  // The count label takes the rest of the row, but never less than its own text.
  FSegmentCountLabel->setGeometry(
      spinLeft + spinWidth + 8, editTop + (spin.height() - count.height()) / 2,
      std::max(w - spinLeft - spinWidth - 12, count.width()), count.height());
  // LayoutSegmentViews gives the places of the two text views under the spin row, from that row
  // and the panel height.
  const TSegmentViewsLayout views =
      LayoutSegmentViews(editTop, spin.height(), FSegmentPanel->height());
  // The views stop 4 pixels short of the right edge.
  const int viewWidth = std::max(w - 4, 0);
  FSourceView->setGeometry(0, views.SourceTop, viewWidth, std::max(views.SourceHeight, 0));
  FTargetView->setGeometry(0, views.TargetTop, viewWidth, std::max(views.TargetHeight, 0));
}

void TReviewWindow::UpdateExcludedCaption() {
  // The caption depends on the list width and the label's font, so it is computed again after each
  // layout, font change or working mode change.
  const TFontMeasure measure(FExcludedLabel->font());
  FExcludedLabel->setText(ToQString(FDialog->ExcludedCaption(FExcludedList->width(), measure)));
}

void TReviewWindow::ResizeListColumns() {
  // The header stretches the Sample column over the rest of the width by itself; the cells
  // are drawn again for their new widths.
  FWordList->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Events

bool TReviewWindow::eventFilter(QObject* aWatched, QEvent* aEvent) {
  // One filter serves the two panels, the options frame, both lists and the word list's viewport.
  const QEvent::Type type = aEvent->type();
  if (type == QEvent::Resize) {
    if (aWatched == FWordListPanel) {
      LayoutWordListPanel();
      UpdateExcludedCaption();
    } else if (aWatched == FSegmentPanel) {
      LayoutSegmentPanel();
    } else if (aWatched == FOptionsFrame && !FOptionsFrame->Expanded() &&
               FOptionsFrame->height() != FFrameLineHeight) {
      // Only a new height of the collapsed frame moves what lies under it; expanding the frame
      // changes no layout.
      FFrameLineHeight = FOptionsFrame->height();
      LayoutWordListPanel();
    }
  } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    const bool entered = type == QEvent::FocusIn;
    const auto reason = static_cast<QFocusEvent*>(aEvent)->reason();
    // A popup menu or another window taking the keyboard for a while does not leave the list
    // (its focus comes back with the window); any focus that arrives enters it.
    const bool leftForAWhile =
        reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    // Example: a context menu opening on the word list sends FocusOut with PopupFocusReason and is
    // ignored, while a click in the excluded list leaves the word list.
    if (entered || !leftForAWhile) {
      if (aWatched == FWordList)
        ListFocusChanged(TActiveList::WordList, entered);
      else if (aWatched == FExcludedList)
        ListFocusChanged(TActiveList::ExcludedList, entered);
    }
  } else if (aWatched == FWordList->viewport()) {
    if (type == QEvent::MouseMove) {
      const QPoint pos = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
      // Moves reach the presenter along with the count of rows now visible.
      FPresenter->MouseMove(pos.x(), pos.y(), VisibleRows(*FWordList).Count);
    } else if (type == QEvent::ToolTip) {
      const auto* help = static_cast<QHelpEvent*>(aEvent);
      Guarded([&] { ShowTooltip(help->pos(), help->globalPos()); });
      // The event is consumed, so the view shows no tooltip of its own.
      return true;
    }
  }
  // Everything else goes on to the base class and then to the watched object.
  return QDialog::eventFilter(aWatched, aEvent);
}

void TReviewWindow::showEvent(QShowEvent* aEvent) {
  QDialog::showEvent(aEvent);
  // Only the first show lays out and activates; later shows after hiding do neither.
  if (FActivated)
    return;
  FActivated = true;
  // The review opens from a host that may have no window of its own: it asks for the keyboard.
  raise();
  activateWindow();
  Guarded([this] {
    // The panels are laid out again now that they have their shown sizes.
    LayoutWordListPanel();
    LayoutSegmentPanel();
    Activate();
  });
}

void TReviewWindow::Activate() {
  // The dialog picks the list, if any, that gets the focus, given whether the word list has it
  // now. The window then shows the core's state and focuses that list.
  const TActiveList target = FDialog->Activate(FWordList->hasFocus());
  Flush();
  ShowWordSelection();
  ShowExcludedSelection();
  if (target != TActiveList::None)
    FocusList(target == TActiveList::ExcludedList);
  UpdateCommands();
}

void TReviewWindow::ListFocusChanged(TActiveList aList, bool aEntered) {
  // FShortcutList is the list whose shortcuts are active. A second entry into the same list is
  // ignored, and a leave counts only for the list that holds them.
  Guarded([&] {
    if (aEntered) {
      if (FShortcutList == aList)
        return;
      // The list that had the focus gives its shortcuts up first.
      if (FShortcutList != TActiveList::None)
        FDialog->ListFocusLeft(FShortcutList);
      FDialog->ListFocusEntered(aList);
      FShortcutList = aList;
    } else {
      if (FShortcutList != aList)
        return;
      FDialog->ListFocusLeft(aList);
      FShortcutList = TActiveList::None;
    }
    // The shortcuts are rebuilt, and the word list is repainted for the new focus state.
    ApplyListShortcuts();
    FWordList->viewport()->update();
    ScheduleUpdate();
  });
}

void TReviewWindow::ApplyListShortcuts() {
  // Actions without a fixed shortcut lose what a list gave them, then the list that has the
  // focus gives its own.
  for (const TActionInfo& info : ActionTable())
    if (info.Shortcut.empty())
      Action(info.Id)->setShortcuts({});
  // One key list per action id. The array is sized by HelpAbout, which must stay the highest
  // TActionId.
  std::array<QList<QKeySequence>, static_cast<size_t>(TActionId::HelpAbout) + 1> keys;
  for (const TListShortcut& s : FDialog->ActiveShortcuts())
    keys[static_cast<size_t>(s.Action)].append(
        QKeySequence(QString::fromLatin1(s.Keys.data(), static_cast<qsizetype>(s.Keys.size()))));
  // Actions with a fixed shortcut keep it unless the active list gives that action keys, which
  // then replace it.
  for (size_t i = 0; i < keys.size(); ++i)
    if (!keys[i].isEmpty())
      FActions[i]->setShortcuts(keys[i]);
}

void TReviewWindow::ShowTooltip(const QPoint& aPos, const QPoint& aGlobalPos) {
  // rowAt gives -1 below the last row, which hides any tip.
  const int row = FWordList->rowAt(aPos.y());
  if (row < 0) {
    QToolTip::hideText();
    return;
  }
  const std::u16string text = FPresenter->TooltipText(ToU16String(FModel->Caption(row)));
  if (text.empty()) {
    QToolTip::hideText();
    return;
  }
  // The tip goes away when the pointer leaves the match it is about, and after the time the
  // logic offers it for.
  QRect match;
  const int visible = VisibleRows(*FWordList).Count;
  const THotRects& hot = FPresenter->HotRects();
  // Only the visible slots are searched, and at most HotRectCount of them. The first rectangle
  // that holds the pointer becomes the tip's area.
  for (int slot = 0; slot < visible && slot < HotRectCount; ++slot) {
    const TRect& r = hot[static_cast<size_t>(slot)].Rect;
    const QRect candidate(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
    if (candidate.contains(aPos)) {
      match = candidate;
      break;
    }
  }
  // When no rectangle holds the pointer, the area stays empty and the tip is bound to no area.
  QToolTip::showText(aGlobalPos, ToQString(text), FWordList->viewport(), match, TooltipShowTime);
}

void TReviewWindow::TypeAhead(const QString& aText) {
  // A match replaces the whole selection with that one row, focused in the core, and scrolls to
  // it. No match changes nothing.
  const int row = FPresenter->FindRow(ToU16String(aText));
  if (row < 0)
    return;
  TListRowState& rows = FCore.WordRows();
  rows.ClearSelection();
  rows.SetSelected(row, true);
  rows.SetFocused(row);
  ShowWordSelection();
  FWordList->scrollTo(FModel->index(row, ColWord));
  UpdateCommands();
}

// ---------------------------------------------------------------------------------------------
// Commands

void TReviewWindow::ExecuteAction(TActionId aId) {
  Guarded([&] {
    // Commands are updated before the run, so the dialog acts on current states, and after it, so
    // the window shows the command's effect.
    UpdateCommands();
    FDialog->Execute(aId);
    UpdateCommands();
  });
}

void TReviewWindow::ShowHelp() { Ryvel::Ui::ShowHelp(this); }

void TReviewWindow::ShowAbout() {
  ShowAboutBox(this);
  // Back from one of the plug-in's own windows: the activation rule runs again.
  Activate();
}

// The list goes to the clipboard as text; "Open in MS Excel" and "Open in MS Word" also write a
// workbook or a document into the user's data folder and open it with the desktop's program.
void TReviewWindow::ExportWords(TExportList aList, TExportTarget aTarget) {
  // The exporter writes through the window's clipboard and opener and takes the window title.
  TListExporter exporter(*FClipboard, *FOpener, windowTitle().toStdU16String());
  const TExportStatus status = exporter.ExportWords(FCore, aList, aTarget).Status;
  // Back from a message box: the activation rule runs again.
  if (status == TExportStatus::NotOpened || status == TExportStatus::WriteFailed)
    Activate();
}

void TReviewWindow::AddAddendumEntries(QMenu& aMenu, TActiveList aList) {
  // The menu is built anew each time it opens, so the entries follow the active addendums.
  for (const TAddendumMenuEntry& entry : AddendumMenuEntries(FCore.Options().Addendums)) {
    // "&" would become an accelerator; the name shows as it is.
    QString caption = ToQString(entry.Caption);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = aMenu.addAction(caption);
    // The tag is stored as the action's data; the lambda's copy of it is what the command uses.
    action->setData(entry.Tag);
    const int tag = entry.Tag;
    connect(action, &QAction::triggered, this, [this, aList, tag] {
      Guarded([&] {
        UpdateCommands();
        // A new command object per click, built on the core and the spelling chooser.
        TAddendumCommands commands(FCore, *FSpellingChooser);
        if (aList == TActiveList::ExcludedList)
          commands.ExcludedAddToAddendum(tag);
        else
          commands.WordListAddToAddendum(tag);
        UpdateCommands();
      });
    });
  }
}

void TReviewWindow::ManageAddendums() {
  TVeAddendumFilesList* addendums = FCore.Options().Addendums;
  // Without an addendum list no window opens, but activation still runs.
  if (addendums != nullptr) {
    TManageAddendumsDialog state(*addendums, *FPrompts, *FOpener);
    state.Fill();
    // The window runs modally on this stack. The state object and the folder-window callback only
    // live for its exec.
    TManageAddendumsWindow window(
        state,
        [this](TAddendumsDirDialog& aDialog) { return ShowAddendumsDirWindow(aDialog, this); },
        this);
    window.exec();
  }
  // Back from one of the plug-in's own windows: the activation rule runs again.
  Activate();
}

void TReviewWindow::SetAddendumFolder() {
  // As in ManageAddendums: without an addendum list nothing happens except the activation.
  if (TVeAddendumFilesList* addendums = FCore.Options().Addendums)
    ChooseAddendumFolder(*addendums, *FPrompts, [this](TAddendumsDirDialog& aDialog) {
      return ShowAddendumsDirWindow(aDialog, this);
    });
  Activate();
}

// Restarting a running single-shot timer leaves one pending update.
void TReviewWindow::ScheduleUpdate() { FUpdateTimer->start(); }

void TReviewWindow::UpdateCommands() {
  // A scheduled update is stopped, since this one covers it.
  FUpdateTimer->stop();
  TCommandUpdateInput input;
  input.OptionsFrameExpanded = FOptionsFrame->Expanded();
  input.FocusInOptionsFrame = FOptionsFrame->ContainsFocus();
  input.WordListClientWidth = FWordList->viewport()->width();
  input.WordListHasFocus = FWordList->hasFocus();
  const TCommandUpdateResult result = FDialog->CommandUpdate(input);
  // When the dialog asks for it, the options frame drops its unapplied edits and collapses.
  if (result.CollapseOptionsFrame) {
    FOptionsFrame->Undo();
    FOptionsFrame->SetExpanded(false);
  }
  FOptionsFrame->IdleUpdate();
  // Every action's state is copied from the dialog; the buttons follow it through
  // QAction::changed.
  for (const TActionInfo& info : ActionTable()) {
    QAction* action = Action(info.Id);
    action->setEnabled(FDialog->Enabled(info.Id));
    action->setVisible(FDialog->Visible(info.Id));
  }
  // The update may have selected the focused row.
  ShowWordSelection();
  ShowSpin();
  if (result.ResizeListColumns)
    ResizeListColumns();
  if (result.RepaintWordList)
    FWordList->viewport()->update();
  if (result.ShowInstance)
    ShowInstanceView(*result.ShowInstance);
}

// ---------------------------------------------------------------------------------------------
// The core's state in the widgets

void TReviewWindow::BeginUpdate() {
  // Begin/End pairs nest: only the outermost pair reaches the models, and only the last EndUpdate
  // flushes.
  if (FUpdateDepth++ == 0) {
    FModel->BeginUpdate();
    FExcludedModel->BeginUpdate();
  }
}

void TReviewWindow::EndUpdate() {
  // An EndUpdate at depth zero is ignored.
  if (FUpdateDepth == 0 || --FUpdateDepth > 0)
    return;
  Guarded([this] { Flush(); });
}

// Applies what was deferred during an update in order: the models end their update, the core's
// selections are shown if they changed, and the focused row is scrolled to if asked.
void TReviewWindow::Flush() {
  FModel->EndUpdate();
  FExcludedModel->EndUpdate();
  if (FSelectionChanged) {
    FSelectionChanged = false;
    ShowWordSelection();
    ShowExcludedSelection();
  }
  if (FScrollPending) {
    FScrollPending = false;
    const int focused = FCore.WordRows().Focused();
    // The focused row is checked against the model, which may have fewer rows than the core.
    if (focused >= 0 && focused < FModel->rowCount())
      FWordList->scrollTo(FModel->index(focused, ColWord));
  }
  FWordList->viewport()->update();
  // Command states follow later through the timer.
  ScheduleUpdate();
}

// Outside an update, each of these notifications applies at once. Inside one, it only marks what
// Flush must do.
void TReviewWindow::WordListChanged() {
  FModel->ListChanged();
  FSelectionChanged = true;
  if (FUpdateDepth == 0)
    Flush();
}

void TReviewWindow::ExcludedListChanged() {
  FExcludedModel->ListChanged();
  FSelectionChanged = true;
  if (FUpdateDepth == 0)
    Flush();
}

void TReviewWindow::SelectionChanged() {
  FSelectionChanged = true;
  if (FUpdateDepth == 0)
    Flush();
}

void TReviewWindow::ScrollFocusedRowIntoView() {
  FScrollPending = true;
  if (FUpdateDepth == 0)
    Flush();
}

void TReviewWindow::ShowWordSelection() {
  // While the model is in an update its rows may not match the core, so nothing is shown; Flush
  // shows it later.
  if (FModel->Updating())
    return;
  const TListRowState& rows = FCore.WordRows();
  // Only rows that both the core and the model have are considered.
  const int count = std::min(rows.RowCount(), FModel->rowCount());
  const QItemSelection wanted = SelectedRuns(
      count, [&rows](int aRow) { return rows.Selected(aRow); },
      [this](int aFirst, int aLast) {
        return QItemSelectionRange(FModel->index(aFirst, 0),
                                   FModel->index(aLast, FModel->columnCount() - 1));
      });
  const int focused = rows.Focused();
  // A focused row outside that range leaves no current index.
  ShowSelection(*FWordList->selectionModel(), wanted,
                focused >= 0 && focused < count ? FModel->index(focused, ColWord) : QModelIndex());
}

void TReviewWindow::ShowExcludedSelection() {
  if (FExcludedModel->Updating())
    return;
  const TExcludedList& excluded = FCore.Excluded();
  // Entries beyond the model's row count are not shown.
  const int count = std::min(excluded.Count(), FExcludedModel->rowCount());
  const QItemSelection wanted = SelectedRuns(
      count, [&excluded](int aEntry) { return excluded.Selected(aEntry); },
      [this](int aFirst, int aLast) {
        return QItemSelectionRange(FExcludedModel->index(aFirst), FExcludedModel->index(aLast));
      });
  const int item = excluded.ItemIndex();
  ShowSelection(*FExcludedList->selectionModel(), wanted,
                item >= 0 && item < count ? FExcludedModel->index(item) : QModelIndex());
}

// Sets a list's selection and current item as the core has them, without taking them back.
void TReviewWindow::ShowSelection(QItemSelectionModel& aSelection, const QItemSelection& aWanted,
                                  const QModelIndex& aCurrent) {
  // FShowingState keeps the signals fired below from copying the state back through
  // TakeWordSelection or TakeExcludedSelection.
  FShowingState = true;
  // An unchanged selection is not set again, which saves signals and repaints.
  if (aSelection.selection() != aWanted)
    aSelection.select(aWanted, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current index without touching the selection just set.
  if (aSelection.currentIndex() != aCurrent)
    aSelection.setCurrentIndex(aCurrent, QItemSelectionModel::NoUpdate);
  FShowingState = false;
}

void TReviewWindow::TakeWordSelection() {
  // The widget's selected rows and current row replace the core's; no current index becomes -1.
  if (FShowingState || FModel->Updating())
    return;
  TListRowState& rows = FCore.WordRows();
  rows.ClearSelection();
  for (const QModelIndex& index : FWordList->selectionModel()->selectedRows())
    rows.SetSelected(index.row(), true);
  const QModelIndex current = FWordList->selectionModel()->currentIndex();
  rows.SetFocused(current.isValid() ? current.row() : -1);
  FWordList->viewport()->update();
  ScheduleUpdate();
}

void TReviewWindow::TakeExcludedSelection() {
  if (FShowingState || FExcludedModel->Updating())
    return;
  TExcludedList& excluded = FCore.Excluded();
  // A model whose row count differs from the core's list is out of date, and its selection is not
  // copied.
  if (FExcludedModel->rowCount() != excluded.Count())
    return;
  excluded.ClearSelection();
  for (const QModelIndex& index : FExcludedList->selectionModel()->selectedRows())
    excluded.SetSelected(index.row(), true);
  const QModelIndex current = FExcludedList->selectionModel()->currentIndex();
  excluded.SetItemIndex(current.isValid() ? current.row() : -1);
  ScheduleUpdate();
}

void TReviewWindow::ShowSpin() {
  const TInstanceSpin& spin = FDialog->Spin();
  FShowingState = true;
  // The guard keeps these writes from reaching SetSpinPosition through valueChanged.
  FInstanceSpin->setRange(spin.Min, spin.Max);
  FInstanceSpin->setValue(spin.Position);
  FShowingState = false;
  // The delegate draws with the instance number, so the list is repainted only when that number
  // changes.
  if (FDelegate->InstanceNumber() != spin.Position) {
    FDelegate->SetInstanceNumber(spin.Position);
    FWordList->viewport()->update();
  }
}

void TReviewWindow::ShowInstanceView(const TShownInstance& aShown) {
  const TInstanceView view = ::ShowInstance(aShown.Word, aShown.Instance, aShown.Text);
  FSegmentCountLabel->setText(ToQString(view.CountLabel));
  FSegmentCountLabel->adjustSize();
  // setPlainText drops all formatting, so the highlights go on afterwards.
  FSourceView->setPlainText(ToQString(view.Source));
  FTargetView->setPlainText(ToQString(view.Target));
  QTextCharFormat highlight;
  highlight.setFontWeight(QFont::Bold);
  highlight.setForeground(QColor(Qt::red));
  // Each highlight is an offset and a length in the target text, made bold and red by merging the
  // format over that span. Example: offset 4 and length 3 cover characters 4 to 6.
  for (const auto& [offset, length] : view.Highlights) {
    QTextCursor cursor(FTargetView->document());
    cursor.setPosition(offset);
    cursor.setPosition(offset + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(highlight);
  }
}

void TReviewWindow::ShowStatistics(const std::u16string& aText) {
  FStatusLabel->setText(ToQString(aText));
}

void TReviewWindow::ShowProgressBar(int aMaximum) {
  // Over the status bar: one pixel in, two down, two thirds of its width.
  const QRect bar = FStatusBar->geometry();
  // Example: a status bar at (0,500), 600×22, gives a bar at (1,502), 400×20.
  FProgressBar->setGeometry(bar.left() + 1, bar.top() + 2, bar.width() * 2 / 3, bar.height() - 2);
  // A negative maximum becomes 0.
  FProgressBar->setRange(0, std::max(aMaximum, 0));
  FProgressBar->setValue(0);
  FProgressBar->show();
  FProgressBar->raise();
  // A run inside the window handles no events until it ends: the bar paints at once.
  FProgressBar->repaint();
}

void TReviewWindow::SetProgressPosition(int aPosition) {
  FProgressBar->setValue(aPosition);
  // Repainted at once for the same reason as in ShowProgressBar.
  FProgressBar->repaint();
}

void TReviewWindow::HideProgressBar() { FProgressBar->hide(); }

// Here only the excluded caption follows the working mode.
void TReviewWindow::WorkingModeChanged() { UpdateExcludedCaption(); }

void TReviewWindow::FocusList(bool aExcludedList) {
  QWidget* list = aExcludedList ? static_cast<QWidget*>(FExcludedList) : FWordList;
  // A hidden list is not focused.
  if (list->isVisible())
    list->setFocus(Qt::OtherFocusReason);
}

} // namespace Ryvel::Ui
