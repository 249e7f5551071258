#pragma once
// The rows of the link check window: one checked link file each, as the check reports them.
// Rows are added in batches, so that thousands of results cost a few model updates.

#include "LinkCheckReport.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <vector>

namespace pindlo {

class LinkCheckModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        VerdictColumn,
        TitleColumn,
        AddressColumn,
        AnswerColumn,
        EndsAtColumn,
        PageTitleColumn,
        FileColumn,
        ColumnCount
    };
    // The verdict of a row, as an int of Verdict, under this role.
    static constexpr int kVerdictRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Append(std::vector<CheckedLink> links);
    void Clear();
    void Remove(int row);
    void Replace(int row, CheckedLink link);
    // The row of the file at `path`; -1 when no row has it.
    int RowOf(const QString& path) const;
    const CheckedLink& Row(int row) const { return pRows[static_cast<std::size_t>(row)]; }
    const std::vector<CheckedLink>& Rows() const { return pRows; }

private:
    std::vector<CheckedLink> pRows;
};

// Shows the rows of one verdict (or all) whose texts contain the search words.
class LinkCheckFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // None: every verdict.
    void SetVerdict(std::optional<Verdict> verdict);
    void SetSearch(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::optional<Verdict> pVerdict;
    QString pSearch;
};

} // namespace pindlo
