// The three addendum windows over their toolkit-free state: "Set Addendum Folder",
// "Manage Addendums" and "Select Instances to add".
#pragma once

#include "review/UReviewAddendums.h"
#include "speller/UAddendumWordsSelectDialog.h"
#include "speller/UAddendumsDirDialog.h"
#include "speller/UManageAddendumsDialog.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace Ryvel::Ui {

class TAddendumsDirWindow : public QDialog {
  Q_OBJECT

public:
  // aState (prepared) is borrowed; aParent owns the window.
  TAddendumsDirWindow(TAddendumsDirDialog& aState, QWidget* aParent);
  // How the state's Close ended the dialog.
  TModalResult ModalResult() const { return FResult; }
  QLineEdit* Edit() const { return FEdit; }
  QPushButton* BrowseButton() const { return FBrowse; }

  void done(int aResult) override;

private:
  TAddendumsDirDialog& FState;
  QLineEdit* FEdit;
  QPushButton* FBrowse;
  TModalResult FResult = mrCancel;
};

// Shows the prepared folder dialog modally; returns what its Close returned.
TModalResult ShowAddendumsDirWindow(TAddendumsDirDialog& aState, QWidget* aOwner);

class TManageAddendumsWindow : public QDialog {
  Q_OBJECT

public:
  // aState (filled) is borrowed; aShowDirDialog shows the folder dialog that activation may ask
  // for.
  TManageAddendumsWindow(TManageAddendumsDialog& aState, TShowAddendumsDirDialog aShowDirDialog,
                         QWidget* aParent);
  QTreeWidget* List() const { return FList; }
  QPushButton* AddButton() const { return FAdd; }
  QPushButton* EditButton() const { return FEdit; }
  QPushButton* DeleteButton() const { return FDelete; }
  QPushButton* CloseButton() const { return FClose; }

  void done(int aResult) override;

protected:
  void showEvent(QShowEvent* aEvent) override;
  void changeEvent(QEvent* aEvent) override;

private:
  void ShowRows();
  void UpdateActions();
  void Activated();
  template <typename F> void Guarded(F&& aSlot);

  TManageAddendumsDialog& FState;
  TShowAddendumsDirDialog FShowDirDialog;
  QTreeWidget* FList;
  QPushButton* FClose;
  QPushButton* FAdd;
  QPushButton* FEdit;
  QPushButton* FDelete;
  bool FShowingRows = false;
};

class TAddendumWordsSelectWindow : public QDialog {
  Q_OBJECT

public:
  TAddendumWordsSelectWindow(TAddendumWordsSelectDialog& aState, QWidget* aParent);
  QListWidget* List() const { return FList; }

  void done(int aResult) override;

protected:
  void showEvent(QShowEvent* aEvent) override;

private:
  TAddendumWordsSelectDialog& FState;
  QListWidget* FList;
};

// The spelling selection of the review window.
class TQtSpellingChooser final : public IAddendumSpellingChooser {
public:
  explicit TQtSpellingChooser(QWidget* aOwner) : FOwner(aOwner) {}
  bool ChooseSpellings(TAddendumSpellingList& aSpellings) override;

private:
  QWidget* FOwner;
};

} // namespace Ryvel::Ui
