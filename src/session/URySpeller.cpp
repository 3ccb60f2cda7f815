#include "session/URySpeller.h"

#include "model/UProgressDialog.h"
#include "model/USpellerOptionNames.h"
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UMessages.h"
#include "platform/UText.h"
#include "review/USpellerConfirmDialog.h"
#include "speller/UAddendums.h"
#include "speller/USpellerSpanish.h"

#include <cstdlib>

#ifdef RYVEL_WITH_GUI
#include "ui/UProgressWindow.h"
#include "ui/UReviewWindowFrontEnd.h"
#endif

TDeclareSpeller::TDeclareSpeller(TSessionCollaborators aCollaborators,
                                 const std::u16string& aBaseName)
    : TDeclareInfo(u"Spellcheck", u"Spell checker", u"Spelling, spell check"),
      FCollaborators(std::move(aCollaborators)) {
  AddFunction(
      "Russian", [this](void* aParams) { DoProcessBegin(aParams); }, [this] { DoProcessEnd(); },
      [this](const TQASegmentInfo& aSegInfo) { return DoProcessSegment(aSegInfo); },
      [this] { return DoGetFirstResult(); }, [this] { return DoGetNextResult(); });
  SetAllowsUnicode(false);
  SetAllowsAnsi(true);
  EnsureRunData();
  F1Options.WorkingMode = wmAccept;
  F1Options.Speller = DefaultSpellerOptions;
  if (FCollaborators.CreateAddendums)
    FAddendums = FCollaborators.CreateAddendums(aBaseName);
  F1Options.Addendums = FAddendums.get();
}

TDeclareSpeller::~TDeclareSpeller() {
  F1Confirmed.reset();
  F1Discarded.reset();
  F1Data.reset();
  // The speller borrows the addendum collection: let it go first.
  F1Speller.reset();
  F1Options.Addendums = nullptr;
  FAddendums.reset();
}

std::u16string TDeclareSpeller::ModuleBaseName() {
  const std::filesystem::path module = Ryvel::Platform::ModulePath();
  std::filesystem::path name = module.filename();
  name.replace_extension();
  return Ryvel::Platform::PathToUtf16(name) + u".";
}

// The lists are destroyed at the end of a run (so result texts handed out earlier are gone)
// and made anew for the next one.
void TDeclareSpeller::EnsureRunData() {
  if (!F1Data)
    F1Data = std::make_unique<TSegmentList>();
  if (!F1Confirmed)
    F1Confirmed = std::make_unique<TUnknownWordList>();
  if (!F1Discarded)
    F1Discarded = std::make_unique<TUnknownWordList>();
}

TUnknownWordList& TDeclareSpeller::RememberedList() const {
  return F1Options.WorkingMode == wmDiscard ? *F1Discarded : *F1Confirmed;
}

// A word list that could not be written is the user's work at risk: say so, and go on with the
// rest of the run (the addendum stays dirty and is written again at the next save).
void TDeclareSpeller::SaveAddendums() {
  if (!FAddendums)
    return;
  try {
    FAddendums->SaveToDisk();
  } catch (const std::exception& e) {
    Ryvel::Platform::ShowMessage(u"Veskora Ryvel SpellChecker",
                                 u"The addendum could not be saved: " +
                                     Ryvel::Platform::Utf8ToUtf16(e.what()));
  }
}

namespace {
// A host may choose the exclusion options of its runs by name (RYVEL_OPTIONS); they replace
// the stored ones for the run. A list with an unknown name changes nothing and fails the run.
void ApplyOptionsFromEnvironment(TSpellerConfirmOptions& aOptions) {
  const char* list = std::getenv(CSpellerOptionsVariable);
  if (list == nullptr)
    return;
  std::string error;
  if (const auto options = SpellerOptionsFromNames(list, error))
    aOptions.Speller = *options;
  else
    setenv("RYVEL_REVIEW_ERROR", (std::string(CSpellerOptionsVariable) + ": " + error).c_str(), 1);
}
} // namespace

