/*
 * Runs the first check with the session's progress window attached, destroys that window before
 * the front end's modal review, and after OK copies the core's options back and collects the
 * results.
 */
#include "review/USpellerConfirmDialog.h"

#include "model/UProgressDialog.h"
#include "review/UReviewCore.h"
#include "review/UReviewFrontEnd.h"

int TSpellerConfirmDialog::Execute(IReviewFrontEnd& aFrontEnd, TOptions& aOptions,
                                   TSegmentList& aSegments, TUnknownWordList& aConfirmed,
                                   TUnknownWordList& aDiscarded,
                                   const std::shared_ptr<IRySpeller>& aSpeller,
                                   std::unique_ptr<TProgressDialog>& aProgress) {
  try {
    TReviewCore core(aFrontEnd.View());
    core.Assign(aOptions, aSegments, aConfirmed, aDiscarded, aSpeller);
    core.SetProgressDialog(aProgress.get());
    const bool ok = core.RunCheck(false);
    // Detached before the reset, so the core keeps no pointer to the destroyed window.
    core.SetProgressDialog(nullptr);
    aProgress.reset();
    if (!ok)
      return 2;
    if (aFrontEnd.ShowModal(core) != 1)
      return 2;
    aOptions = core.Options();
    core.CollectResults();
    return 1;
  } catch (...) {
    aProgress.reset();
    throw;
  }
}
