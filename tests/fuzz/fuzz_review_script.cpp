// Review scripts of any content over a small fixed review (a speller that reports listed words
// of a few segments): the review ends with OK (1) or Cancel (2), never with a signal, and a
// failure is reported only when it did not end with OK.
#include "UFuzzFolders.h"
#include "model/UProgressDialog.h"
#include "model/URySpellerClasses.h"
#include "platform/UMessages.h"
#include "review/UReviewScript.h"
#include "review/USpellerConfirmDialog.h"

#include <memory>
#include <set>
#include <sstream>
#include <string>

using Ryvel::Fuzz::Fault;

namespace {

// Reports every space-separated piece of the target that is in its list.
class TListSpeller : public IRySpeller {
public:
  bool Enabled() override { return true; }
  int Check(const TSegmentData& aSegment, TRySpellerOptions, int& aTotalWords,
            const TWordProc& aProc) override {
    aTotalWords = 0;
    int reported = 0;
    const std::u16string t(aSegment.Target());
    size_t start = 0;
    while (start < t.size()) {
      const size_t end = std::min(t.find(u' ', start), t.size());
      if (end > start) {
        ++aTotalWords;
        if (FUnknown.count(t.substr(start, end - start)) != 0) {
          aProc(std::u16string_view(t).substr(start, end - start));
          ++reported;
        }
      }
      start = end + 1;
    }
    return reported;
  }
  int GetSuggestions(const std::u16string&, std::vector<std::u16string>& aSuggestions) override {
    aSuggestions.clear();
    return 0;
  }
  void ReloadSpecialWords() override {}

private:
  const std::set<std::u16string> FUnknown{u"а", u"б", u"в", u"USB", u"Б", u"ёж", u"x1"};
};

// Message boxes (the mode switch shows some) go nowhere.
class TQuietMessages : public Ryvel::Platform::IMessageSink {
public:
  void ShowMessage(const std::u16string&, const std::u16string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static TQuietMessages quiet;
  Ryvel::Platform::SetMessageSink(&quiet);
  Ryvel::Fuzz::FuzzHome();

  TSegmentList segments;
  int id = 0;
  for (const char16_t* target : {u"а б в", u"б", u"USB Б ёж x1", u"в в в", u"ok"})
    segments.push_back(std::make_unique<TSegmentData>(
        reinterpret_cast<void*>(static_cast<intptr_t>(++id)), u"src", std::u16string(target)));
  TUnknownWordList confirmed;
  TUnknownWordList discarded;
  TSpellerConfirmOptions options;
  options.WorkingMode = aSize > 0 && (aData[0] & 1) ? wmDiscard : wmAccept;
  (options.WorkingMode == wmAccept ? confirmed : discarded).Add(u"в", nullptr);
  auto progress = std::make_unique<TProgressDialog>(CreateHeadlessProgressView());
  const std::shared_ptr<IRySpeller> speller = std::make_shared<TListSpeller>();

  std::ostringstream errors;
  TScriptFrontEnd script(std::string(reinterpret_cast<const char*>(aData), aSize), "fuzz", errors);
  const int result = TSpellerConfirmDialog::Execute(script, options, segments, confirmed, discarded,
                                                    speller, progress);
  if (result != 1 && result != 2)
    Fault("the review ended with neither OK nor Cancel");
  if (result == 1 && !script.Failure().empty())
    Fault("a review that ended with OK reports a failure");
  return 0;
}
