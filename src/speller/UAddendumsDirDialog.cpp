/*
 * Holds the folder text of the addendum-folder dialog and decides what closing it means. Prepare
 * fills the edit text from AddendumsDir, or from the default folder when AddendumsDir is empty.
 * Browse replaces the edit text with a trimmed chosen folder. Close clears AddendumsDir and
 * refills it only when OK succeeds in creating the folder. ChooseAddendumFolder seeds the dialog
 * from the collection's folder and, on OK, moves the collection to the chosen one.
 */
#include "speller/UAddendumsDirDialog.h"

#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UMessages.h"
#include "platform/UText.h"
#include "speller/UAddendums.h"

namespace Platform = Ryvel::Platform;

namespace {

constexpr char16_t MessageCaption[] = u"Veskora Ryvel SpellChecker";

// Every code unit up to the space counts, so controls are trimmed too: u"\t C:/x \n" becomes
// u"C:/x".
bool IsTrimmed(char16_t c) { return c <= u' '; }

} // namespace

TAddendumsDirDialog::TAddendumsDirDialog(Platform::IPrompts& aPrompts) : FPrompts(aPrompts) {}

std::u16string TAddendumsDirDialog::DefaultFolder() {
  // Appending the empty component adds the trailing separator.
  return Platform::PathToUtf16(Platform::UserDataDir() / "Addendums" / "");
}

std::u16string TAddendumsDirDialog::TrimFolder(std::u16string_view aText) {
  size_t begin = 0;
  size_t end = aText.size();
  while (begin < end && IsTrimmed(aText[begin]))
    ++begin;
  while (end > begin && IsTrimmed(aText[end - 1]))
    --end;
  return std::u16string(aText.substr(begin, end - begin));
}

void TAddendumsDirDialog::Prepare() {
  if (AddendumsDir.empty())
    AddendumsDir = DefaultFolder();
  FEditText = AddendumsDir;
}

void TAddendumsDirDialog::Browse() {
  const auto start = Platform::PathFromUtf16(TrimFolder(FEditText));
  const auto chosen = FPrompts.BrowseFolder(std::u16string(BrowseTitle), start);
  if (chosen)
    FEditText = TrimFolder(Platform::PathToUtf16(*chosen));
}

TModalResult TAddendumsDirDialog::Close(TModalResult aResult) {
  // Clearing first leaves AddendumsDir empty on every path except a successful OK.
  AddendumsDir.clear();
  if (aResult != mrOk)
    return aResult;
  // An empty edit text is reported like a folder that cannot be created; a non-empty one is used
  // untrimmed.
  if (FEditText.empty() || !Platform::ForceDirectories(Platform::PathFromUtf16(FEditText))) {
    Platform::ShowMessage(MessageCaption, u"Cannot create the folder \"" + FEditText + u"\".");
    return mrCancel;
  }
  AddendumsDir = FEditText;
  return mrOk;
}

bool ChooseAddendumFolder(TVeAddendumFilesList& aList, Platform::IPrompts& aPrompts,
                          const TShowAddendumsDirDialog& aShow) {
  TAddendumsDirDialog dialog(aPrompts);
  dialog.AddendumsDir = aList.BaseDir();
  dialog.Prepare();
  // A failed folder creation makes Close return mrCancel, so the collection is also left alone
  // then.
  if (aShow(dialog) != mrOk)
    return false;
  aList.SetBaseDir(dialog.AddendumsDir);
  return true;
}
