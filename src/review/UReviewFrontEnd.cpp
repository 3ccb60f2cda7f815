/*
 * Chooses the review front end from environment variables and implements the three headless front
 * ends. ReviewFrontEndFromEnvironment detects a display, then ParseReviewFrontEnd reads
 * RYVEL_REVIEW and ParseRemember reads RYVEL_REMEMBER. CreateReviewFrontEnd prints any note and
 * turns the choice into a window from the factory, a headless front end or a script front end.
 * When the window cannot open it falls back to confirm-all. Every ShowModal here returns 1 for OK
 * or 2 for Cancel.
 */
#include "review/UReviewFrontEnd.h"

#include "review/UReviewCommands.h"
#include "review/UReviewCore.h"
#include "review/UReviewScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

// Null and the empty string both count as unset, so RYVEL_REVIEW= behaves like a missing variable.
bool IsSet(const char* aValue) { return aValue != nullptr && *aValue != '\0'; }

// The remembered words of the working mode, as the session handed them to the review.
bool HasRememberedDecisions(const TReviewCore& aCore) {
  // In wmDiscard the remembered words are in the discarded list; in any other mode they are in the
  // confirmed list. A null list counts as nothing remembered.
  const TUnknownWordList* remembered =
      aCore.WorkingMode() == wmDiscard ? aCore.Discarded() : aCore.Confirmed();
  return remembered != nullptr && remembered->Count() > 0;
}

} // namespace

int TConfirmAllFrontEnd::ShowModal(TReviewCore& aCore) {
  TReviewCommands commands(aCore);
  // In wmAccept the reported words are those on the excluded list, so every row is discarded. In
  // the other mode every excluded entry is accepted back, which again reports them all.
  if (aCore.WorkingMode() == wmAccept)
    commands.DiscardAll();
  else
    commands.AcceptAll();
  return 1;
}

int TAsShownFrontEnd::ShowModal(TReviewCore& aCore) {
  // This is only a warning: the review still ends with OK and the lists stay as the check left
  // them.
  if (!HasRememberedDecisions(aCore))
    FErrors << "ryvel: as-shown: nothing was reviewed yet (no decisions are remembered), so the "
               "lists are as the check left them and "
            << (aCore.WorkingMode() == wmAccept ? "no word is reported"
                                                : "every unknown word is reported")
            << "; review once in the review window, or with a review script that says "
               "remember\n";
  return 1;
}

int TCancelFrontEnd::ShowModal(TReviewCore&) { return 2; }

TReviewFrontEndChoice ParseReviewFrontEnd(const char* aValue, bool aHasDisplay) {
  TReviewFrontEndChoice choice;
  const auto byDefault = [&] {
    choice.Kind = aHasDisplay ? TReviewFrontEndKind::Window : TReviewFrontEndKind::ConfirmAll;
  };
  if (!IsSet(aValue)) {
    byDefault();
    return choice;
  }
  const std::string_view v(aValue);
  constexpr std::string_view scriptPrefix = "script:";
  // Values are matched case-sensitively, unlike RYVEL_REMEMBER, so "Window" is an unknown value
  // that falls back with a note.
  if (v == "window")
    choice.Kind = TReviewFrontEndKind::Window;
  else if (v == "confirm-all")
    choice.Kind = TReviewFrontEndKind::ConfirmAll;
  else if (v == "as-shown")
    choice.Kind = TReviewFrontEndKind::AsShown;
  else if (v == "cancel")
    choice.Kind = TReviewFrontEndKind::Cancel;
  else if (v.substr(0, scriptPrefix.size()) == scriptPrefix) {
    // Everything after the prefix is the path, spaces included; "script:" alone gives an empty
    // path.
    choice.Kind = TReviewFrontEndKind::Script;
    choice.ScriptPath = std::string(v.substr(scriptPrefix.size()));
  } else {
    byDefault();
    choice.Note = "RYVEL_REVIEW=" + std::string(v) +
                  " is not a review front end (window, confirm-all, as-shown, cancel, "
                  "script:PATH); using " +
                  (aHasDisplay ? "window" : "confirm-all");
  }
  return choice;
}

TRemember ParseRemember(const char* aValue) {
  if (!IsSet(aValue))
    return TRemember::No;
  std::string v(aValue);
  // Lowercasing before the lookup lets YES or True count. Surrounding spaces are not trimmed, so "
  // yes" asks for nothing.
  std::transform(v.begin(), v.end(), v.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> yes = {"1", "yes", "true", "on"};
  return std::find(yes.begin(), yes.end(), v) != yes.end() ? TRemember::Yes : TRemember::No;
}

TReviewFrontEndChoice ReviewFrontEndFromEnvironment() {
  // A display exists when either variable is set and non-empty.
  const bool hasDisplay = IsSet(std::getenv("DISPLAY")) || IsSet(std::getenv("WAYLAND_DISPLAY"));
  TReviewFrontEndChoice choice = ParseReviewFrontEnd(std::getenv("RYVEL_REVIEW"), hasDisplay);
  choice.Remember = ParseRemember(std::getenv("RYVEL_REMEMBER"));
  return choice;
}

std::unique_ptr<IReviewFrontEnd> CreateReviewFrontEnd(const TReviewFrontEndChoice& aChoice,
                                                      const TWindowFrontEndFactory& aWindow,
                                                      void* aOwner) {
  // The note is printed before the front end is built, so it comes ahead of any fallback message.
  if (!aChoice.Note.empty())
    std::cerr << "ryvel: " << aChoice.Note << "\n";
  switch (aChoice.Kind) {
  case TReviewFrontEndKind::Window:
    // The factory is called only when it is set. A null result from it takes the same fallback as
    // a missing factory, and the fallback keeps the requested Remember.
    if (aWindow)
      if (auto window = aWindow(aOwner))
        return window;
    std::cerr << "ryvel: the review window cannot open here ("
              << (aWindow ? "no display server answers at DISPLAY or WAYLAND_DISPLAY"
                          : "this module was built without windows")
              << "); every unknown word is reported (RYVEL_REVIEW=confirm-all)\n";
    return std::make_unique<TConfirmAllFrontEnd>(aChoice.Remember);
  case TReviewFrontEndKind::ConfirmAll:
    return std::make_unique<TConfirmAllFrontEnd>(aChoice.Remember);
  case TReviewFrontEndKind::AsShown:
    return std::make_unique<TAsShownFrontEnd>(aChoice.Remember, std::cerr);
  case TReviewFrontEndKind::Cancel:
    return std::make_unique<TCancelFrontEnd>();
  case TReviewFrontEndKind::Script:
    return TScriptFrontEnd::FromFile(aChoice.ScriptPath, std::cerr, aChoice.Remember);
  }
  // Reached only for a Kind outside the enumerators.
  return std::make_unique<TConfirmAllFrontEnd>(aChoice.Remember);
}