void TDeclareSpeller::DoProcessBegin(void* /*aParams*/) {
  EnsureRunData();
  FResultsReady = false;
  F1Data->clear();
  LoadSettings(F1Options);
  ApplyOptionsFromEnvironment(F1Options);
  if (FAddendums)
    FAddendums->LoadFromDisk();
  F1Confirmed->Clear();
  F1Discarded->Clear();
  LoadRememberedWords(RememberedList());
  // Kept aside: the review replaces both lists, and words it never sees stay remembered.
  FRemember = TRemember::No;
  FRememberedMode = F1Options.WorkingMode;
  FRememberedAtBegin.clear();
  for (int i = 0; i < RememberedList().Count(); ++i)
    FRememberedAtBegin.push_back(RememberedList().UnknownWord(i)->Text());
  F1Speller.reset();
  if (FCollaborators.CreateSpeller)
    F1Speller = FCollaborators.CreateSpeller(F1Options.Addendums);
  FProgress.reset(); // a window left from an interrupted run goes before the new one registers
  std::unique_ptr<IProgressView> view;
  if (FCollaborators.CreateProgressView)
    view = FCollaborators.CreateProgressView();
  FProgress =
      std::make_unique<TProgressDialog>(view ? std::move(view) : CreateHeadlessProgressView());
}

void* TDeclareSpeller::DoProcessSegment(const TQASegmentInfo& aSegInfo) {
  if (FProgress && FProgress->UserCancel())
    return nullptr;
  if (!F1Data)
    return nullptr; // a segment outside a run
  F1Data->push_back(std::make_unique<TSegmentData>(aSegInfo.SegId, aSegInfo.SourceAsString(),
                                                   aSegInfo.TargetAsString()));
  if (FProgress)
    FProgress->AddSegment();
  return nullptr;
}

const TQAPluginResult* TDeclareSpeller::DoGetFirstResult() {
  if (FProgress && FProgress->UserCancel()) {
    FProgress.reset();
    return nullptr;
  }
  EnsureRunData();
  FResultsReady = false;
  FRemember = TRemember::No;
  const TQAPluginResult* result = nullptr;
  try {
    TReviewOutcome outcome;
    if (FCollaborators.ExecuteReview)
      outcome = FCollaborators.ExecuteReview(F1Options, *F1Data, *F1Confirmed, *F1Discarded,
                                             F1Speller, FProgress);
    F1ModalResult = outcome.ModalResult;
    FRemember = outcome.Remember;
  } catch (...) {
    // The review failed: nothing to report, but the progress window and the addendums are
    // dealt with as after any other review.
    F1ModalResult = 2;
    FProgress.reset();
    SaveAddendums();
    throw;
  }
  if (F1ModalResult == 1) {
    F1ResultOpt.StructVersion = 0;
    F1ResultOpt.Sorted = QATrue;
    F1ResultOpt.Groupable = QATrue;
    F1Result.Options = &F1ResultOpt;
    F1ListCurr = 0;
    F1ObjCurr = 0;
    FResultsReady = true;
    result = DoGetNextResult();
  }
  FProgress.reset();
  SaveAddendums();
  return result;
}

const TQAPluginResult* TDeclareSpeller::DoGetNextResult() {
  if (!F1Confirmed || !FResultsReady)
    return nullptr;
  // References without a segment (remembered words) have nothing to report and are skipped.
  while (F1ListCurr < F1Confirmed->Count()) {
    const TUnknownWord* w = F1Confirmed->UnknownWord(F1ListCurr);
    const int count = static_cast<int>(w->Data().size());
    if (F1ObjCurr >= count) {
      F1ObjCurr = 0;
      ++F1ListCurr;
      continue;
    }
    const TSegmentData* segment = w->Data()[F1ObjCurr];
    F1Result.Text = F1Confirmed->Text(F1ListCurr).c_str();
    if (++F1ObjCurr >= count) {
      F1ObjCurr = 0;
      ++F1ListCurr;
    }
    if (segment == nullptr)
      continue;
    F1Result.SegId = segment->Id();
    return &F1Result;
  }
  return nullptr;
}

