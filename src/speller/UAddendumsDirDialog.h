// "Set Addendum Folder" without its window: the folder text, the folder browser and the closing
// rule. The window shows EditText and calls Browse and Close.
#pragma once

#include "speller/UModalResult.h"

#include <functional>
#include <string>
#include <string_view>

namespace Ryvel::Platform {
class IPrompts;
}
class TVeAddendumFilesList;

class TAddendumsDirDialog {
public:
  static constexpr std::u16string_view Caption = u"Set Addendum Folder";
  static constexpr std::u16string_view BrowseTitle = u"Select Directory for Addendums";

  // aPrompts is borrowed.
  explicit TAddendumsDirDialog(Ryvel::Platform::IPrompts& aPrompts);

  // Set by the caller before showing; after OK, the chosen folder (created), otherwise empty.
  std::u16string AddendumsDir;

  // Before showing: an empty AddendumsDir becomes the default folder (the per-user data folder's
  // "Addendums/"); the edit shows AddendumsDir. Throws EVeskora when the per-user data folder
  // cannot be found or created.
  void Prepare();
  const std::u16string& EditText() const { return FEditText; }
  void SetEditText(std::u16string aText) { FEditText = std::move(aText); }
  // The folder browser, starting at the trimmed edit text; a confirmed folder replaces it.
  void Browse();
  // Closing with aResult: OK keeps the edit text (untrimmed) as AddendumsDir and creates that
  // folder with its parents. A folder that cannot be created is reported, AddendumsDir stays
  // empty and the dialog counts as cancelled. Returns the result the dialog ends with.
  TModalResult Close(TModalResult aResult);

  // The default addendum folder, with a trailing separator.
  static std::u16string DefaultFolder();
  // aText without leading and trailing spaces and control characters.
  static std::u16string TrimFolder(std::u16string_view aText);

private:
  Ryvel::Platform::IPrompts& FPrompts;
  std::u16string FEditText;
};

// Shows the prepared folder dialog modally and returns what its Close returned; the window
// toolkit supplies it.
using TShowAddendumsDirDialog = std::function<TModalResult(TAddendumsDirDialog&)>;

// Set Addendum Folder: the folder dialog proposing the collection's folder (the default folder
// when it has none); after OK the collection moves there (stored, reloaded from that folder).
// Returns whether it did.
bool ChooseAddendumFolder(TVeAddendumFilesList& aList, Ryvel::Platform::IPrompts& aPrompts,
                          const TShowAddendumsDirDialog& aShow);
