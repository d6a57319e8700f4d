// The class library's free backend functions on Qt.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "framework/backend.h"
#include "platform/qt/code_page.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_icon.h"

namespace afx::backend {

INT_PTR RunModalDialog(const DialogTemplate& tmpl, DialogSite& site, DialogWindow* owner) {
    qt::QtDialog dialog(tmpl, site, dynamic_cast<qt::QtDialog*>(owner));
    return dialog.Run();
}

// Icons are shared, as the system's are: loaded once, never destroyed. The
// images are raw RGBA rows, :/icons/ID/SIZE.rgba (no image decoder to load at
// start-up); those up to the size the screen's scale asks for are read, and
// the next larger one, not the big ones a scale of 1 never shows.
HICON LoadIcon(UINT id, int cx, int cy) {
    static std::map<std::pair<UINT, int>, std::unique_ptr<HICON__>> loaded;
    auto& slot = loaded[{id, cx}];
    if (!slot) {
        const QString folder = QStringLiteral(":/icons/%1/").arg(id);
        std::vector<int> sizes;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) sizes.push_back(name.section(u'.', 0, 0).toInt());
        std::sort(sizes.begin(), sizes.end());
        const qreal scale = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
        const int needed = std::max(48, static_cast<int>(std::ceil(std::max(cx, cy) * scale)));
        QIcon icon;
        for (const int size : sizes) {
            const QByteArray rows = QResource(folder + QStringLiteral("%1.rgba").arg(size)).uncompressedData();
            if (rows.size() == qsizetype(size) * size * 4) {
                const QImage image(reinterpret_cast<const uchar*>(rows.constData()), size, size, size * 4,
                                   QImage::Format_RGBA8888);
                icon.addPixmap(QPixmap::fromImage(image));
            }
            if (size >= needed) break;
        }
        if (icon.availableSizes().isEmpty()) return nullptr;
        slot = std::make_unique<HICON__>(HICON__{icon, QSize(cx, cy)});
    }
    return slot.get();
}

// The program carries no string table on this desktop.
bool LoadString(UINT, std::string& text) {
    text.clear();
    return false;
}

bool AppendMenu(HMENU menu, UINT, UINT_PTR, const char*) { return menu != nullptr; }

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
    if (dc == nullptr || icon == nullptr) return false;
    reinterpret_cast<QPainter*>(dc)->drawPixmap(x, y, icon->icon.pixmap(icon->size));
    return true;
}

// The fields' code page, from the locale, once (see code_page.h).
void SetAnsiCodePage() { static_cast<void>(qt::AnsiCodePage()); }

int GetSystemMetrics(int index) {
    if (index != SM_CXICON && index != SM_CYICON) return 0;
    if (qApp == nullptr) return 32;
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

}  // namespace afx::backend