// The remembered words for the next run.
void TDeclareSpeller::RememberReviewedWords() {
  try {
    const std::unique_ptr<TUnknownWordList> words = WordsToRemember(
        *F1Confirmed, *F1Discarded, F1Options.WorkingMode, FRememberedAtBegin, FRememberedMode);
    SaveRememberedWords(*words);
  } catch (...) {
    // As any other error with the remembered-words file: the run goes on.
  }
}

void TDeclareSpeller::DoProcessEnd() {
  // Only a review that ended with OK has decisions, and a headless one saves them only when
  // asked to: a batch run never overwrites what the user decided in the window.
  if (F1ModalResult == 1 && FResultsReady && F1Confirmed && F1Discarded) {
    const bool remember = FRemember == TRemember::Yes;
    if (remember)
      SaveSettings(F1Options);
    SaveAddendums();
    if (remember)
      RememberReviewedWords();
  }
  FProgress.reset();
  FResultsReady = false;
  FRemember = TRemember::No;
  F1Discarded.reset();
  F1Confirmed.reset();
  F1Data.reset();
}

// A run that could not be done as asked (a broken review script, a missing companion file) must
// not look like a clean run to the host: it is told through the environment, as it tells the
// plug-in which review to use (RYVEL_REVIEW).
namespace {
void ReportReviewFailure(const std::string& aFailure) {
  if (!aFailure.empty())
    setenv("RYVEL_REVIEW_ERROR", aFailure.c_str(), 1);
}

// What is wrong with the files the plug-in's own speller needs; empty for any other speller.
std::string CompanionFilesProblem(IRySpeller* aSpeller) {
  auto* speller = dynamic_cast<TSpellerSpanish*>(aSpeller);
  return speller ? Ryvel::Platform::Utf16ToUtf8(speller->CompanionFilesProblem()) : std::string();
}
} // namespace

// The real components.
TSessionCollaborators TSessionCollaborators::Default() {
  TSessionCollaborators c;
  c.CreateAddendums = [](const std::u16string& aBaseName) {
    auto addendums = std::make_unique<TVeAddendumFilesList>(aBaseName);
    // A host may choose the folder and the active addendums for its run.
    addendums->SetRunChoice(TVeAddendumFilesList::RunChoiceFromEnvironment());
    return addendums;
  };
  c.CreateSpeller = [](TVeAddendumFilesList* aAddendums) {
    return TSpellerSpanish::Create(aAddendums);
  };
  c.CreateProgressView = []() -> std::unique_ptr<IProgressView> {
#ifdef RYVEL_WITH_GUI
    if (ReviewFrontEndFromEnvironment().Kind == TReviewFrontEndKind::Window)
      if (auto window = Ryvel::Ui::CreateProgressWindow())
        return window;
#endif
    return CreateHeadlessProgressView();
  };
#ifdef RYVEL_WITH_GUI
  c.CreateWindowFrontEnd = [](void* aOwner) { return Ryvel::Ui::CreateWindowFrontEnd(aOwner); };
#endif
  c.ExecuteReview = [window = c.CreateWindowFrontEnd](
                        TSpellerConfirmOptions& aOptions, TSegmentList& aSegments,
                        TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                        const std::shared_ptr<IRySpeller>& aSpeller,
                        std::unique_ptr<TProgressDialog>& aProgress) {
    std::unique_ptr<IReviewFrontEnd> frontEnd;
    try {
      frontEnd = CreateReviewFrontEnd(ReviewFrontEndFromEnvironment(), window, nullptr);
    } catch (...) {
      aProgress.reset();
      throw;
    }
    TReviewOutcome outcome;
    outcome.ModalResult = TSpellerConfirmDialog::Execute(*frontEnd, aOptions, aSegments, aConfirmed,
                                                         aDiscarded, aSpeller, aProgress);
    outcome.Remember = frontEnd->Remember();
    // A missing companion file fails the run as a broken review does: the findings would be
    // every word of the text.
    std::string failure = CompanionFilesProblem(aSpeller.get());
    if (failure.empty())
      failure = frontEnd->Failure();
    ReportReviewFailure(failure);
    return outcome;
  };
  return c;
}
