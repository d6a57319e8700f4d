#include "platform/qt/qt_dialog.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

#include "framework/dialog_faces.h"
#include "framework/dialog_layout.h"
#include "platform/qt/code_page.h"
#include "platform/qt/field_edit.h"
#include "platform/qt/group_frame.h"
#include "platform/qt/qt_icon.h"

namespace afx::qt {
namespace {

// The template's face first; then the Japanese faces (fontconfig does not
// map the Windows names).
QFont TemplateFont(const DialogTemplate& tmpl) {
    QFont font;
    QStringList families{QString::fromUtf8(tmpl.fontFace)};
    for (const char* face : kJapaneseFaces) families << QString::fromUtf8(face);
    font.setFamilies(families);
    font.setPointSize(tmpl.pointSize);
    if (tmpl.weight != 0) font.setWeight(QFont::Weight(std::clamp(int(tmpl.weight), 1, 1000)));
    font.setItalic(tmpl.italic);
    // Hinting and shaping make the Japanese face page in far more of its file
    // and tables (about 1.5 MiB at start-up); the captions, kana, kanji and
    // ASCII, look the same without either at this size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The template's dialog units in the dialog's font.
afx::DialogUnits UnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    return afx::DialogUnits::OfFont(metrics.horizontalAdvance(QString::fromLatin1(afx::kDialogUnitsAlphabet)),
                                    metrics.height());
}

QRect ToQRect(const CRect& r) { return QRect(int(r.left), int(r.top), r.Width(), r.Height()); }

LPARAM HandleOf(QWidget* widget) { return reinterpret_cast<LPARAM>(widget); }

}  // namespace

QtDialog::QtDialog(const DialogTemplate& tmpl, DialogSite& site, QWidget* owner)
    : QDialog(owner), m_site(site) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tmpl.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(tmpl.caption));
    setModal(true);
    setFont(TemplateFont(tmpl));
    BuildControls(tmpl);
    const CRect client = UnitsOf(font()).ClientRect(tmpl);
    setFixedSize(client.Width(), client.Height());
}

QtDialog::~QtDialog() { m_site.SiteDestroyed(); }

QWidget* QtDialog::CreateControl(const ControlTemplate& c) {
    const QString text = QString::fromUtf8(c.text);
    switch (c.controlClass) {
    case ControlClass::Edit: {
        auto* edit = new FieldEdit(EditStyleOf(c), AnsiCodePage(), this);
        edit->setFrame((c.style & WS_BORDER) != 0);
        edit->OnChange([this, id = c.id, edit] { Notify(id, EN_UPDATE, edit); });
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(this);
        if ((c.style & SS_TYPEMASK) == SS_ICON) {
            const HICON icon = backend::LoadIcon(c.iconId, 32, 32);
            if (icon != nullptr) label->setPixmap(icon->icon.pixmap(icon->size));
            label->setAlignment(Qt::AlignCenter);
        } else {
            label->setText(text);
            label->setTextFormat(Qt::PlainText);
        }
        if (c.style & WS_BORDER) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return label;
    }
    case ControlClass::Button:
        if (afx::IsGroupBox(c)) return new GroupFrame(text, this);
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        button->setDefault((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button->setMinimumSize(0, 0);
        connect(button, &QPushButton::clicked, this, [this, id = c.id, button] { Notify(id, BN_CLICKED, button); });
        return button;
    }
    return new QWidget(this);
}

void QtDialog::BuildControls(const DialogTemplate& tmpl) {
    const afx::DialogUnits units = UnitsOf(font());
    QWidget* previousTabStop = nullptr;
    std::vector<QWidget*> groupFrames;
    std::vector<QWidget*> widgets;  // in template order
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        QWidget* widget = CreateControl(c);
        widgets.push_back(widget);
        widget->setGeometry(ToQRect(units.Rect(c)));
        widget->setObjectName(QString::number(c.id));
        if (c.id != -1) m_controls[c.id] = widget;
        if (afx::IsGroupBox(c)) groupFrames.push_back(widget);
        if (c.style & WS_TABSTOP) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr) setTabOrder(previousTabStop, widget);
            else m_firstTabStop = widget;
            previousTabStop = widget;
        } else if (c.controlClass != ControlClass::Edit) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
    for (QWidget* frame : groupFrames) frame->lower();  // beneath what they frame

    // Assistive technology reads each field by its group's caption, and the
    // template's name where a caption says too little.
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        QWidget* widget = widgets[i];
        if (c.accessibleName != nullptr) widget->setAccessibleName(QString::fromUtf8(c.accessibleName));
        if (c.controlClass != ControlClass::Edit) continue;
        if (const int group = afx::NamingGroupOf(tmpl, i); group >= 0)
            widget->setAccessibleName(QString::fromUtf8(tmpl.controls[group].text));
    }
}

INT_PTR QtDialog::Run() {
    if (m_site.SiteInitDialog(*this) && m_firstTabStop != nullptr) m_firstTabStop->setFocus(Qt::TabFocusReason);
    if (m_ending) return result();
    QWidget* owner = parentWidget();
    if (owner != nullptr && owner->isVisible()) CentreOver(*owner);
    else WaitForFrame();
    return exec();
}

