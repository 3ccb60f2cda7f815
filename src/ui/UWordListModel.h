// The review's word list as a read-only table model: "Word", "Instances" and "Sample", one row
// per word of the review core's list, produced on demand by the presenter. The core sorts and
// owns the rows; the model only tells the view when the row set changed, once at the end of an
// outermost update.
#pragma once

#include <QAbstractTableModel>

class TReviewCore;
class TWordListPresenter;

namespace Ryvel::Ui {

class TWordListModel : public QAbstractTableModel {
  Q_OBJECT

public:
  static constexpr int ColumnCount = 3;

  // Both are borrowed and must outlive the model.
  TWordListModel(const TReviewCore& aCore, const TWordListPresenter& aPresenter,
                 QObject* aParent = nullptr);

  int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& aParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
  QVariant headerData(int aSection, Qt::Orientation aOrientation,
                      int aRole = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

  // The row's caption: the word's text, or "???" for a row without a word.
  QString Caption(int aRow) const;

  // Changes inside BeginUpdate/EndUpdate (nested) are shown once, when the outermost ends.
  void BeginUpdate();
  void EndUpdate();
  // The core's word list changed (rows added, removed or reordered).
  void ListChanged();
  // True while an update is open.
  bool Updating() const { return FDepth > 0; }

signals:
  // Emitted after every reset, so the view can copy the core's selection again.
  void Refreshed();

private:
  void Refresh();

  const TReviewCore& FCore;
  const TWordListPresenter& FPresenter;
  int FRows = 0;
  int FDepth = 0;
  bool FChanged = false;
};

} // namespace Ryvel::Ui
