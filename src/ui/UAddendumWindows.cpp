/*
 * Qt windows over toolkit-free state objects that each window borrows. A window copies the state's
 * text or rows into widgets, forwards the user's actions to state methods and ends through an
 * overridden done that calls the state's Close. Exceptions from the state are caught and shown in
 * a critical message box, so they never propagate into Qt's event loop. The folder window hands
 * the edit's text to the state before Browse and before Close. The manage window rebuilds its rows
 * after Add and Delete and ignores its own signals while it rebuilds. The word-select window fills
 * its list on the first show and writes the check marks back before Close.
 */
#include "ui/UAddendumWindows.h"

#include "ui/UFontMeasure.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Ryvel::Ui {

namespace {

// Caption of every error box these windows show.
constexpr const char* ErrorCaption = "Veskora Ryvel SpellChecker";
// The addendum windows use a small font of their own.
constexpr int AddendumFontSize = 8;

// Starts from the application font, so only the point size differs from the rest of the program.
void UseAddendumFont(QWidget& aWindow) {
  QFont font = QApplication::font();
  font.setPointSize(AddendumFontSize);
  aWindow.setFont(font);
}

void ShowError(QWidget* aOwner, const char* aText) {
  QMessageBox::critical(aOwner, QString::fromLatin1(ErrorCaption), QString::fromUtf8(aText));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Set Addendum Folder

TAddendumsDirWindow::TAddendumsDirWindow(TAddendumsDirDialog& aState, QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FState(aState) {
  setWindowTitle(ToQString(TAddendumsDirDialog::Caption));
  setObjectName(QStringLiteral("AddendumsDirDialog"));
  UseAddendumFont(*this);
  auto* label = new QLabel(QStringLiteral("Addendum &Folder"), this);
  FEdit = new QLineEdit(ToQString(FState.EditText()), this);
  FEdit->setObjectName(QStringLiteral("AddendumDirEdit"));
  FEdit->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
  label->setBuddy(FEdit);
  FBrowse = new QPushButton(QStringLiteral("..."), this);
  FBrowse->setObjectName(QStringLiteral("BrowseButton"));
  // With auto-default off, focusing Browse does not make it the Enter button, so Enter keeps
  // reaching OK.
  FBrowse->setAutoDefault(false);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0, 1, 2);
  grid->addWidget(FEdit, 1, 0);
  grid->addWidget(FBrowse, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  // The width is fixed at 420 at the start; the height is whatever the grid needs.
  resize(420, sizeHint().height());

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The typed text goes to the state first so Browse starts from it; the state's text, which
  // Browse may have changed, is then shown back in the edit.
  connect(FBrowse, &QPushButton::clicked, this, [this] {
    try {
      FState.SetEditText(ToU16String(FEdit->text()));
      FState.Browse();
      FEdit->setText(ToQString(FState.EditText()));
    } catch (const std::exception& e) {
      ShowError(this, e.what());
    } catch (...) {
      ShowError(this, "An unexpected error occurred.");
    }
  });
}

// Every way of closing (OK, Cancel, Escape) comes here. The state's Close decides the result, so
// it can turn OK into a cancel. If Close throws, the result is mrCancel and the window still
// closes.
void TAddendumsDirWindow::done(int aResult) {
  // Closing is never refused.
  try {
    FState.SetEditText(ToU16String(FEdit->text()));
    FResult = FState.Close(aResult == QDialog::Accepted ? mrOk : mrCancel);
  } catch (const std::exception& e) {
    FResult = mrCancel;
    ShowError(this, e.what());
  } catch (...) {
    FResult = mrCancel;
    ShowError(this, "An unexpected error occurred.");
  }
  // The Qt result follows FResult and not aResult, so exec reports what the state decided.
  QDialog::done(FResult == mrOk ? QDialog::Accepted : QDialog::Rejected);
}

TModalResult ShowAddendumsDirWindow(TAddendumsDirDialog& aState, QWidget* aOwner) {
  // The window lives on this stack; ModalResult is read after exec returns, while the window still
  // exists.
  TAddendumsDirWindow window(aState, aOwner);
  window.exec();
  return window.ModalResult();
}

// ---------------------------------------------------------------------------------------------
// Manage Addendums

TManageAddendumsWindow::TManageAddendumsWindow(TManageAddendumsDialog& aState,
                                               TShowAddendumsDirDialog aShowDirDialog,
                                               QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FState(aState),
      FShowDirDialog(std::move(aShowDirDialog)) {
  setWindowTitle(ToQString(TManageAddendumsDialog::Caption));
  setObjectName(QStringLiteral("ManageAddendumsDialog"));
  UseAddendumFont(*this);
  FList = new QTreeWidget(this);
  FList->setObjectName(QStringLiteral("AddendumList"));
  FList->setColumnCount(1);
  FList->setHeaderLabels({ToQString(TManageAddendumsDialog::ColumnCaption)});
  FList->header()->setStretchLastSection(true);
  FList->setRootIsDecorated(false);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);

  // Auto-default is off for every side button, so Enter goes only to Close, the default.
  auto makeButton = [this](const char* aText, const char* aName) {
    auto* button = new QPushButton(QString::fromLatin1(aText), this);
    button->setObjectName(QString::fromLatin1(aName));
    button->setAutoDefault(false);
    return button;
  };
  FClose = makeButton("&Close", "CloseButton");
  FClose->setDefault(true);
  FAdd = makeButton("&Add", "AddButton");
  FEdit = makeButton("&Edit", "EditButton");
  FDelete = makeButton("&Delete", "DeleteButton");

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FList, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FAdd);
  buttons->addWidget(FEdit);
  buttons->addWidget(FDelete);
  buttons->addStretch();
  buttons->addWidget(FClose);
  layout->addLayout(buttons);
  resize(360, 260);

  // Close accepts, which goes through done and so through the state's Close.
  connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
  // Add and Delete change the rows, so the list is rebuilt after each; Edit does not rebuild it.
  connect(FAdd, &QPushButton::clicked, this, [this] {
    Guarded([this] {
      FState.Add();
      ShowRows();
    });
  });
  connect(FEdit, &QPushButton::clicked, this, [this] { Guarded([this] { FState.Edit(); }); });
  connect(FDelete, &QPushButton::clicked, this, [this] {
    Guarded([this] {
      FState.Delete();
      ShowRows();
    });
  });
  // Rows are in the state's order, so an item's top-level index is its row number. Setting check
  // marks inside ShowRows also emits itemChanged, and the FShowingRows guard keeps those changes
  // from being written back to the state.
  connect(FList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem, int) {
    if (!FShowingRows)
      FState.SetChecked(FList->indexOfTopLevelItem(aItem), aItem->checkState(0) == Qt::Checked);
  });
  // Clearing and refilling the list emits selection signals, which are ignored while rows are
  // shown. An empty selection reaches the state as -1.
  connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (FShowingRows)
      return;
    const QList<QTreeWidgetItem*> selected = FList->selectedItems();
    FState.Select(selected.isEmpty() ? -1 : FList->indexOfTopLevelItem(selected.front()));
    UpdateActions();
  });
  ShowRows();
}

