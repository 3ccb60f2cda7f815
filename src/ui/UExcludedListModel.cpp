/*
 * A read-only Qt list model of the review core's excluded entries. The row count is cached in
 * FRows, and entry texts are read from the core when a view asks for them. ListChanged resets the
 * model at once, or at the end of the outermost BeginUpdate/EndUpdate pair.
 */
#include "ui/UExcludedListModel.h"

#include "review/UReviewCore.h"
#include "ui/UFontMeasure.h"

namespace Ryvel::Ui {

TExcludedListModel::TExcludedListModel(const TReviewCore& aCore, QObject* aParent)
    : QAbstractListModel(aParent), FCore(aCore), FRows(aCore.Excluded().Count()) {}

int TExcludedListModel::rowCount(const QModelIndex& aParent) const {
  return aParent.isValid() ? 0 : FRows;
}

QVariant TExcludedListModel::data(const QModelIndex& aIndex, int aRole) const {
  if (aRole != Qt::DisplayRole ||
      !checkIndex(aIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const TExcludedList& excluded = FCore.Excluded();
  // While an update is pending, the cached count can exceed the core's; such rows read as empty
  // text.
  if (aIndex.row() >= excluded.Count())
    return QString();
  return ToQString(excluded.Entry(aIndex.row()).Text);
}

Qt::ItemFlags TExcludedListModel::flags(const QModelIndex& aIndex) const {
  if (!aIndex.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TExcludedListModel::BeginUpdate() { ++FDepth; }

// With nested pairs (Begin, Begin, ListChanged, End, End), the first End only lowers the depth to
// 1 and the second End refreshes once. An End at depth 0 is ignored.
void TExcludedListModel::EndUpdate() {
  if (FDepth > 0 && --FDepth == 0 && FChanged)
    Refresh();
}

void TExcludedListModel::ListChanged() {
  FChanged = true;
  if (FDepth == 0)
    Refresh();
}

// A full model reset, so views drop their selection and rows and re-read the new count.
void TExcludedListModel::Refresh() {
  FChanged = false;
  beginResetModel();
  FRows = FCore.Excluded().Count();
  endResetModel();
}

} // namespace Ryvel::Ui
