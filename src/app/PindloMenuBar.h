#pragma once
// The application's one menu bar: File, Edit and Window, shared by every window.

#include "ciMenuBar.h"

#include <QObject>

namespace pindlo {

class PindloMenuBar : public QObject, public ciMenuBar {
    Q_OBJECT
public:
    // The shared instance, built on the first request.
    static PindloMenuBar& Instance();

    QList<QMenu*> Menus() const override;
    QAction* Item(const QString& name) const override;
};

} // namespace pindlo
