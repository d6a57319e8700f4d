// Installs, once for each widget class, the accessibility factory that gives
// that class's widgets their interface; other objects keep Qt's own.
#pragma once

#include <QAccessible>

namespace afx::qt {

template <typename Widget>
void InstallAccessibleFactory(QAccessibleInterface* (*make)(Widget*)) {
    static QAccessibleInterface* (*const s_make)(Widget*) = make;
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = dynamic_cast<Widget*>(object);
            return widget != nullptr ? s_make(widget) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace afx::qt
