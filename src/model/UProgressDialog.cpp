/*
 * Drives a progress window through an IProgressView. AddSegment and AddSegmentData bump the intake
 * and check counters; on the calls that get past their counter test they read the tick clock, show
 * the view once the start delay has passed, and refresh it at most once per interval. A click on
 * Cancel reaches SetUserCancel through the view's handler, after which both counting methods
 * return false without counting. The global ProgressDialog points at the first live dialog only.
 */
#include "model/UProgressDialog.h"

#include "platform/UText.h"
#include "platform/UTicks.h"

#include <algorithm>

TProgressDialog* ProgressDialog = nullptr;

IProgressView::~IProgressView() = default;

void IProgressView::SetCancelHandler(std::function<void()>) {}

namespace {

// Lets the dialog run without a window; only the visibility flag is kept, so the show and refresh
// logic still follows its normal path.
class THeadlessProgressView final : public IProgressView {
public:
  void Show() override { FVisible = true; }
  void Hide() override { FVisible = false; }
  bool Visible() const override { return FVisible; }
  void ShowValues(const std::u16string (&)[5], int) override {}
  void ProcessMessages() override {}
  void BringToFront() override {}

private:
  bool FVisible = false;
};

} // namespace

std::unique_ptr<IProgressView> CreateHeadlessProgressView() {
  return std::make_unique<THeadlessProgressView>();
}

// A null view is replaced by the headless one, so FView is never null afterwards. Both times lie
// 2000 ms ahead, so nothing shows before then, and the first refresh may come as soon as the
// window is visible.
TProgressDialog::TProgressDialog(std::unique_ptr<IProgressView> aView)
    : FView(aView ? std::move(aView) : CreateHeadlessProgressView()) {
  if (!ProgressDialog)
    ProgressDialog = this;
  FStartTime = FLastTime = Ryvel::Platform::GetTickCount() + StartDelayMs;
  FView->SetCancelHandler([this] { CancelButtonClick(); });
}

TProgressDialog::~TProgressDialog() {
  if (ProgressDialog == this)
    ProgressDialog = nullptr;
  // The view may outlive nothing of ours: take the handler back before it goes.
  FView->SetCancelHandler({});
}

// Setting false only clears the flag; it does not show the window again.
void TProgressDialog::SetUserCancel(bool aValue) {
  if (aValue == FUserCancel)
    return;
  FUserCancel = aValue;
  if (aValue)
    FView->Hide();
}

void TProgressDialog::CancelButtonClick() {
  SetUserCancel(true);
  FView->ProcessMessages();
}

bool TProgressDialog::AddSegment() {
  if (FUserCancel)
    return false;
  const int old = FSegmentCount;
  FSegmentCount = old + 1;
  // Most calls stop here without reading the clock.
  if (old % 16 == 0)
    return false;
  const uint32_t t = Ryvel::Platform::GetTickCount();
  // After copes with the counter wrapping: t = 5 and FStartTime = 0xFFFFFFF0 differ by 21, so the
  // start moment counts as passed.
  if (!FView->Visible() && After(t, FStartTime))
    FView->Show();
  if (FView->Visible() && After(t, FLastTime)) {
    FLastTime = t + RefreshIntervalMs;
    UpdateData();
    FView->ProcessMessages();
    return true;
  }
  return false;
}

bool TProgressDialog::AddSegmentData(bool aWithErrors, int aWordCount, int aWordErrorCount) {
  if (FUserCancel)
    return false;
  const int old = FSegmentsDone;
  FSegmentsDone = old + 1;
  if (aWithErrors)
    ++FSegmentsWithErrors;
  // The word counts are replaced, not added, because the caller passes running totals.
  FWordCount = aWordCount;
  FWordErrorCount = aWordErrorCount;
  if ((old & 4095) == 0)
    return false;
  // Cancel is noticed here, on every counted call of the check run.
  FView->ProcessMessages();
  if (FUserCancel)
    return false;
  const uint32_t t = Ryvel::Platform::GetTickCount();
  if (!FView->Visible() && After(t, FStartTime))
    FView->Show();
  if (FView->Visible() && After(t, FLastTime)) {
    FLastTime = t + RefreshIntervalMs;
    UpdateData();
    return true;
  }
  return false;
}

// Example: 3 of 8 segments done gives 300 / 8 = 37; more done than received is clamped to 100.
int TProgressDialog::BarPosition() const {
  if (FSegmentCount <= 0)
    return 0;
  // 64-bit, so that more than 21 million segments do not overflow.
  const long long percent = static_cast<long long>(FSegmentsDone) * 100 / FSegmentCount;
  return static_cast<int>(std::clamp(percent, 0LL, 100LL));
}

void TProgressDialog::UpdateData() {
  using Ryvel::Platform::FormatThousands;
  const std::u16string counters[5] = {
      FormatThousands(FSegmentCount), FormatThousands(FSegmentsDone),
      FormatThousands(FSegmentsWithErrors), FormatThousands(FWordCount),
      FormatThousands(FWordErrorCount)};
  FView->ShowValues(counters, BarPosition());
}

void TProgressDialog::BringToFront() { FView->BringToFront(); }
