// The scripted review: runs review commands from a text, one a line, in place of a user.
//
//   # a comment; blank lines are skipped
//
// What happens to the findings, whatever the working mode (WORD is matched as the findings
// spell it, ignoring the case differences that make no other word):
//   report WORD            the word is reported
//   dismiss WORD           the word is not reported (false-alarm WORD says the same)
//   report-all, dismiss-all                            every word
//   report-uppercase, dismiss-uppercase                words written all in capitals
//   report-uppercase-in-source, dismiss-uppercase-in-source
//                                                      capitals found in every segment's source
//   report-abbreviations, dismiss-abbreviations        words ending with "."
//   mode false-alarms      the excluded list holds the false alarms: the rest is reported
//   mode misspellings      the excluded list holds the real misspellings: only they are reported
//                          (discard and accept are the mode's internal names and work too)
//   remember               after ok, save the working mode, the exclusion options and the
//                          remembered words for the next run (also RYVEL_REMEMBER=1)
//   ok | cancel            close the review
//
// The window's commands:
//   ActionDiscardAll       any action of the review by its name; an action that is disabled in
//                          the current state does nothing, as its button would; one that needs a
//                          window (help, about, the exports, the addendum dialogs, the ▼ menus)
//                          or is hidden in the current working mode fails the script
//   mode                   Change Working Mode (ActionLayoutSwapWorkingMode)
//   select WORD            make the word list row (or else the excluded entry) with exactly this
//                          text the only selected one of its list; that list gets the focus
//   select-excluded WORD   the same in the excluded list only
//   focus-words            the word list gets the keyboard focus (focus-excluded: the excluded
//                          list)
//   clear-selection        clear both lists' selections
//   sort word|count        a click on the Word or Instances column header of the word list
//   options 0,1,2          apply these exclusion options (ordinals 0..5) and check again;
//   options none           "none" applies the empty set
//   instance N             show instance N of the current word (kept within its instances)
//   export LIST TARGET [PATH]
//                          LIST word-list or excluded, TARGET clipboard, xlsx or rtf: writes the
//                          list's export to PATH (the workbook or document that "Open in MS
//                          Excel"/"Open in MS Word" open, or the clipboard text as UTF-8; an
//                          empty list gives an empty export); the clipboard text without a
//                          PATH goes to the script's output (standard output)
//
//   select-all             select every row of the word list; the word list gets the focus
//   add-to-addendum NAME [except SPELLING...]
//                          the addendum entry "Add to addendum: NAME" of the focused list's
//                          context menu (NAME must be an active addendum); a word offered in
//                          several spellings gets all of them, except those listed
//   manage-addendums add|activate|deactivate|delete NAME
//                          Manage Addendums: create an addendum, tick or untick its row and
//                          Close, or delete it with its file; needs an addendum folder
//
// Before every command the dialog's command update runs, as the window runs it whenever it is
// idle, and the review starts with the dialog's activation rule.
//
// A script that cannot be read, a line that is not understood, or a script that ends without
// ok/cancel ends the review with Cancel, after a message that names the line, and the front end
// reports the failure.
#pragma once

#include "review/UReviewFrontEnd.h"

#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class TReviewDialog;

class TScriptFrontEnd : public IReviewFrontEnd {
public:
  // aScript is UTF-8 text (a byte order mark is skipped); messages go to aErrors. aRemember says
  // whether the decisions are saved even without the verb remember.
  TScriptFrontEnd(std::string aScript, std::string aName, std::ostream& aErrors,
                  TRemember aRemember = TRemember::No);

  // Reads the script file; a file that cannot be read still gives a front end, which cancels.
  static std::unique_ptr<IReviewFrontEnd> FromFile(const std::string& aPath, std::ostream& aErrors,
                                                   TRemember aRemember = TRemember::No);

  int ShowModal(TReviewCore& aCore) override;
  std::string Failure() const override { return FFailure; }
  TRemember Remember() const override { return FRemember; }

  // Where `export LIST clipboard` without a PATH writes (standard output unless set).
  void SetOutput(std::ostream& aOutput) { FOutput = &aOutput; }

  // The action names a script may use: every action of the review dialog.
  static const std::vector<std::string>& ActionNames();
  // The script's own verbs, as a script spells them.
  static std::vector<std::string> VerbNames();

private:
  enum class TStep : uint8_t { Continue, Ok, Cancel, Error };

  TStep RunLine(TReviewDialog& aDialog, const std::string& aLine, int aLineNumber);
  TStep RunAction(TReviewDialog& aDialog, const std::string& aName, int aLineNumber);
  // The addendum commands; nullopt when the command is none of them.
  TStep Fail(int aLineNumber, const std::string& aMessage);

  std::string FScript;
  std::string FName;
  bool FReadable = true;
  std::string FFailure;
  std::ostream& FErrors;
  TRemember FRemember;
  std::ostream* FOutput = &std::cout;
};
