// The shared scenario table and the seeded random scripts on the Qt dialog.
#include "dialog_fixture.h"
#include "scenarios.h"

using namespace dialog_test;
using namespace tavrino::testing;

namespace {

// Plays script steps as real clicks, keys and input method events, and reports texts and carets
// back. Scripts count in code-page bytes, the line edit in UTF-16 positions, so carets and
// selections are converted on the way in and out.
class QtDriver : public Driver {
public:
    explicit QtDriver(QDialog* dlg) : m_dlg(dlg) {}
    // The dialog's fields take the code page that is the process's when it opens.
    bool Reads(unsigned number) override { return afx::qt::AnsiCodePage().Number() == number; }
    void Play(const Step& step) override {
        // A shift presses a button of the dialog and uses no field, so it returns before the field
        // is looked up.
        if (step.kind == K::Shift) {
            QTest::mouseClick(Button(m_dlg, ButtonOf(step.direction, step.count)), Qt::LeftButton);
            return;
        }
        QLineEdit* edit = Field(m_dlg, CConverterDlg::ControlOf(step.field));
        const QString text = afx::qt::BytesToDisplay(step.text);
        switch (step.kind) {
        case K::Type:
            // Keys for ASCII; anything else comes from the input method.
            for (const QChar c : text) {
                // A control byte also takes the second path: 01 is displayed as U+2801, which is
                // not below 0x80.
                if (c.unicode() < 0x80) QTest::keyClicks(edit, QString(c));
                else Commit(edit, QString(c));
            }
            break;
        case K::Paste: Paste(edit, Pasted(text)); break;
        case K::Backspace: QTest::keyClick(edit, Qt::Key_Backspace); break;
        case K::Delete: QTest::keyClick(edit, Qt::Key_Delete); break;
        case K::Cut: QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier); break;
        case K::Select: {
            const int anchor = Position(edit, step.anchor), position = Position(edit, step.position);
            // A negative length selects backwards and leaves the cursor at the lower end: anchor 3
            // and position 1 give setSelection(3, -2), cursor at 1. Equal offsets give length 0,
            // which only places the caret.
            edit->setSelection(anchor, position - anchor);
            break;
        }
        case K::Home: QTest::keyClick(edit, Qt::Key_Home); break;
        case K::End: QTest::keyClick(edit, Qt::Key_End); break;
        case K::Left: QTest::keyClick(edit, Qt::Key_Left); break;
        case K::Right: QTest::keyClick(edit, Qt::Key_Right); break;
        case K::ExtendLeft: QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier); break;
        case K::ExtendRight: QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier); break;
        case K::DeleteWordBack: QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier); break;
        case K::DeleteWordForward: QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier); break;
        case K::AltType:
            for (const QChar c : text) QTest::keyClick(edit, c.toLatin1(), Qt::AltModifier);
            break;
        case K::Compose: Compose(edit, text); break;
        case K::Commit: Commit(edit, text); break;
        case K::CancelCompose: Compose(edit, QString()); break;
        case K::Undo: QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); break;
        case K::Redo: QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier); break;
        case K::Copy: QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier); break;
        case K::PasteCopied: QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); break;
        case K::Shift: break;
        }
    }
    tavrino::FieldTexts Fields() override { return FieldsOf(m_dlg); }
    Caret CaretIn(tavrino::Notation field) override {
        QLineEdit* edit = Field(m_dlg, CConverterDlg::ControlOf(field));
        const int position = edit->cursorPosition();
        // QLineEdit does not report its anchor, but the cursor sits at one end of the selection,
        // so the anchor is the other: selection 1 to 3 with the cursor at 1 gives 3. The selection
        // test comes first because selectionStart() is -1 when nothing is selected.
        const int anchor = !edit->hasSelectedText()                 ? position
                           : position == edit->selectionStart()     ? edit->selectionEnd()
                                                                     : edit->selectionStart();
        return {Offset(edit, anchor), Offset(edit, position)};
    }

private:
    // What the clipboard holds for pasted bytes: control characters as
    // themselves, not as the field's pictures of them.
    static QString Pasted(QString text) {
        // U+2801 becomes 01, while U+2820 and above, such as the picture of a lone lead byte, stay
        // as they are.
        for (QChar& c : text)
            if (c.unicode() >= 0x2800 && c.unicode() < 0x2820) c = QChar(c.unicode() - 0x2800);
        return text;
    }
    // An offset inside a two-byte character gives the position after it.
    static int Position(QLineEdit* edit, std::size_t offset) { return afx::qt::PositionOf(BytesOf(edit), offset); }
    static std::size_t Offset(QLineEdit* edit, int position) { return afx::qt::ByteOffsetOf(BytesOf(edit), position); }

    // Not owned; the tests build the driver inside the RunConverter callback, while the dialog
    // exists.
    QDialog* m_dlg;
};

}  // namespace

// Qt Test runs the slots in the order declared. The locale check must stay first, because table()
// changes the process's code page.
class ScenariosTest : public QObject {
    Q_OBJECT

private slots:
    void startsInTheLocalesCodePage();
    void table();
    void randomScriptsAgreeWithTheModel();
};

// The program took the code page of the locale it started under (the suite
// runs again under other locales).
void ScenariosTest::startsInTheLocalesCodePage() {
    // Unset or empty means the Japanese default.
    const QByteArray expected = qgetenv("TAVRINO_EXPECTED_CODE_PAGE");
    QCOMPARE(afx::qt::AnsiCodePage().Number(), expected.isEmpty() ? tavrino::edit::kJapanese : expected.toUInt());
}

void ScenariosTest::table() {
    int skipped = 0;
    for (const Scenario& scenario : Scenarios()) {
        QVERIFY(afx::qt::UseCodePage(scenario.codePage));
        RunConverter([&](QDialog* dlg) {
            QtDriver driver(dlg);
            const std::string wrong = RunScenario(driver, scenario, skipped);
            // On failure this returns from the lambda only, so the remaining scenarios still run.
            QVERIFY2(wrong.empty(), wrong.c_str());
        });
    }
    // The code page outlives each dialog, and the random scripts that run next are made for 932.
    afx::qt::UseCodePage(tavrino::edit::kJapanese);
    QCOMPARE(skipped, 0);  // this platform has every step and every code page
}

void ScenariosTest::randomScriptsAgreeWithTheModel() {
    for (const auto& script : RandomScripts(932, 200, 25)) {
        RunConverter([&](QDialog* dlg) {
            QtDriver driver(dlg);
            const std::string wrong = RunAgainstModel(driver, script);
            QVERIFY2(wrong.empty(), wrong.c_str());
        });
    }
}

// Supplies a main() with the QApplication that widgets need.
QTEST_MAIN(ScenariosTest)
#include "scenarios_test.moc"
