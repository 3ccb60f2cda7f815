#include "ui/UProgressWindow.h"

#include "platform/UText.h"
#include "ui/UProductIcon.h"
#include "ui/UQtApplication.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWindow>

#include <algorithm>
#include <array>
#include <exception>

namespace Ryvel::Ui {

namespace {

// The designed layout, in pixels at 96 dots per inch.
constexpr QSize DesignedClientSize(250, 149);
constexpr int DesignedEditLeft = 96;
constexpr QSize DesignedEditSize(65, 21);
constexpr QRect DesignedCancelButton(176, 8, 65, 25);
constexpr QRect DesignedProgressBar(8, 123, 234, 17);
constexpr int PointSize = 8;
// Least room between neighbours when the font needs more than the design gives.
constexpr int MinLabelGap = 4;
constexpr int MinColumnGap = 4;
constexpr int MinBarGap = 3;
// The widest value an edit box must show whole.
constexpr long long WidestCounter = 99'999'999;

struct TCounterRow {
  const char* LabelName;
  QPoint LabelPos;
  const char* EditName;
  int EditTop;
};

// In the order of IProgressView::ShowValues and TProgressDialog::CounterLabels.
constexpr std::array<TCounterRow, 5> CounterRows = {{
    {"Label1", {8, 13}, "SegmentCountEdit", 8},
    {"Label5", {32, 35}, "CorrectEdit", 32},
    {"Label2", {32, 56}, "WithErrorsEdit", 53},
    {"Label3", {8, 80}, "WordCountEdit", 75},
    {"Label4", {32, 99}, "WordErrorEdit", 96},
}};

constexpr const char* ErrorCaption = "Veskora Ryvel SpellChecker";

QString ToQString(const char16_t* aText) { return QString::fromUtf16(aText); }

// Width an edit box needs to show aText whole: the text, the box's own margins and its frame.
int EditWidthFor(const QLineEdit& aEdit, const QString& aText) {
  QStyleOptionFrame option;
  option.initFrom(&aEdit);
  option.rect = QRect(0, 0, 200, 40);
  option.lineWidth = aEdit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &aEdit);
  const QRect contents =
      aEdit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &aEdit);
  constexpr int HorizontalTextMargin = 2; // QLineEdit keeps 2 pixels each side of the text
  const QMargins text = aEdit.textMargins();
  return aEdit.fontMetrics().horizontalAdvance(aText) + 2 * HorizontalTextMargin + text.left() +
         text.right() + (option.rect.width() - contents.width());
}

// Width and height a push button needs for its caption, without the style's minimum width.
QSize ButtonSizeFor(const QPushButton& aButton) {
  const QStyle* style = aButton.style();
  const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &aButton);
  const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &aButton);
  const int indicator =
      aButton.autoDefault() ? 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator) : 0;
  const int width =
      aButton.fontMetrics().horizontalAdvance(aButton.text()) + frame + margin + indicator;
  return {width, aButton.sizeHint().height()};
}

class TProgressWindow final : public QDialog {
public:
  TProgressWindow() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("ProgressWindow");
    setModal(false);
    setWindowTitle(ToQString(TProgressDialog::Caption));
    setWindowIcon(ProductIcon());
    FCancelButton = new QPushButton(ToQString(TProgressDialog::CancelCaption), this);
    FCancelButton->setObjectName("CancelButton");
    for (std::size_t i = 0; i < CounterRows.size(); ++i) {
      FLabels[i] = new QLabel(ToQString(TProgressDialog::CounterLabels[i]), this);
      FLabels[i]->setObjectName(CounterRows[i].LabelName);
      FEdits[i] = new QLineEdit(QStringLiteral("0"), this);
      FEdits[i]->setObjectName(CounterRows[i].EditName);
      FEdits[i]->setReadOnly(true);
      FEdits[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      FEdits[i]->setFocusPolicy(Qt::ClickFocus); // not a tab stop, but its text can be copied
    }
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName("MainProgressBar");
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    FProgressBar->setTextVisible(false);
    connect(FCancelButton, &QPushButton::clicked, this, [this] { CancelClicked(); });
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(PointSize);
    setFont(font);
    // Every later font or style change lays the controls out again (changeEvent).
    ArrangeControls();
  }

  void SetCancelHandler(std::function<void()> aHandler) { FCancelHandler = std::move(aHandler); }

  void ShowValues(const std::u16string (&aCounters)[5], int aBarPosition) {
    for (std::size_t i = 0; i < FEdits.size(); ++i)
      FEdits[i]->setText(QString::fromStdU16String(aCounters[i]));
    FProgressBar->setValue(std::clamp(aBarPosition, 0, 100));
  }

  // Shows the window; the first time it is placed in the middle of the desktop.
  void ShowCentred() {
    if (!FPlaced) {
      FPlaced = true;
      PlaceCentred();
    }
    show();
  }

protected:
  // Neither Escape nor the user's close (the window manager's close, Alt+F4) closes the
  // window: only the run hides it. A close that the program asks for (the host application
  // quitting closes all windows first) is accepted, or it would stop the host from quitting.
  void reject() override {}
  void closeEvent(QCloseEvent* aEvent) override {
    if (aEvent->spontaneous())
      aEvent->ignore();
    else
      aEvent->accept();
  }

