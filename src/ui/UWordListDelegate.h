// Draws the rows of the review's word list as the presenter says: the colours of each cell, the
// focused row's instance counter ("3 of 12") and the sample of the target text with the word
// underlined in the match colours. Only rows the view paints compute their sample.
#pragma once

#include "review/UWordListPresentation.h"

#include <QStyledItemDelegate>

class QTableView;

namespace Ryvel::Ui {

// The palette colour of a colour role: the "info" colours are the tooltip's, red and blue are
// plain red and blue.
QColor RoleColor(TColorRole aRole, const QPalette& aPalette);

// The rows the view shows at least in part: the top one and how many from there.
struct TVisibleRows {
  int Top = 0;
  int Count = 0;
};
TVisibleRows VisibleRows(const QTableView& aView);

class TWordListDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  // aCore, aPresenter and aView are borrowed; aView is the list the delegate draws.
  TWordListDelegate(const TReviewCore& aCore, TWordListPresenter& aPresenter, QTableView& aView);

  // The instance number the dialog shows (the spin position), for the focused row.
  void SetInstanceNumber(int aNumber) { FInstanceNumber = aNumber; }
  int InstanceNumber() const { return FInstanceNumber; }

  // The text of an Instances cell as drawn: "3 of 12" on the focused row, the count elsewhere.
  QString InstanceText(int aRow) const;

  void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
             const QModelIndex& aIndex) const override;

private:
  struct TCellColors {
    QColor Background;
    QColor Text;
    QColor MatchBackground;
    QColor MatchText;
  };
  TCellColors CellColors(int aRow, int aColumn, const QPalette& aPalette) const;
  void PaintText(QPainter& aPainter, const QRect& aRect, const QString& aText,
                 Qt::Alignment aAlignment) const;
  void PaintWord(QPainter& aPainter, const QStyleOptionViewItem& aOption, int aRow,
                 const TCellColors& aColors) const;
  void PaintInstances(QPainter& aPainter, const QStyleOptionViewItem& aOption, int aRow,
                      const TCellColors& aColors) const;
  void PaintSample(QPainter& aPainter, const QStyleOptionViewItem& aOption, int aRow,
                   const TCellColors& aColors) const;

  const TReviewCore& FCore;
  TWordListPresenter& FPresenter;
  QTableView& FView;
  int FInstanceNumber = 0;
};

} // namespace Ryvel::Ui
