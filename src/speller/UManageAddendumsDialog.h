// "Manage Addendums" without its window: one checkable row per addendum, the single selection,
// Add / Edit / Delete, the closing rule and the activation rule that asks for a folder when
// there is none.
#pragma once

#include "speller/UAddendumsDirDialog.h"
#include "speller/UModalResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ryvel::Platform {
class IDesktopOpener;
class IPrompts;
} // namespace Ryvel::Platform
class TVeAddendumFilesList;

class TManageAddendumsDialog {
public:
  static constexpr std::u16string_view Caption = u"Manage Addendums";
  static constexpr std::u16string_view ColumnCaption = u"Addendum";
  static constexpr std::u16string_view PromptCaption = u"Ryvel Speller";
  static constexpr std::u16string_view AddPrompt = u"Enter a Name for the new Addendum";
  static constexpr std::u16string_view DeleteQuestion =
      u"Do you really want to delete the selected Addendums?";
  static constexpr std::u16string_view NoFolderMessage =
      u"No valid Root folder for Addendums is defined.\n"
      u"Please define a folder in order to manage Addendum files.";

  struct TRow {
    std::u16string Caption;
    bool Checked = false;
  };

  // Everything is borrowed: the collection being managed and the desktop services.
  TManageAddendumsDialog(TVeAddendumFilesList& aList, Ryvel::Platform::IPrompts& aPrompts,
                         Ryvel::Platform::IDesktopOpener& aOpener);

  // Before showing: one row per addendum in collection order (caption = name, ticked = active),
  // nothing selected.
  void Fill();
  const std::vector<TRow>& Rows() const { return FRows; }
  void SetChecked(int aRow, bool aChecked);
  // The selected row, or -1 (single selection).
  int Selected() const { return FSelected; }
  void Select(int aRow);

  // Each time the window becomes active: without a usable folder, the message and then the folder
  // dialog, whose OK moves the collection there (the rows stay as they are). Does nothing while
  // that folder dialog is open, and nothing more once the user cancelled it (until Fill), so
  // that its closing does not ask again and again.
  void Activate(const TShowAddendumsDirDialog& aShowDirDialog);
  // Whether the collection has no folder or one that does not exist.
  bool NeedsFolder() const;

  // Edit and Delete need a selected row; Add is always available.
  bool EditEnabled() const { return FSelected >= 0; }
  bool DeleteEnabled() const { return FSelected >= 0; }

  // Asks for a name; a new one (its file name form compared ignoring ASCII case) becomes an
  // active addendum with its own row, and the collection is saved at once. An empty or taken
  // name is ignored silently.
  void Add();
  // Opens the selected addendum's file with the desktop's program.
  void Edit();
  // After a Yes to the question, deletes the selected addendum, its file and its row.
  void Delete();
  // Closing: with OK the check boxes become the addendums' active switches; any other way leaves
  // them alone.
  void Close(TModalResult aResult);

private:
  TVeAddendumFilesList& FList;
  Ryvel::Platform::IPrompts& FPrompts;
  Ryvel::Platform::IDesktopOpener& FOpener;
  std::vector<TRow> FRows;
  int FSelected = -1;
  bool FAskingForFolder = false;
  bool FFolderDeclined = false;
};