// Runs a slot body and turns any exception into an error box, so a failing state call leaves the
// window open and usable.
template <typename F> void TManageAddendumsWindow::Guarded(F&& aSlot) {
  try {
    aSlot();
  } catch (const std::exception& e) {
    ShowError(this, e.what());
  } catch (...) {
    ShowError(this, "An unexpected error occurred.");
  }
}

// Rebuilds every item from the state's rows and then reselects the state's Selected row; for
// example, Selected() == 2 selects the third item.
void TManageAddendumsWindow::ShowRows() {
  FShowingRows = true;
  FList->clear();
  for (const TManageAddendumsDialog::TRow& row : FState.Rows()) {
    auto* item = new QTreeWidgetItem(FList, {ToQString(row.Caption)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
  }
  if (FState.Selected() >= 0)
    FList->topLevelItem(FState.Selected())->setSelected(true);
  FShowingRows = false;
  // Called here because the guarded selection handler skipped its own call during the rebuild.
  UpdateActions();
}

void TManageAddendumsWindow::UpdateActions() {
  FEdit->setEnabled(FState.EditEnabled());
  FDelete->setEnabled(FState.DeleteEnabled());
}

// A zero-delay timer runs Activated after the show has been handled, once the window is on screen.
void TManageAddendumsWindow::showEvent(QShowEvent* aEvent) {
  QDialog::showEvent(aEvent);
  // After the window is on screen, as its activation would come.
  QTimer::singleShot(0, this, [this] { Activated(); });
}

// Each time the window becomes active, the state's Activate runs again, deferred the same way. The
// state may then show the folder dialog through FShowDirDialog.
void TManageAddendumsWindow::changeEvent(QEvent* aEvent) {
  QDialog::changeEvent(aEvent);
  if (aEvent->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, [this] { Activated(); });
}

void TManageAddendumsWindow::Activated() {
  Guarded([this] { FState.Activate(FShowDirDialog); });
}

// The state's Close runs before Qt closes the window. If it fails, the error is shown, but the
// window still closes with the original result.
void TManageAddendumsWindow::done(int aResult) {
  Guarded([&] { FState.Close(aResult == QDialog::Accepted ? mrOk : mrCancel); });
  QDialog::done(aResult);
}

// ---------------------------------------------------------------------------------------------
// Select Instances to add

TAddendumWordsSelectWindow::TAddendumWordsSelectWindow(TAddendumWordsSelectDialog& aState,
                                                       QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FState(aState) {
  setWindowTitle(ToQString(TAddendumWordsSelectDialog::Caption));
  setObjectName(QStringLiteral("AddendumWordsSelectDialog"));
  UseAddendumFont(*this);
  FList = new QListWidget(this);
  FList->setObjectName(QStringLiteral("ListView"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FList);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // A fixed size of 260 by 220; the list scrolls when it has more rows than fit.
  setFixedSize(260, 220);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAddendumWordsSelectWindow::showEvent(QShowEvent* aEvent) {
  QDialog::showEvent(aEvent);
  // A filled list means this is not the first show, so the list is not filled again.
  if (FList->count() > 0)
    return;
  // The state prepares its rows before they are copied into check-box items.
  FState.Activate();
  for (const TAddendumWordsSelectDialog::TRow& row : FState.Rows()) {
    auto* item = new QListWidgetItem(ToQString(row.Caption), FList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TAddendumWordsSelectWindow::done(int aResult) {
  // The check marks are written back by index for both OK and Cancel, before Close, so Close sees
  // the user's last choices whichever button ended the dialog.
  for (int i = 0; i < FList->count(); ++i)
    FState.SetChecked(i, FList->item(i)->checkState() == Qt::Checked);
  FState.Close(aResult == QDialog::Accepted ? mrOk : mrCancel);
  QDialog::done(aResult);
}

// The state is local and points at the caller's list; the return value is true only when the
// dialog ended accepted.
bool TQtSpellingChooser::ChooseSpellings(TAddendumSpellingList& aSpellings) {
  TAddendumWordsSelectDialog state;
  state.WordList = &aSpellings;
  TAddendumWordsSelectWindow window(state, FOwner);
  return window.exec() == QDialog::Accepted;
}

} // namespace Ryvel::Ui
