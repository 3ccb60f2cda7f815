/*
 * Paints the cells of the word-list table from the presenter and the review core. paint picks the
 * colours through CellColors, fills the background and calls the painter for the cell's column.
 * The word column shows the caption. The instances column shows the count, or on the core's
 * focused row the "n of m" text in a rectangle and font size from the presenter. The sample column
 * shows the sample with the matched word underlined in the match colours, and it reports the
 * match's area and the visible rows through SetHotRect. Free helpers map colour roles to palette
 * colours and convert between QRect and TRect.
 */
#include "ui/UWordListDelegate.h"

#include "ui/UFontMeasure.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QToolTip>

namespace Ryvel::Ui {

namespace {

// Space between a cell's edge and its text.
constexpr int TextMargin = 2;
// The count stands this far from the right edge of its cell.
constexpr int CountRightMargin = 6;

// With no primary screen, 32 is used; the depth feeds the presenter's ColumnTextColor.
int ScreenDepth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->depth() : 32;
}

// QRect's right() and bottom() are inclusive, while TRect gets the edge one past them: a QRect at
// 0,0 sized 10×5 has right() 9 and becomes Right 10.
TRect ToRect(const QRect& aRect) {
  return {aRect.left(), aRect.top(), aRect.right() + 1, aRect.bottom() + 1};
}

// The inverse of ToRect: TRect's Right and Bottom are one past the last pixel, so 1 is taken off.
QRect FromRect(const TRect& aRect) {
  return QRect(QPoint(aRect.Left, aRect.Top), QPoint(aRect.Right - 1, aRect.Bottom - 1));
}

} // namespace

// rowAt(0) is -1 when no row is at the top (an empty model), which gives {0, 0}. When the rows end
// above the viewport's bottom, the last row counts as the bottom; for example, rows 5 to 9 in a
// taller viewport give {5, 5}.
TVisibleRows VisibleRows(const QTableView& aView) {
  const int top = aView.rowAt(0);
  if (top < 0)
    return {};
  int bottom = aView.rowAt(aView.viewport()->height() - 1);
  if (bottom < 0)
    bottom = aView.model()->rowCount() - 1;
  return {top, bottom - top + 1};
}

// Highlight colours come from the Active group, so the selection keeps its colours when the window
// is inactive.
QColor RoleColor(TColorRole aRole, const QPalette& aPalette) {
  switch (aRole) {
  case TColorRole::Window:
    return aPalette.color(QPalette::Base);
  case TColorRole::WindowText:
    return aPalette.color(QPalette::Text);
  case TColorRole::Info:
    return QToolTip::palette().color(QPalette::ToolTipBase);
  case TColorRole::Highlight:
    return aPalette.color(QPalette::Active, QPalette::Highlight);
  case TColorRole::HighlightedText:
    return aPalette.color(QPalette::Active, QPalette::HighlightedText);
  case TColorRole::ButtonFace:
    return aPalette.color(QPalette::Button);
  case TColorRole::InactiveCaptionGradient:
    return aPalette.color(QPalette::Light);
  case TColorRole::InactiveCaption:
    return aPalette.color(QPalette::Midlight);
  case TColorRole::Red:
    return QColor(Qt::red);
  case TColorRole::Blue:
    return QColor(Qt::blue);
  }
  // The fallback for a value outside the listed roles.
  return aPalette.color(QPalette::Base);
}

// The view is the Qt parent, so the delegate is deleted with the view.
TWordListDelegate::TWordListDelegate(const TReviewCore& aCore, TWordListPresenter& aPresenter,
                                     QTableView& aView)
    : QStyledItemDelegate(&aView), FCore(aCore), FPresenter(aPresenter), FView(aView) {}

QString TWordListDelegate::InstanceText(int aRow) const {
  return ToQString(FPresenter.InstanceCellText(aRow, FInstanceNumber));
}

TWordListDelegate::TCellColors TWordListDelegate::CellColors(int aRow, int aColumn,
                                                             const QPalette& aPalette) const {
  // Whether the view has focus selects the focused or unfocused item colours.
  const TListFocus focus = FView.hasFocus() ? TListFocus::Focused : TListFocus::NotFocused;
  const TRowDrawState state = FPresenter.DrawState(aRow);
  const TItemColors item = TWordListPresenter::GetItemColors(state, focus);
  TCellColors c;
  c.MatchBackground = RoleColor(item.MatchBackground, aPalette);
  c.MatchText = RoleColor(item.MatchText, aPalette);
  // Plain rows take a background per column; their sample text uses the item colour, and the other
  // columns use the presenter's column colour, chosen by screen depth. In every other draw state,
  // the whole row uses the item colours.
  if (state == TRowDrawState::Plain) {
    const TColorRole background = aColumn == ColWord        ? FPresenter.WordColumnBackground()
                                  : aColumn == ColInstances ? FPresenter.CountColumnBackground()
                                                            : FPresenter.SampleColumnBackground();
    c.Background = RoleColor(background, aPalette);
    c.Text = aColumn == ColSample
                 ? RoleColor(item.Text, aPalette)
                 : RoleColor(FPresenter.ColumnTextColor(aColumn, ScreenDepth()), aPalette);
  } else {
    c.Background = RoleColor(item.Background, aPalette);
    c.Text = RoleColor(item.Text, aPalette);
  }
  return c;
}

void TWordListDelegate::PaintText(QPainter& aPainter, const QRect& aRect, const QString& aText,
                                  Qt::Alignment aAlignment) const {
  // Nothing is drawn for empty text or a rectangle with no width; overlong text is elided on the
  // right.
  if (aText.isEmpty() || aRect.width() <= 0)
    return;
  const QString shown = aPainter.fontMetrics().elidedText(aText, Qt::ElideRight, aRect.width());
  aPainter.drawText(aRect, static_cast<int>(aAlignment | Qt::AlignVCenter | Qt::TextSingleLine),
                    shown);
}

void TWordListDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                              const QModelIndex& aIndex) const {
  if (!aIndex.isValid())
    return;
  const int row = aIndex.row();
  const int column = aIndex.column();
  const TCellColors colors = CellColors(row, column, aOption.palette);
  // save and restore keep the font and pen changes of the column painters (smaller font,
  // underline, match pen) from reaching the next cell.
  aPainter->save();
  aPainter->setFont(aOption.font);
  aPainter->fillRect(aOption.rect, colors.Background);
  aPainter->setPen(colors.Text);
  switch (column) {
  case ColWord:
    PaintWord(*aPainter, aOption, row, colors);
    break;
  case ColInstances:
    PaintInstances(*aPainter, aOption, row, colors);
    break;
  default:
    PaintSample(*aPainter, aOption, row, colors);
    break;
  }
  aPainter->restore();
}

void TWordListDelegate::PaintWord(QPainter& aPainter, const QStyleOptionViewItem& aOption, int aRow,
                                  const TCellColors&) const {
  // The word starts 4 pixels from the left edge and stops 2 pixels short of the right edge.
  const QRect r = aOption.rect.adjusted(TextMargin + 2, 0, -TextMargin, 0);
  PaintText(aPainter, r, ToQString(FPresenter.Row(aRow).Caption), Qt::AlignLeft);
}

void TWordListDelegate::PaintInstances(QPainter& aPainter, const QStyleOptionViewItem& aOption,
                                       int aRow, const TCellColors&) const {
  if (aRow != FCore.WordRows().Focused()) {
    // Other rows show the plain count, right-aligned 6 pixels in from the edge.
    const QRect r = aOption.rect.adjusted(0, 0, -CountRightMargin, 0);
    PaintText(aPainter, r, ToQString(FPresenter.Row(aRow).Count), Qt::AlignRight);
    return;
  }
  // The focused row shows which instance the segment panel shows.
  const QString text = InstanceText(aRow);
  // The presenter gets the cell and the text's width and returns the rectangle and a font-size
  // change. A change of -2 on a 9-point font gives 7 points, and the size never falls below 1.
  const TInstanceCellLayout layout = TWordListPresenter::InstanceCellLayout(
      ToRect(aOption.rect), aPainter.fontMetrics().horizontalAdvance(text));
  if (layout.FontSizeDelta != 0) {
    QFont smaller = aPainter.font();
    smaller.setPointSizeF(std::max(1.0, smaller.pointSizeF() + layout.FontSizeDelta));
    aPainter.setFont(smaller);
  }
  PaintText(aPainter, FromRect(layout.Rect), text, Qt::AlignRight);
}

void TWordListDelegate::PaintSample(QPainter& aPainter, const QStyleOptionViewItem& aOption,
                                    int aRow, const TCellColors& aColors) const {
  const TWordRow row = FPresenter.Row(aRow);
  // A row without a word keeps only its background.
  if (row.Word == nullptr)
    return;
  QRect r = aOption.rect.adjusted(TextMargin, 0, 0, 0);
  const TFontMeasure measure(aPainter.font());
  // The sample is computed for each paint from the cell's width and the current font, so only
  // painted rows pay for it.
  const TSample sample = FPresenter.RowSample(aRow, FInstanceNumber, aOption.rect.width(), measure);
  if (sample.MatchLength == 0) {
    PaintText(aPainter, r, ToQString(sample.Text), Qt::AlignLeft);
    return;
  }
  const TSamplePieces pieces = TWordListPresenter::SplitSample(sample);
  // Returns the width drawn, or 0 when nothing is drawn, so that r's left edge moves past exactly
  // the text on screen.
  const auto drawPiece = [&](const QString& aText) {
    if (aText.isEmpty() || r.width() <= 0)
      return 0;
    PaintText(aPainter, r, aText, Qt::AlignLeft);
    return aPainter.fontMetrics().horizontalAdvance(aText);
  };
  r.setLeft(r.left() + drawPiece(ToQString(pieces.Before)));

  // The match: underlined, in the match colours; its rectangle is where the tooltip answers.
  const QString match = ToQString(pieces.Match);
  QFont underlined = aPainter.font();
  underlined.setUnderline(true);
  aPainter.setFont(underlined);
  const int w = aPainter.fontMetrics().horizontalAdvance(match);
  // The match's fill is clipped to the width left in the cell; a 50-pixel match with 30 pixels
  // left fills 30.
  const QRect matchRect(r.left(), r.top(), std::min(w, std::max(r.width(), 0)), r.height());
  if (matchRect.width() > 0)
    aPainter.fillRect(matchRect, aColors.MatchBackground);
  aPainter.setPen(aColors.MatchText);
  drawPiece(match);
  const TVisibleRows visible = VisibleRows(FView);
  // Gives the presenter the rest of the cell from the match's left edge, the match's width w and
  // the visible rows, so the tooltip's hot area follows the last paint.
  FPresenter.SetHotRect(aRow, TRect{r.left(), r.top(), r.right(), r.bottom()}, w, visible.Top,
                        visible.Count);
  r.setLeft(r.left() + w);

  // The rest of the sample is drawn without the underline, in the cell's text colour.
  underlined.setUnderline(false);
  aPainter.setFont(underlined);
  aPainter.setPen(aColors.Text);
  drawPiece(ToQString(pieces.After));
}

} // namespace Ryvel::Ui