  void changeEvent(QEvent* aEvent) override {
    QDialog::changeEvent(aEvent);
    if (aEvent->type() == QEvent::FontChange || aEvent->type() == QEvent::StyleChange)
      ArrangeControls();
  }

private:
  void CancelClicked() {
    try {
      if (FCancelHandler)
        FCancelHandler();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, ErrorCaption, QString::fromUtf8(e.what()));
    } catch (...) {
      QMessageBox::critical(this, ErrorCaption, QStringLiteral("Unexpected error."));
    }
  }

  void PlaceCentred() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
      return;
    create(); // the frame's margins are known once the native window exists
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect frame(QPoint(0, 0), size().grownBy(margins));
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }

  // Places the controls at their designed positions, widened or moved apart only where the
  // font needs more room, and fixes the client size (the designed size unless the font does
  // not fit in it).
  void ArrangeControls() {
    if (FCancelButton == nullptr)
      return; // a font change while the controls are being made
    int editLeft = DesignedEditLeft;
    for (std::size_t i = 0; i < CounterRows.size(); ++i)
      editLeft = std::max(editLeft, CounterRows[i].LabelPos.x() + FLabels[i]->sizeHint().width() +
                                        MinLabelGap);
    const QString widest = QString::fromStdU16String(Platform::FormatThousands(WidestCounter));
    const int editWidth = std::max(DesignedEditSize.width(), EditWidthFor(*FEdits[0], widest));
    const int editHeight = std::max(DesignedEditSize.height(), FEdits[0]->sizeHint().height());

    int bottom = 0;
    for (std::size_t i = 0; i < CounterRows.size(); ++i) {
      const TCounterRow& row = CounterRows[i];
      const int top = std::max(row.EditTop, bottom);
      FEdits[i]->setGeometry(editLeft, top, editWidth, editHeight);
      bottom = top + editHeight;
      // The label keeps its designed offset from its edit box while it fits beside it, and
      // is centred on the box otherwise.
      const QSize label = FLabels[i]->sizeHint();
      int labelTop = top + (row.LabelPos.y() - row.EditTop);
      if (labelTop + label.height() > bottom)
        labelTop = top + (editHeight - label.height()) / 2;
      FLabels[i]->setGeometry(QRect(QPoint(row.LabelPos.x(), labelTop), label));
    }

    const QSize buttonNeeds = ButtonSizeFor(*FCancelButton);
    const QRect button(std::max(DesignedCancelButton.left(), editLeft + editWidth + MinColumnGap),
                       DesignedCancelButton.top(),
                       std::max(DesignedCancelButton.width(), buttonNeeds.width()),
                       std::max(DesignedCancelButton.height(), buttonNeeds.height()));
    FCancelButton->setGeometry(button);
    bottom = std::max(bottom, button.bottom() + 1);

    const int rightMargin = DesignedClientSize.width() - DesignedCancelButton.right() - 1;
    const int clientWidth = std::max(DesignedClientSize.width(), button.right() + 1 + rightMargin);
    // The bar shows no text, so it needs only its minimum height.
    const int barTop = std::max(DesignedProgressBar.top(), bottom + MinBarGap);
    const int barHeight =
        std::max(DesignedProgressBar.height(), FProgressBar->minimumSizeHint().height());
    const int sideMargin = DesignedProgressBar.left();
    FProgressBar->setGeometry(sideMargin, barTop, clientWidth - 2 * sideMargin, barHeight);
    const int bottomMargin = DesignedClientSize.height() - DesignedProgressBar.bottom() - 1;
    const int clientHeight =
        std::max(DesignedClientSize.height(), barTop + barHeight + bottomMargin);
    setFixedSize(clientWidth, clientHeight);
  }

  std::array<QLabel*, 5> FLabels{};
  std::array<QLineEdit*, 5> FEdits{};
  QPushButton* FCancelButton = nullptr; // made first: first in the tab order
  QProgressBar* FProgressBar = nullptr;
  std::function<void()> FCancelHandler;
  bool FPlaced = false;
};

// The view TProgressDialog drives; owns the window.
class TQtProgressView final : public IProgressView {
public:
  TQtProgressView() : FWindow(std::make_unique<TProgressWindow>()) {}

  void Show() override { FWindow->ShowCentred(); }
  void Hide() override { FWindow->hide(); }
  bool Visible() const override { return FWindow->isVisible(); }
  void ShowValues(const std::u16string (&aCounters)[5], int aBarPosition) override {
    FWindow->ShowValues(aCounters, aBarPosition);
  }
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  void BringToFront() override {
    FWindow->raise();
    FWindow->activateWindow();
  }
  void SetCancelHandler(std::function<void()> aHandler) override {
    FWindow->SetCancelHandler(std::move(aHandler));
  }

private:
  std::unique_ptr<TProgressWindow> FWindow;
};

} // namespace

std::unique_ptr<IProgressView> CreateProgressWindow() {
  if (!EnsureApplication())
    return nullptr;
  return std::make_unique<TQtProgressView>();
}

} // namespace Ryvel::Ui
