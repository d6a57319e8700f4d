// Drives the real converter dialog on Qt widgets, from inside its modal loop,
// with the key, paste and input-method events a user produces.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "framework/win_app.h"
#include "platform/qt/code_page.h"
#include "res/resource.h"
#include "ui/converter_dlg.h"

namespace dialog_test {

inline QDialog* ActiveDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

inline QLineEdit* Field(QDialog* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }

inline QPushButton* Button(QDialog* dlg, int id) { return dlg->findChild<QPushButton*>(QString::number(id)); }

// A field's contents as the program sees them: bytes of code page 932.
inline std::string Bytes(QDialog* dlg, int id) {
    return afx::qt::DisplayToBytes(Field(dlg, id)->text()).value_or("<not encodable>");
}

struct Shown {
    std::string decimal, hex, binary, text;
    bool operator==(const Shown& o) const {
        return decimal == o.decimal && hex == o.hex && binary == o.binary && text == o.text;
    }
};

}  // namespace dialog_test

Q_DECLARE_METATYPE(dialog_test::Shown)

namespace dialog_test {

inline Shown FieldsOf(QDialog* dlg) {
    return {Bytes(dlg, IDC_DEC_EDIT), Bytes(dlg, IDC_HEX_EDIT), Bytes(dlg, IDC_BIN_EDIT), Bytes(dlg, IDC_TEXT_EDIT)};
}

inline char* toString(const Shown& s) {
    std::string out = "{" + s.decimal + " | " + s.hex + " | " + s.binary + " | ";
    for (unsigned char c : s.text) out += QString::asprintf("%02X ", c).toStdString();
    return qstrdup((out + "}").c_str());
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

// Runs the converter dialog modally as start-up does; `body` runs inside its
// modal loop and the dialog is cancelled afterwards if it is still open.
// Returns what DoModal returned.
inline INT_PTR RunConverter(const std::function<void(QDialog*)>& body) {
    QTimer::singleShot(0, [&body] {
        QDialog* dlg = ActiveDialog();
        if (dlg == nullptr) {
            QFAIL("the converter dialog is not the active modal window");
            return;
        }
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        body(dlg);
        if (ActiveDialog() == dlg) QTest::keyClick(dlg, Qt::Key_Escape);
    });
    CConverterDlg converter;
    AfxGetApp()->m_pMainWnd = &converter;
    const INT_PTR result = converter.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    return result;
}

}  // namespace dialog_test