// A dialog with an owner opens centred over it, kept inside the available
// area of the owner's screen, frame included (the owner's frame stands in for
// this window's, which the window manager adds only once it is shown). The
// owner's frame is read from its window, as in CentreOnceFramed.
void QtDialog::CentreOver(const QWidget& owner) {
    const QWindow* ownerWindow = owner.window()->windowHandle();
    const QRect ownerFrame = ownerWindow->frameGeometry();
    const QMargins frame = ownerWindow->frameMargins();
    QRect window(QPoint(0, 0), size().grownBy(frame));
    window.moveCenter(ownerFrame.center());
    const QRect area = owner.screen()->availableGeometry();
    window.moveLeft(std::max(area.left(), std::min(window.left(), area.right() - window.width() + 1)));
    window.moveTop(std::max(area.top(), std::min(window.top(), area.bottom() - window.height() + 1)));
    move(window.topLeft());
}

QWidget* QtDialog::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

std::string QtDialog::GetItemText(int id) const {
    QWidget* control = Control(id);
    if (auto* edit = dynamic_cast<FieldEdit*>(control)) return edit->Bytes();
    // Captions as code-page bytes too, as every text of this interface is.
    QString caption;
    if (auto* button = dynamic_cast<QPushButton*>(control)) caption = button->text();
    else if (auto* label = dynamic_cast<QLabel*>(control)) caption = label->text();
    return CaptionBytes(AnsiCodePage(), caption).value_or(std::string());
}

void QtDialog::SetItemText(int id, std::string_view text) {
    if (auto* edit = dynamic_cast<FieldEdit*>(Control(id))) edit->SetBytes(text);
}

void QtDialog::LimitItemText(int id, std::size_t bytes) {
    if (auto* edit = dynamic_cast<FieldEdit*>(Control(id))) edit->SetByteLimit(bytes);
}

void QtDialog::RefuseEdit(int id) {
    if (auto* edit = dynamic_cast<FieldEdit*>(Control(id))) edit->RefuseEdit();
}

// The window manager owns the window menu on this desktop.
HMENU QtDialog::GetSystemMenu(bool) { return nullptr; }

HICON QtDialog::SetIcon(HICON icon, bool big) {
    HICON& slot = m_icons[big ? 1 : 0];
    const HICON previous = slot;
    slot = icon;
    if (icon != nullptr && (big || m_icons[1] == nullptr)) setWindowIcon(icon->icon);
    return previous;
}

bool QtDialog::IsIconic() const { return isMinimized(); }

CRect QtDialog::GetClientRect() const { return CRect{0, 0, width(), height()}; }

LRESULT QtDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    Dispatch(message, wParam, lParam, &result);
    return result;
}

HDC QtDialog::BeginPaint() { return reinterpret_cast<HDC>(new QPainter(this)); }

void QtDialog::EndPaint(HDC dc) { delete reinterpret_cast<QPainter*>(dc); }

void QtDialog::EndDialog(INT_PTR result) {
    m_ending = true;
    setResult(static_cast<int>(result));
    if (isVisible()) done(static_cast<int>(result));
}

void QtDialog::Notify(int id, UINT code, QWidget* control) {
    Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), HandleOf(control));
}

bool QtDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT ignored = 0;
    if (m_site.SiteMessage(message, wParam, lParam, result != nullptr ? *result : ignored)) return true;
    if (const WPARAM command = DefaultCommand(message, wParam)) Dispatch(WM_COMMAND, command, 0);
    return false;
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            // No default button: Enter in a field is OK.
            Dispatch(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        }
        break;
    case Qt::Key_Escape:
        Dispatch(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void QtDialog::closeEvent(QCloseEvent* event) {
    if (m_ending) {
        event->accept();
        return;
    }
    // The close box is the system menu's Close: the dialog decides.
    event->ignore();
    Dispatch(WM_SYSCOMMAND, SC_CLOSE, 0);
}

// A dialog without an owner opens centred on the screen, frame included. The
// toolkit centres it before the window manager has framed it, guessing the
// frame; once the real frame is known, the dialog is centred again. The frame
// is looked for after every event and, because it can arrive without one of
// its own, on a short timer too. Where there is no frame (no window manager,
// or Wayland, where the compositor places windows) nothing moves.
void QtDialog::WaitForFrame() {
    m_centreWhenFramed = true;
    m_framePoll.start(50, this);
    m_framePollEnd.setRemainingTime(5000);
}

void QtDialog::CentreOnceFramed() {
    if (!m_centreWhenFramed || !isVisible()) return;
    // The window's own margins: the widget's copy of them is renewed only
    // when the window moves or resizes, which framing need not do. Negative
    // margins come from a frame the window manager is still building.
    const QMargins margins = windowHandle()->frameMargins();
    const bool framed = !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 &&
                        margins.right() >= 0 && margins.bottom() >= 0;
    QRect frame = geometry().marginsAdded(margins);
    if (!framed && !m_framePollEnd.hasExpired()) return;
    m_centreWhenFramed = false;
    m_framePoll.stop();
    if (!framed) return;
    frame.moveCenter(screen()->availableGeometry().center());
    windowHandle()->setFramePosition(frame.topLeft());  // not move(): it reads the widget's copy
}

bool QtDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    CentreOnceFramed();
    return handled;
}

void QtDialog::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_framePoll.timerId()) CentreOnceFramed();
    else QDialog::timerEvent(event);
}

void QtDialog::paintEvent(QPaintEvent* event) {
    if (!Dispatch(WM_PAINT, 0, 0)) QDialog::paintEvent(event);
}

}  // namespace afx::qt
