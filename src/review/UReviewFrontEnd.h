// The front end of a review: whatever lets the user (or a stand-in for the user) decide over the
// checked lists. The Qt window is one; the headless ones below stand in for it where no window
// can or should open.
#pragma once

#include "review/UReviewView.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class TReviewCore;

// Whether a review that ends with OK writes the user's decisions (working mode, exclusion options,
// remembered words) for the next run.
enum class TRemember : uint8_t { No, Yes };

class IReviewFrontEnd {
public:
  virtual ~IReviewFrontEnd() = default;
  // The view the review core reports to while this front end lives; null for none.
  virtual IReviewView* View() { return nullptr; }
  // Called once, after the first check run completed; returns 1 (OK) or 2 (Cancel).
  virtual int ShowModal(TReviewCore& aCore) = 0;
  // Why the review could not be done as asked (a script that could not be read or has an
  // error); empty when it went as asked. The run then reports nothing and fails.
  virtual std::string Failure() const { return {}; }
  // Whether the decisions of a review that ended with OK are saved: a user at the window always
  // decided; a stand-in only when asked to.
  virtual TRemember Remember() const { return TRemember::Yes; }
};

// Every word the first run found is reported: in mode wmAccept every row moves to the excluded
// list, in mode wmDiscard every excluded entry moves back; then OK.
class TConfirmAllFrontEnd : public IReviewFrontEnd {
public:
  explicit TConfirmAllFrontEnd(TRemember aRemember = TRemember::No) : FRemember(aRemember) {}
  int ShowModal(TReviewCore& aCore) override;
  TRemember Remember() const override { return FRemember; }

private:
  TRemember FRemember;
};

// OK at once, with the lists as the first check run left them. With no remembered decisions for
// the working mode there is nothing to show the lists as: aErrors is told so.
class TAsShownFrontEnd : public IReviewFrontEnd {
public:
  TAsShownFrontEnd(TRemember aRemember, std::ostream& aErrors)
      : FRemember(aRemember), FErrors(aErrors) {}
  int ShowModal(TReviewCore& aCore) override;
  TRemember Remember() const override { return FRemember; }

private:
  TRemember FRemember;
  std::ostream& FErrors;
};

// Cancel at once.
class TCancelFrontEnd : public IReviewFrontEnd {
public:
  int ShowModal(TReviewCore& aCore) override;
};

// How RYVEL_REVIEW chooses the front end.
enum class TReviewFrontEndKind { Window, ConfirmAll, AsShown, Cancel, Script };

struct TReviewFrontEndChoice {
  TReviewFrontEndKind Kind = TReviewFrontEndKind::ConfirmAll;
  std::string ScriptPath; // for Script
  // RYVEL_REMEMBER: whether a headless review saves the decisions it ends with.
  TRemember Remember = TRemember::No;
  // Why the choice differs from what was asked (an unknown value), for standard error; empty
  // when the value was understood.
  std::string Note;
};

// aValue is the variable's value (null when unset); without it the window is the choice when a
// display exists, confirm-all otherwise.
TReviewFrontEndChoice ParseReviewFrontEnd(const char* aValue, bool aHasDisplay);

// aValue is RYVEL_REMEMBER's value (null when unset): 1, yes, true or on ask for the decisions of
// a headless review to be saved; anything else leaves the saved decisions alone.
TRemember ParseRemember(const char* aValue);

// Reads RYVEL_REVIEW, RYVEL_REMEMBER, DISPLAY and WAYLAND_DISPLAY.
TReviewFrontEndChoice ReviewFrontEndFromEnvironment();

// Makes the review window; the session hands it in from the part of the module that has windows.
// aOwner is the window that owns the review (may be null). Returns null when no window can open.
using TWindowFrontEndFactory = std::function<std::unique_ptr<IReviewFrontEnd>(void* aOwner)>;

// The front end for aChoice. A window that cannot open (no factory, or the factory returns null)
// falls back to confirm-all and says so on standard error. Headless front ends save the decisions
// only when aChoice.Remember says so.
std::unique_ptr<IReviewFrontEnd> CreateReviewFrontEnd(const TReviewFrontEndChoice& aChoice,
                                                      const TWindowFrontEndFactory& aWindow,
                                                      void* aOwner);
