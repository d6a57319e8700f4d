/*
 * Loads Qt's base translation for the system locale and installs it application-wide, trying at
 * most once.
 */
#include "platform/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace afx::qt {

void LoadToolkitTranslations() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;  // the toolkit's own
    // Static because the application keeps only a pointer to an installed translator, which must
    // outlive this call.
    static QTranslator translator;
    if (translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

}  // namespace afx::qt
