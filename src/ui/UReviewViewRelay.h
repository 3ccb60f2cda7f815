// The review core takes its view when it is made, before the first check run, while the review
// window only opens after that run. The relay stands in for the window until then: it passes
// every call on to its target once one is set and drops the calls made before (the window reads
// the whole state from the core when it opens).
#pragma once

#include "review/UReviewView.h"

namespace Ryvel::Ui {

class TReviewViewRelay : public IReviewView {
public:
  // aTarget is borrowed; null drops the calls again.
  void SetTarget(IReviewView* aTarget) { FTarget = aTarget; }
  IReviewView* Target() const { return FTarget; }

  void BeginUpdate() override {
    if (FTarget != nullptr)
      FTarget->BeginUpdate();
  }
  void EndUpdate() override {
    if (FTarget != nullptr)
      FTarget->EndUpdate();
  }
  void ShowProgressBar(int aMaximum) override {
    if (FTarget != nullptr)
      FTarget->ShowProgressBar(aMaximum);
  }
  void SetProgressPosition(int aPosition) override {
    if (FTarget != nullptr)
      FTarget->SetProgressPosition(aPosition);
  }
  void HideProgressBar() override {
    if (FTarget != nullptr)
      FTarget->HideProgressBar();
  }
  void WordListChanged() override {
    if (FTarget != nullptr)
      FTarget->WordListChanged();
  }
  void ExcludedListChanged() override {
    if (FTarget != nullptr)
      FTarget->ExcludedListChanged();
  }
  void SelectionChanged() override {
    if (FTarget != nullptr)
      FTarget->SelectionChanged();
  }
  void ShowStatistics(const std::u16string& aText) override {
    if (FTarget != nullptr)
      FTarget->ShowStatistics(aText);
  }
  void ResizeListColumns() override {
    if (FTarget != nullptr)
      FTarget->ResizeListColumns();
  }
  void WorkingModeChanged() override {
    if (FTarget != nullptr)
      FTarget->WorkingModeChanged();
  }
  void FocusList(bool aExcludedList) override {
    if (FTarget != nullptr)
      FTarget->FocusList(aExcludedList);
  }
  void ScrollFocusedRowIntoView() override {
    if (FTarget != nullptr)
      FTarget->ScrollFocusedRowIntoView();
  }

private:
  IReviewView* FTarget = nullptr;
};

} // namespace Ryvel::Ui
