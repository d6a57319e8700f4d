// GroupFrame: a group box drawn the way dialog templates expect it, the title
// sitting on the frame's top line. It only frames its neighbours: it takes no
// focus and no mouse input, and lies beneath every other control.
#pragma once

#include <QWidget>

namespace afx::qt {

class GroupFrame : public QWidget {
public:
    GroupFrame(const QString& title, QWidget* parent);
    [[nodiscard]] QString Title() const { return m_title; }
    // Assistive technology sees a grouping named by the title.
    static void InstallAccessibility();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};

}  // namespace afx::qt
