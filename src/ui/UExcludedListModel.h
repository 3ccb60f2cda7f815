// The review's excluded list as a read-only list model over the review core's entries, in the
// core's order. Like the word list, it tells its view once, at the end of an outermost update,
// that the entries changed; selection and the current entry stay with the core.
#pragma once

#include <QAbstractListModel>

class TReviewCore;

namespace Ryvel::Ui {

class TExcludedListModel : public QAbstractListModel {
  Q_OBJECT

public:
  // aCore is borrowed and must outlive the model.
  explicit TExcludedListModel(const TReviewCore& aCore, QObject* aParent = nullptr);

  int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

  // Changes inside BeginUpdate/EndUpdate (nested) are shown once, when the outermost ends.
  void BeginUpdate();
  void EndUpdate();
  // The core's excluded list changed (entries added, removed or replaced).
  void ListChanged();
  bool Updating() const { return FDepth > 0; }

private:
  void Refresh();

  const TReviewCore& FCore;
  int FRows = 0;
  int FDepth = 0;
  bool FChanged = false;
};

} // namespace Ryvel::Ui
