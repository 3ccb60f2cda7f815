/*
 * Keeps the rows of the addendum manager apart from the collection until OK, except for Add and
 * Delete. Fill copies each addendum's name and active flag into a row. SetChecked and Select touch
 * only the rows. Add and Delete change the collection and the rows together. Close writes the
 * check marks back. Rows are matched to addendums by caption through FindAddendum, so a row's
 * caption must stay the addendum's name. Activate uses two flags so that the activations caused by
 * its own message and folder dialog do not ask again.
 */
#include "speller/UManageAddendumsDialog.h"

#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "platform/UMessages.h"
#include "speller/UAddendums.h"

namespace Platform = Ryvel::Platform;

namespace {

constexpr char16_t MessageCaption[] = u"Veskora Ryvel SpellChecker";

// Clears the flag when the scope ends, also on an error.
class TFlagGuard {
public:
  // The flag is set for the guard's lifetime, and the destructor resets it even when an exception
  // leaves the scope.
  explicit TFlagGuard(bool& aFlag) : FFlag(aFlag) { FFlag = true; }
  ~TFlagGuard() { FFlag = false; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
  bool& FFlag;
};

} // namespace

TManageAddendumsDialog::TManageAddendumsDialog(TVeAddendumFilesList& aList,
                                               Platform::IPrompts& aPrompts,
                                               Platform::IDesktopOpener& aOpener)
    : FList(aList), FPrompts(aPrompts), FOpener(aOpener) {}

void TManageAddendumsDialog::Fill() {
  FRows.clear();
  FSelected = -1;
  // Resetting the declined flag lets a later Activate ask for a folder again.
  FFolderDeclined = false;
  for (int i = 0; i < FList.AddendumCount(); ++i) {
    const TVeAddendumFile* addendum = FList.GetAddendum(i);
    FRows.push_back({addendum->Name(), addendum->IsActive()});
  }
}

void TManageAddendumsDialog::SetChecked(int aRow, bool aChecked) {
  // Row indices outside the list are ignored.
  if (aRow >= 0 && aRow < static_cast<int>(FRows.size()))
    FRows[static_cast<size_t>(aRow)].Checked = aChecked;
}

void TManageAddendumsDialog::Select(int aRow) {
  // An index outside the rows selects nothing: with 3 rows, Select(5) leaves -1.
  FSelected = aRow >= 0 && aRow < static_cast<int>(FRows.size()) ? aRow : -1;
}

bool TManageAddendumsDialog::NeedsFolder() const {
  // An empty folder is caught before its path is converted and tested.
  return FList.BaseDir().empty() ||
         !Platform::DirectoryExists(Platform::PathFromUtf16(FList.BaseDir()));
}

void TManageAddendumsDialog::Activate(const TShowAddendumsDirDialog& aShowDirDialog) {
  // The folder dialog's own closing activates this window again.
  if (FAskingForFolder || FFolderDeclined || !NeedsFolder())
    return;
  // The flag stays set through both the message and the folder dialog, so any activation they
  // trigger returns at once.
  TFlagGuard asking(FAskingForFolder);
  Platform::ShowMessage(MessageCaption, std::u16string(NoFolderMessage));
  // A cancel is remembered, so later activations stay silent until Fill.
  FFolderDeclined = !ChooseAddendumFolder(FList, FPrompts, aShowDirDialog);
}

void TManageAddendumsDialog::Add() {
  const auto typed =
      FPrompts.InputText(std::u16string(PromptCaption), std::u16string(AddPrompt), {});
  if (!typed || typed->empty())
    return;
  // The addendum takes the file name form of the name; comparing that form keeps "a:b" from
  // becoming a second "a_b", and the row shows the name the addendum really has.
  const std::u16string name = TVeAddendumFile::ValidFileName(*typed);
  // A duplicate name ends Add without any message.
  if (FList.FindAddendum(name) != nullptr)
    return;
  FList.AddAddendum(name);
  // The new row is checked to match the active addendum and goes at the end, so the selection
  // index stays valid.
  FRows.push_back({name, true});
  FList.SaveToDisk();
}

void TManageAddendumsDialog::Edit() {
  if (FSelected < 0)
    return;
  const TVeAddendumFile* addendum =
      FList.FindAddendum(FRows[static_cast<size_t>(FSelected)].Caption);
  if (addendum != nullptr)
    FOpener.Open(Platform::PathFromUtf16(addendum->FileName()));
}

void TManageAddendumsDialog::Delete() {
  if (FSelected < 0)
    return;
  if (!FPrompts.AskYesNo(std::u16string(PromptCaption), std::u16string(DeleteQuestion)))
    return;
  // The addendum is deleted by the row's caption before the row is erased, because FSelected still
  // points at that row.
  FList.DeleteAddendum(FRows[static_cast<size_t>(FSelected)].Caption);
  FRows.erase(FRows.begin() + FSelected);
  // Later rows have shifted down, so the selection is cleared rather than kept.
  FSelected = -1;
}

void TManageAddendumsDialog::Close(TModalResult aResult) {
  if (aResult != mrOk)
    return;
  for (const TRow& row : FRows)
    if (TVeAddendumFile* addendum = FList.FindAddendum(row.Caption))
      addendum->SetIsActive(row.Checked);
}
