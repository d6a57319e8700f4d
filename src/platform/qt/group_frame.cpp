/*
 * Draws an etched frame broken by its title, which is fixed at construction and serves both the
 * painting and the accessible grouping.
 */
#include "platform/qt/group_frame.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "platform/qt/accessible_factory.h"

namespace afx::qt {

void GroupFrame::InstallAccessibility() {
    InstallAccessibleFactory<GroupFrame>([](GroupFrame* frame) -> QAccessibleInterface* {
        return new QAccessibleWidget(frame, QAccessible::Grouping, frame->Title());
    });
}

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {
    InstallAccessibility();
    setAccessibleName(title);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    // The top line runs through the middle of the title's height. A one-pixel pen draws one pixel
    // beyond a rectangle's size, hence the trimming: in a widget 100 wide, shadow covers columns 0
    // to 98 and light 1 to 99.
    const QRect frame = rect().adjusted(0, top, -1, -1);
    // An etched line: shadow, then light one pixel in.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (m_title.isEmpty()) return;
    const int indent = metrics.averageCharWidth() * 3 / 2;
    const QRect label(indent, 0, metrics.horizontalAdvance(m_title) + 4, metrics.height());
    // Erases both lines behind the title, so it must follow them and precede the text.
    painter.fillRect(label, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(label, Qt::AlignCenter, m_title);
}

}  // namespace afx::qt
