#pragma once
// The file dialog's list with Norwegian dates and sizes: Qt's file model formats them in the
// system's locale, so under an English desktop the owner would read "12/18/26 4:40 AM" and "1.5 KiB".
#include <QIdentityProxyModel>

namespace brakvo::host {

class NorskFilvisning : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indeks, int rolle) const override;
};

}  // namespace brakvo::host
