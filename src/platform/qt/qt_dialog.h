// QtDialog: a dialog window built from a template on Qt Widgets. Controls are
// placed from dialog units through the template font's metrics; keys, focus,
// closing and painting are turned into the messages the class library routes.
#pragma once

#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QDialog>
#include <map>

#include "framework/backend.h"

class QPainter;

namespace afx::qt {

class QtDialog : public QDialog, public DialogWindow {
public:
    QtDialog(const DialogTemplate& tmpl, DialogSite& site, QWidget* owner);
    ~QtDialog() override;

    INT_PTR Run();

    [[nodiscard]] std::string GetItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    void LimitItemText(int id, std::size_t bytes) override;
    void RefuseEdit(int id) override;
    [[nodiscard]] HMENU GetSystemMenu(bool revert) override;
    HICON SetIcon(HICON icon, bool big) override;
    [[nodiscard]] bool IsIconic() const override;
    [[nodiscard]] CRect GetClientRect() const override;
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HDC BeginPaint() override;
    void EndPaint(HDC dc) override;
    void EndDialog(INT_PTR result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CentreOver(const QWidget& owner);
    void WaitForFrame();
    void CentreOnceFramed();
    void BuildControls(const DialogTemplate& tmpl);
    QWidget* CreateControl(const ControlTemplate& control);
    void Notify(int id, UINT code, QWidget* control);
    QWidget* Control(int id) const;
    // Routes a message to the dialog; false when it took the default processing.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);

    DialogSite& m_site;
    std::map<int, QWidget*> m_controls;
    QWidget* m_firstTabStop = nullptr;
    HICON m_icons[2] = {nullptr, nullptr};
    bool m_ending = false;
    bool m_centreWhenFramed = false;  // an owner-less dialog, shown before its frame was known
    QBasicTimer m_framePoll;          // looks for the frame, which may arrive without an event
    QDeadlineTimer m_framePollEnd;    // no window manager frames it: give up
};

}  // namespace afx::qt
