/*
 * A table model over the review core's unknown-word list. It keeps only the row count and asks the
 * presenter for each caption and count. Changes are batched: ListChanged marks the list changed
 * and resets at once only when no BeginUpdate is open, and the EndUpdate that closes the outermost
 * update resets if a change was marked. Each reset reads the count again and emits Refreshed.
 */
#include "ui/UWordListModel.h"

#include "review/UReviewCore.h"
#include "review/UWordListPresentation.h"
#include "ui/UFontMeasure.h"

namespace Ryvel::Ui {

// The row count is read once here; after that, only Refresh updates it.
TWordListModel::TWordListModel(const TReviewCore& aCore, const TWordListPresenter& aPresenter,
                               QObject* aParent)
    : QAbstractTableModel(aParent), FCore(aCore), FPresenter(aPresenter),
      FRows(aCore.UnknownWords().Count()) {}

int TWordListModel::rowCount(const QModelIndex& aParent) const {
  // A flat table: a valid parent index has no rows or columns.
  return aParent.isValid() ? 0 : FRows;
}

int TWordListModel::columnCount(const QModelIndex& aParent) const {
  return aParent.isValid() ? 0 : ColumnCount;
}

QString TWordListModel::Caption(int aRow) const { return ToQString(FPresenter.Row(aRow).Caption); }

QVariant TWordListModel::data(const QModelIndex& aIndex, int aRole) const {
  // Rejects invalid indexes and those with a valid parent, so row() is always one of this table's
  // rows.
  if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const int row = aIndex.row();
  switch (aRole) {
  case Qt::DisplayRole:
    switch (aIndex.column()) {
    case ColWord:
      return Caption(row);
    case ColInstances:
      return ToQString(FPresenter.Row(row).Count);
    default:
      return QString(); // the sample is drawn by the delegate
    }
  case Qt::TextAlignmentRole:
    return aIndex.column() == ColInstances
               ? QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))
               : QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  default:
    return {};
  }
}

QVariant TWordListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
  // Vertical headers and sections outside the three columns fall back to the base class's headers.
  if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= ColumnCount)
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
  if (aRole == Qt::DisplayRole) {
    static const char* const captions[ColumnCount] = {"Word", "Instances", "Sample"};
    return QString::fromLatin1(captions[aSection]);
  }
  if (aRole == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(
        (aSection == ColInstances ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  return {};
}

Qt::ItemFlags TWordListModel::flags(const QModelIndex& aIndex) const {
  if (!aIndex.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TWordListModel::BeginUpdate() { ++FDepth; }

void TWordListModel::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored. Only the call that brings the depth to
  // zero refreshes: Begin, Begin, ListChanged, End leaves depth 1 with no reset, and the next End
  // resets.
  if (FDepth > 0 && --FDepth == 0 && FChanged)
    Refresh();
}

void TWordListModel::ListChanged() {
  FChanged = true;
  if (FDepth == 0)
    Refresh();
}

void TWordListModel::Refresh() {
  // The flag is cleared first, so the reset handles every change marked so far.
  FChanged = false;
  // A full reset instead of row inserts, since the core may reorder the rows as well as add or
  // remove them.
  beginResetModel();
  FRows = FCore.UnknownWords().Count();
  endResetModel();
  emit Refreshed();
}

} // namespace Ryvel::Ui
