// Drives the real converter dialog on Qt widgets, from inside its modal loop,
// with the key, paste and input-method events a user produces.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "framework/backend.h"
#include "framework/win_app.h"
#include "consistency.h"
#include "core/notation.h"
#include "platform/qt/code_page.h"
#include "platform/qt/field_edit.h"
#include "res/resource.h"
#include "ui/converter_dlg.h"

namespace dialog_test {

inline QDialog* ActiveDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

inline QLineEdit* Field(QDialog* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }

inline QPushButton* Button(QDialog* dlg, int id) { return dlg->findChild<QPushButton*>(QString::number(id)); }

// A field's contents as the program sees them: bytes of code page 932. Its
// line edit must show them, grouped as the code page reads them.
inline std::string Bytes(QDialog* dlg, int id) {
    const auto* edit = dynamic_cast<const afx::qt::FieldEdit*>(Field(dlg, id));
    if (edit == nullptr) return "<no field>";
    const std::string& bytes = edit->Bytes();
    if (afx::qt::BytesToDisplay(bytes) != edit->text()) return "<shown otherwise: " + edit->text().toStdString() + ">";
    return bytes;
}

// The bytes of the field a line edit shows.
inline const std::string& BytesOf(QLineEdit* edit) { return dynamic_cast<afx::qt::FieldEdit&>(*edit).Bytes(); }

// Whether the field's context menu offers its item `index` (0 Undo, 1 Redo).
inline bool MenuOffers(QLineEdit* edit, int index) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return false;
    const bool offered = index < menu->actions().size() && menu->actions()[index]->isEnabled();
    menu->close();
    return offered;
}
inline bool OffersUndo(QLineEdit* edit) { return MenuOffers(edit, 0); }
inline bool OffersRedo(QLineEdit* edit) { return MenuOffers(edit, 1); }

using tavrino::FieldTexts;

}  // namespace dialog_test

Q_DECLARE_METATYPE(tavrino::FieldTexts)

namespace tavrino {
inline char* toString(const FieldTexts& texts) { return qstrdup(testing::Describe(texts).c_str()); }
}  // namespace tavrino

namespace dialog_test {

inline FieldTexts FieldsOf(QDialog* dlg) {
    return {Bytes(dlg, IDC_DEC_EDIT), Bytes(dlg, IDC_HEX_EDIT), Bytes(dlg, IDC_BIN_EDIT), Bytes(dlg, IDC_TEXT_EDIT)};
}

// The four fields describe one value (tests/support/consistency.h).
inline void ExpectConsistent(QDialog* dlg) {
    const FieldTexts shown = FieldsOf(dlg);
    const std::string wrong = tavrino::testing::WhatDisagrees(shown);
    QVERIFY2(wrong.empty(), (tavrino::testing::Describe(shown) + ": " + wrong).c_str());
}

inline void Paste(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

inline void SelectAllAndPaste(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Paste(edit, text);
}

inline void Commit(QLineEdit* edit, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// An input method's preedit, as a composition shows it; empty to cancel it.
inline void Compose(QLineEdit* edit, const QString& preedit) {
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(edit, &event);
}

// Ends a dialog when the scope that checks it ends, however it ends: a failed
// check returns at once, and a dialog left open would hang the run. Escape
// first, as a user would; if that does not end it, it is rejected outright.
class EndsWithScope {
public:
    explicit EndsWithScope(QDialog* dialog) : m_dialog(dialog) {}
    ~EndsWithScope() {
        if (m_dialog.isNull() || !m_dialog->isVisible()) return;
        if (ActiveDialog() == m_dialog) QTest::keyClick(m_dialog.data(), Qt::Key_Escape);
        if (!m_dialog.isNull() && m_dialog->isVisible()) m_dialog->reject();
    }
    EndsWithScope(const EndsWithScope&) = delete;
    EndsWithScope& operator=(const EndsWithScope&) = delete;

private:
    QPointer<QDialog> m_dialog;
};

// Opens the About box from `dlg` with its button and runs `check` inside the
// box's modal loop; the box ends when `check` returns, however it returns.
// Returns whether the About box opened.
inline bool InAboutBox(QDialog* dlg, const std::function<void(QDialog*)>& check) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QDialog* about = ActiveDialog();
        const EndsWithScope ends(about != dlg ? about : nullptr);
        if (about == nullptr || about == dlg) return;
        seen = true;
        check(about);
    });
    QTest::mouseClick(Button(dlg, IDC_ABOUT_BUTTON), Qt::LeftButton);
    return seen;
}

// Runs the converter dialog modally as start-up does; `body` runs inside its
// modal loop and the dialog is cancelled afterwards if it is still open.
// Returns what DoModal returned.
inline INT_PTR RunConverter(const std::function<void(QDialog*)>& body) {
    bool ran = false;
    QTimer::singleShot(0, [&body, &ran] {
        QDialog* dlg = ActiveDialog();
        if (dlg == nullptr) {
            QFAIL("the converter dialog is not the active modal window");
            return;
        }
        ran = true;
        const EndsWithScope ends(dlg);
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        body(dlg);
    });
    CConverterDlg converter;
    AfxGetApp()->m_pMainWnd = &converter;
    const INT_PTR result = converter.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    [&] { QVERIFY2(ran, "the converter dialog closed before its checks ran"); }();
    return result;
}

}  // namespace dialog_test
