/*
 * Shows the review core in a modal window over a host widget and routes the plug-in's messages to
 * message boxes. While a front end lives, its sink is the platform's message sink, and the
 * previous sink is put back when it is destroyed. ShowModal builds a window, points the relay and
 * the sink at it for the run of exec, and the guard points them back afterwards, even if exec
 * throws. View's relay outlives each window, so the core can hold it across runs.
 */
#include "ui/UReviewWindowFrontEnd.h"

#include "platform/UMessages.h"
#include "ui/UFontMeasure.h"
#include "ui/UQtApplication.h"
#include "ui/UReviewViewRelay.h"
#include "ui/UReviewWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace Ryvel::Ui {

namespace {

// Messages of the plug-in as message boxes over the review window (or the owner).
class TMessageBoxSink : public Ryvel::Platform::IMessageSink {
public:
  void SetParent(QWidget* aParent) { FParent = aParent; }
  void ShowMessage(const std::u16string& aCaption, const std::u16string& aText) override {
    QMessageBox::information(FParent.data(), ToQString(aCaption), ToQString(aText));
  }

private:
  // A QPointer turns null if the widget is destroyed, so a later box then opens without a parent.
  QPointer<QWidget> FParent;
};

class TWindowFrontEnd : public IReviewFrontEnd {
public:
  explicit TWindowFrontEnd(QWidget* aOwner) : FOwner(aOwner) {
    FSink.SetParent(aOwner);
    FPreviousSink = Ryvel::Platform::SetMessageSink(&FSink);
  }
  ~TWindowFrontEnd() override { Ryvel::Platform::SetMessageSink(FPreviousSink); }
  // A copy would restore the previous sink a second time when destroyed.
  TWindowFrontEnd(const TWindowFrontEnd&) = delete;
  TWindowFrontEnd& operator=(const TWindowFrontEnd&) = delete;

  IReviewView* View() override { return &FRelay; }

  int ShowModal(TReviewCore& aCore) override {
    TReviewWindow window(aCore, FOwner);
    // The core reports to the window while it is open, and to nothing after it closed.
    struct TTargetGuard {
      TWindowFrontEnd& FrontEnd;
      ~TTargetGuard() {
        FrontEnd.FRelay.SetTarget(nullptr);
        FrontEnd.FSink.SetParent(FrontEnd.FOwner);
      }
    } guard{*this};
    FRelay.SetTarget(&window);
    FSink.SetParent(&window);
    window.exec();
    return window.ModalResult();
  }

private:
  QWidget* FOwner;
  TReviewViewRelay FRelay;
  TMessageBoxSink FSink;
  Ryvel::Platform::IMessageSink* FPreviousSink = nullptr;
};

} // namespace

std::unique_ptr<IReviewFrontEnd> CreateWindowFrontEnd(void* aOwner) {
  // Null when no application can be ensured, so callers must check the result.
  if (!EnsureApplication())
    return nullptr;
  return std::make_unique<TWindowFrontEnd>(static_cast<QWidget*>(aOwner));
}

} // namespace Ryvel::Ui
