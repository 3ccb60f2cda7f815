// The plug-in's one declaration: the check "Spellcheck" with the function "Russian". It keeps
// the segments of a run, the two word lists the review fills, the run options and the speller,
// and hands the reviewed findings back to the host one (word, segment) pair at a time.
#pragma once

#include "model/URySpellerClasses.h"
#include "plugin/UDeclare.h"
#include "review/UReviewFrontEnd.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IProgressView;
class TProgressDialog;

// How a review ended: 1 for OK, and whether its decisions are saved for the next run.
struct TReviewOutcome {
  int ModalResult = 2;
  TRemember Remember = TRemember::No;
};

// What the session drives besides its own data. The module wires in the real components;
// tests hand in fakes.
struct TSessionCollaborators {
  std::function<std::unique_ptr<TVeAddendumFilesList>(const std::u16string& aBaseName)>
      CreateAddendums;
  std::function<std::shared_ptr<IRySpeller>(TVeAddendumFilesList* aAddendums)> CreateSpeller;
  // What shows the progress of a run: the progress window when the review is a window.
  std::function<std::unique_ptr<IProgressView>()> CreateProgressView;
  // The review window; empty in a module built without windows.
  TWindowFrontEndFactory CreateWindowFrontEnd;
  // The review dialog: runs the check, lets the user decide, returns 1 for OK and whether the
  // decisions are saved. It takes over the run's progress window and destroys it when the first
  // check run is over.
  std::function<TReviewOutcome(TSpellerConfirmOptions& aOptions, TSegmentList& aSegments,
                               TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                               const std::shared_ptr<IRySpeller>& aSpeller,
                               std::unique_ptr<TProgressDialog>& aProgress)>
      ExecuteReview;

  // The real components of the module.
  static TSessionCollaborators Default();
};

class TDeclareSpeller : public TDeclareInfo {
public:
  explicit TDeclareSpeller(TSessionCollaborators aCollaborators = TSessionCollaborators::Default(),
                           const std::u16string& aBaseName = ModuleBaseName());
  ~TDeclareSpeller() override;

  // The bound methods of the function "Russian".
  void DoProcessBegin(void* aParams);
  void DoProcessEnd();
  void* DoProcessSegment(const TQASegmentInfo& aSegInfo);
  const TQAPluginResult* DoGetFirstResult();
  const TQAPluginResult* DoGetNextResult();

  // The module file name with its extension replaced by a lone ".".
  static std::u16string ModuleBaseName();

  // Settings files in the per-user cache folder; every error is swallowed.
  static std::filesystem::path GetSettingsFolder();
  static std::filesystem::path GetSettingsFileName();
  static std::filesystem::path GetItemsFileName();
  static void LoadSettings(TSpellerConfirmOptions& aOptions);
  static void SaveSettings(const TSpellerConfirmOptions& aOptions);
  static void LoadRememberedWords(TUnknownWordList& aList);
  static void SaveRememberedWords(const TUnknownWordList& aList);

  // The remembered words to save after a review that ended in mode aMode with the words to report
  // in aConfirmed and every other word it saw in aDiscarded: the mode's list, and, when the mode
  // is still aRememberedMode, the words remembered before the run (aRemembered) that the review
  // did not see. A remembered word that the review saw and left out of the mode's list is
  // forgotten; so are all of them when the mode changed, as their meaning did.
  static std::unique_ptr<TUnknownWordList>
  WordsToRemember(const TUnknownWordList& aConfirmed, const TUnknownWordList& aDiscarded,
                  TWorkingMode aMode, const std::vector<std::u16string>& aRemembered,
                  TWorkingMode aRememberedMode);

  // For tests and the review: the state the host cannot see.
  const TSpellerConfirmOptions& Options() const { return F1Options; }
  TSegmentList* Segments() const { return F1Data.get(); }
  TUnknownWordList* Confirmed() const { return F1Confirmed.get(); }
  TUnknownWordList* Discarded() const { return F1Discarded.get(); }
  int ModalResult() const { return F1ModalResult; }
  TProgressDialog* Progress() const { return FProgress.get(); }

private:
  TUnknownWordList& RememberedList() const;
  void SaveAddendums();
  // Writes the words to remember after this run's review.
  void RememberReviewedWords();
  void EnsureRunData();

  TSessionCollaborators FCollaborators;
  std::unique_ptr<TSegmentList> F1Data;
  std::unique_ptr<TUnknownWordList> F1Confirmed;
  std::unique_ptr<TUnknownWordList> F1Discarded;
  std::unique_ptr<TVeAddendumFilesList> FAddendums; // F1Options.Addendums points here
  TSpellerConfirmOptions F1Options;
  int32_t F1ModalResult = 0;
  std::shared_ptr<IRySpeller> F1Speller;
  std::unique_ptr<TProgressDialog> FProgress; // from ProcessBegin until the first check run ends
  int32_t F1ListCurr = 0;
  int32_t F1ObjCurr = 0;
  bool FResultsReady = false; // GetFirstResult ended with OK and the cursor is valid
  // Whether the review of this run asked for its decisions to be saved.
  TRemember FRemember = TRemember::No;
  // The remembered words as read at ProcessBegin, and the mode they were read in.
  std::vector<std::u16string> FRememberedAtBegin;
  TWorkingMode FRememberedMode = wmAccept;
  TQAPluginResult F1Result{};
  TQAPluginResultOptions F1ResultOpt{};
};
