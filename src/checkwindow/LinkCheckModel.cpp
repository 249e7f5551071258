/*
 * Keeps check results in one vector and serves them as a flat, read-only table, with a filter to
 * narrow it. Cell texts come from one function, which display, most tooltips and the search share,
 * so a search matches what the table shows. The filter reads rows through data(): the verdict as a
 * number under its own role, the texts under the display role. Changes to the vector are announced
 * to views and the filter, which keep their row mappings right by these signals.
 */
#include "LinkCheckModel.h"

#include "Tekster.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <array>

namespace pindlo {
namespace {

// Indexed by Column, so the order must follow that enum. A column added without an entry here
// would leave a null pointer for headerData to call.
constexpr std::array<QString (*)(const QString&), LinkCheckModel::ColumnCount> kHeaders{
    &Tekster::kCheckColumnVerdict, &Tekster::kCheckColumnTitle,  &Tekster::kCheckColumnAddress,
    &Tekster::kCheckColumnAnswer,  &Tekster::kCheckColumnEndsAt, &Tekster::kCheckColumnPageTitle,
    &Tekster::kCheckColumnFile,
};

QString Text(const CheckedLink& link, int column) {
    switch (column) {
    case LinkCheckModel::VerdictColumn:
        return VerdictName(link.judgement.verdict);
    case LinkCheckModel::TitleColumn:
        return link.file.title;
    case LinkCheckModel::AddressColumn:
        return link.file.address;
    case LinkCheckModel::AnswerColumn:
        return AnswerText(link.trace);
    case LinkCheckModel::EndsAtColumn:
        // Without a fetch the cell stays blank, rather than showing an end address that no answer
        // confirmed.
        return link.trace.fetched ? link.trace.FinalAddress() : QString();
    case LinkCheckModel::PageTitleColumn:
        return link.trace.title;
    case LinkCheckModel::FileColumn:
        return link.file.shownPath;
    default:
        return {};
    }
}

// Each verdict's icon beside its word, so that a long table shows its failures at a glance and
// never by colour alone: the theme's icon of that meaning, else one the style always has.
QIcon VerdictIcon(Verdict verdict) {
    struct Icon {
        const char* themeName;
        QStyle::StandardPixmap fallback;
    };
    // Indexed by the verdict's numeric value: the order must follow Verdict, and a new verdict
    // needs an entry, as the lookup below has no bounds check.
    static const std::array<Icon, 8> kIcons{{
        {"emblem-default", QStyle::SP_DialogApplyButton},         // Ok
        {"go-jump", QStyle::SP_ArrowForward},                     // Moved
        {"security-high", QStyle::SP_ArrowUp},                    // Secure: the same page, moved up to https
        {"go-next", QStyle::SP_ArrowRight},                       // Redirected
        {"dialog-error", QStyle::SP_MessageBoxCritical},          // Dead
        {"dialog-question", QStyle::SP_MessageBoxQuestion},       // Unknown
        {"dialog-warning", QStyle::SP_MessageBoxWarning},         // Changed
        {"dialog-information", QStyle::SP_MessageBoxInformation}, // Not checked
    }};
    const Icon& icon = kIcons[static_cast<std::size_t>(verdict)];
    return QIcon::fromTheme(QLatin1StringView(icon.themeName),
                            QApplication::style()->standardIcon(icon.fallback));
}

} // namespace

int LinkCheckModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(pRows.size());
}

int LinkCheckModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LinkCheckModel::data(const QModelIndex& index, int role) const {
    // Row() does not check its index, so a row past the end is turned away here.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CheckedLink& link = Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Text(link, index.column());
    case Qt::DecorationRole:
        return index.column() == VerdictColumn ? QVariant(VerdictIcon(link.judgement.verdict)) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == VerdictColumn ? link.judgement.reason : Text(link, index.column());
    case kVerdictRole:
        return static_cast<int>(link.judgement.verdict);
    default:
        return {};
    }
}

QVariant LinkCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return kHeaders[static_cast<std::size_t>(section)]({});
}

void LinkCheckModel::Append(std::vector<CheckedLink> links) {
    if (links.empty())
        return;
    const int first = rowCount();
    // The last row is inclusive: 3 links added to 10 rows announce 10 to 12. An empty batch would
    // announce a last row before the first, hence the early return.
    beginInsertRows({}, first, first + static_cast<int>(links.size()) - 1);
    pRows.insert(pRows.end(), std::make_move_iterator(links.begin()), std::make_move_iterator(links.end()));
    endInsertRows();
}

void LinkCheckModel::Clear() {
    beginResetModel();
    pRows.clear();
    endResetModel();
}

// The row must exist. Those below it move up by one, so row numbers held by a caller go stale.
void LinkCheckModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    pRows.erase(pRows.begin() + row);
    endRemoveRows();
}

void LinkCheckModel::Replace(int row, CheckedLink link) {
    pRows[static_cast<std::size_t>(row)] = std::move(link);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// Compares paths exactly, case included, from the top; with duplicates the first row wins.
int LinkCheckModel::RowOf(const QString& path) const {
    for (std::size_t row = 0; row < pRows.size(); ++row) {
        if (pRows[row].file.path == path)
            return static_cast<int>(row);
    }
    return -1;
}

void LinkCheckFilter::SetVerdict(std::optional<Verdict> verdict) {
    pVerdict = verdict;
    invalidateRowsFilter();
}

void LinkCheckFilter::SetSearch(const QString& text) {
    // A search of spaces alone becomes empty and so hides nothing.
    pSearch = text.trimmed();
    invalidateRowsFilter();
}

bool LinkCheckFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QAbstractItemModel* model = sourceModel();
    // Column 0 serves for any, since data() gives the verdict role the same answer in every
    // column.
    if (pVerdict && model->index(sourceRow, 0, sourceParent).data(LinkCheckModel::kVerdictRole).toInt() !=
                        static_cast<int>(*pVerdict))
        return false;
    if (pSearch.isEmpty())
        return true;
    // The search is one phrase that must lie within a single cell: "foo bar" does not match a row
    // with "foo" in one column and "bar" in another.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->index(sourceRow, column, sourceParent)
                .data()
                .toString()
                .contains(pSearch, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace pindlo
