// The review dialog's one entry point for the session: the check run, then the front end (the
// window, or a headless stand-in), then the results.
#pragma once

#include "model/URySpellerClasses.h"

#include <memory>

class IReviewFrontEnd;
class TProgressDialog;

class TSpellerConfirmDialog {
public:
  using TOptions = TSpellerConfirmOptions;
  using TWorkingMode = ::TWorkingMode;

  // Runs the check over aSegments with aSpeller, lets aFrontEnd decide and returns 1 (OK) or 2.
  // aProgress (the session's progress window, may be empty) shows the first run and is
  // destroyed before the front end is asked, and whenever an error escapes. After OK, aOptions
  // holds the mode and options the review ended with (the same addendum collection), aConfirmed
  // the words to report, aDiscarded the other words the run found, and the mode's list the words
  // to remember. When the first run does not
  // complete (no speller, a speller that is not enabled, Cancel in the progress window) it
  // returns 2 without asking the front end. Errors of the speller or the lists pass through.
  static int Execute(IReviewFrontEnd& aFrontEnd, TOptions& aOptions, TSegmentList& aSegments,
                     TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                     const std::shared_ptr<IRySpeller>& aSpeller,
                     std::unique_ptr<TProgressDialog>& aProgress);
};
