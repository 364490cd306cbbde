/*
 * Replaces the display text of the size and modified columns when the source is a
 * QFileSystemModel, and leaves other roles and columns to the base class.
 */
#include "window/NorskFilvisning.h"

#include <QFileSystemModel>
#include <QLocale>

namespace brakvo::host {

namespace {
// The columns of QFileSystemModel.
constexpr int storrelseKolonne = 1;
constexpr int endretKolonne = 3;
}  // namespace

QVariant NorskFilvisning::data(const QModelIndex& indeks, int rolle) const {
    const auto* filer = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!filer || rolle != Qt::DisplayRole) return QIdentityProxyModel::data(indeks, rolle);
    // The file model's own functions need an index from that model, not from this proxy.
    const QModelIndex kilde = mapToSource(indeks);
    const QLocale norsk;  // the window's default locale, Bokmål
    if (indeks.column() == endretKolonne)
        return norsk.toString(filer->lastModified(kilde), QStringLiteral("dd.MM.yyyy HH:mm"));
    // Folders keep the source's text; 1536 bytes become "1,5 kB".
    if (indeks.column() == storrelseKolonne && !filer->isDir(kilde))
        return norsk.formattedDataSize(filer->size(kilde), 1, QLocale::DataSizeTraditionalFormat);
    return QIdentityProxyModel::data(indeks, rolle);
}

}  // namespace brakvo::host
