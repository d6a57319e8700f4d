// The Qt field widget's rules, whichever way text arrives: keys, the input
// method, the clipboard, middle-click, drag-and-drop, the context menu, undo
// and the accessibility interface.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

#include "dialog_fixture.h"
#include "edit/clipboard.h"
#include "platform/qt/code_page.h"
#include "platform/qt/field_edit.h"

using namespace dialog_test;

class FieldRulesTest : public QObject {
    Q_OBJECT

private slots:
    void everyWayInGoesThroughTheRules_data();
    void everyWayInGoesThroughTheRules();
    void undoStepsThroughWhatWasShown();
    void accessibilityEditsKeepTheFieldsInStep();
    void contextMenuIsInTheDesktopsLanguage();
    void refusedLineDeletionKeepsTheCaret();
    void refusedKeysBeepRefusedPastesDoNot();
    void copyAndPasteKeepTheBytes();
    void ourPayloadGoesThroughTheRules();
    void refusedDropsKeepTheSelection();
    void primarySelectionCarriesTheBytes();
    void accessibleTextAnswersAtEveryOffset();
    void commitsReplaceAroundTheCaret_data();
    void commitsReplaceAroundTheCaret();
};

namespace {

using Way = void (*)(QLineEdit*, const QString&);

void ByClipboard(QLineEdit* edit, const QString& text) { SelectAllAndPaste(edit, text); }

void ByContextMenu(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    edit->selectAll();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QAction* paste = nullptr;
    for (QAction* action : actions)
        if (action->text().contains(QStringLiteral("Paste")) || action->text().contains(QStringLiteral("貼り付け"))) paste = action;
    QVERIFY(paste != nullptr);
    QVERIFY(paste->isEnabled());
    paste->trigger();
    menu->close();
}

void ByDrop(QLineEdit* edit, const QString& text) {
    QMimeData data;
    data.setText(text);
    // A drop reaches the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
}

void ByMiddleClick(QLineEdit* edit, const QString& text) {
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        Paste(edit, text);  // this platform has no primary selection
        return;
    }
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
}

void ByInputMethod(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    Commit(edit, text);
}

void ByAccessibility(QLineEdit* edit, const QString& text) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(field != nullptr && field->editableTextInterface() != nullptr);
    field->editableTextInterface()->replaceText(0, static_cast<int>(edit->text().size()), text);
}

// The whole text set at once, as assistive tools that know no ranges do.
void ByAccessibleValue(QLineEdit* edit, const QString& text) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(field != nullptr);
    field->setText(QAccessible::Value, text);
}

const QString kNothing;  // marks a refused insertion in the tables

const struct {
    const char* name;
    Way way;
} kWays[] = {{"clipboard", ByClipboard},       {"context menu", ByContextMenu},         {"drop", ByDrop},
             {"middle-click", ByMiddleClick}, {"input method", ByInputMethod},         {"accessibility", ByAccessibility},
             {"accessible value", ByAccessibleValue}};

}  // namespace

Q_DECLARE_METATYPE(Way)

void FieldRulesTest::everyWayInGoesThroughTheRules_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("shown");    // the field's text afterwards; kNothing: refused
    QTest::addColumn<QString>("decimal");  // and the decimal field's
    const struct {
        const char* name;
        int field;
        QString inserted, shown, decimal;
    } cases[] = {
        {"line from a terminal", IDC_DEC_EDIT, "123\n", "123", "123"},
        {"CRLF line", IDC_HEX_EDIT, "ff\r\n", "FF", "255"},
        {"text line", IDC_TEXT_EDIT, "AB\n", "AB", "16706"},
        {"capitals", IDC_HEX_EDIT, "beef", "BEEF", "48879"},
        {"cut to the limit", IDC_TEXT_EDIT, QStringLiteral("あいう"), QStringLiteral("あい"), "2191557282"},
        {"JIS variants", IDC_TEXT_EDIT, QStringLiteral("〜−"), QStringLiteral("～－"), "2170585468"},
        {"outside the code page", IDC_TEXT_EDIT, QStringLiteral("€"), kNothing, ""},
        {"yen sign", IDC_TEXT_EDIT, QStringLiteral("¥"), kNothing, ""},
        {"after a line break", IDC_DEC_EDIT, "\n12", "", ""},
    };
    for (const auto& w : kWays) {
        for (const auto& c : cases) {
            // The input method commits what is typed: no line breaks.
            if (w.way == ByInputMethod && c.inserted.contains(u'\n')) continue;
            QTest::addRow("%s, %s", w.name, c.name) << w.way << c.field << c.inserted << c.shown << c.decimal;
        }
    }
}

void FieldRulesTest::everyWayInGoesThroughTheRules() {
    QFETCH(Way, way);
    QFETCH(int, field);
    QFETCH(QString, inserted);
    QFETCH(QString, shown);
    QFETCH(QString, decimal);
    RunConverter([&](QDialog* dlg) {
        if (shown.isNull()) {
            // Refused, whether it would replace the text or go in beside it.
            QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), "77");
            const FieldTexts before = FieldsOf(dlg);
            way(Field(dlg, field), inserted);
            QCOMPARE(FieldsOf(dlg), before);
            return;
        }
        way(Field(dlg, field), inserted);
        QCOMPARE(Field(dlg, field)->text(), shown);
        QCOMPARE(QString::fromStdString(Bytes(dlg, IDC_DEC_EDIT)), decimal);
        ExpectConsistent(dlg);
    });
}

void FieldRulesTest::undoStepsThroughWhatWasShown() {
    RunConverter([](QDialog* dlg) {
        QLineEdit* hex = Field(dlg, IDC_HEX_EDIT);
        QTest::keyClicks(hex, "f");
        QCOMPARE(hex->text(), "F");
        QVERIFY(OffersUndo(hex));
        QTest::keyClick(hex, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FieldsOf(dlg), FieldTexts{});
        QTest::keyClick(hex, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"15", "F", "00000000 00000000 00000000 00001111", "\x0F"}));

        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        SelectAllAndPaste(text, QStringLiteral("あいう"));
        QCOMPARE(text->text(), QStringLiteral("あい"));
        QVERIFY(OffersUndo(text));
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text->text(), QString("\u280F"));  // byte 0F, the value before the paste
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "15");
        QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);  // Ctrl+Y redoes too
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "2191557282");
    });
}

// What on-screen keyboards and dictation tools do: they set the text through
// the accessibility interface, never past the field's rules.
void FieldRulesTest::accessibilityEditsKeepTheFieldsInStep() {
    RunConverter([](QDialog* dlg) {
        QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), "77");
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Field(dlg, IDC_TEXT_EDIT));
        QVERIFY(field != nullptr && field->editableTextInterface() != nullptr);
        const FieldTexts m{"77", "4D", "00000000 00000000 00000000 01001101", "M"};
        field->setText(QAccessible::Value, QStringLiteral("€"));
        QCOMPARE(FieldsOf(dlg), m);
        field->editableTextInterface()->insertText(1, QStringLiteral("AB€"));
        QCOMPARE(FieldsOf(dlg), m);
        field->editableTextInterface()->insertText(1, QStringLiteral("AB"));
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"5062978", "4D4142", "00000000 01001101 01000001 01000010", "MAB"}));
        field->editableTextInterface()->insertText(3, QStringLiteral("CD"));  // one byte of room
        QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), "MABC");
        field->editableTextInterface()->deleteText(0, 4);
        QCOMPARE(FieldsOf(dlg), FieldTexts{});
        QTest::mouseClick(Button(dlg, IDC_SHL1), Qt::LeftButton);
        QCOMPARE(FieldsOf(dlg), FieldTexts{});
        QAccessible::queryAccessibleInterface(Field(dlg, IDC_DEC_EDIT))->setText(QAccessible::Value, "12a");
        QCOMPARE(FieldsOf(dlg), FieldTexts{});
        // A refused insertion away from the caret leaves the caret where the user had it.
        QLineEdit* decimal = Field(dlg, IDC_DEC_EDIT);
        QTest::keyClicks(decimal, "12");
        QAccessible::queryAccessibleInterface(decimal)->editableTextInterface()->insertText(0, "a");
        QCOMPARE(decimal->text(), "12");
        QCOMPARE(decimal->cursorPosition(), 2);
    });
}

// Run again with a Japanese locale: the toolkit's menu is then Japanese.
void FieldRulesTest::contextMenuIsInTheDesktopsLanguage() {
    const bool japanese = QLocale::system().language() == QLocale::Japanese;
    RunConverter([japanese](QDialog* dlg) {
        QLineEdit* edit = Field(dlg, IDC_DEC_EDIT);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        menu->close();
        const QString paste = japanese ? QStringLiteral("貼り付け") : QStringLiteral("&Paste");
        QVERIFY2(texts.join(u'|').contains(paste), qPrintable(texts.join(u'|')));
    });
}

// The line edit's own deletion to the end of the line (Ctrl+K where the
// desktop binds it) selects before it deletes; refused, it leaves the caret
// where the user had it, not on that selection. The word deletions are rows
// of the scenario table.
void FieldRulesTest::refusedLineDeletionKeepsTheCaret() {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine);
    if (keys.isEmpty()) QSKIP("this platform binds no key to deleting to the end of the line");
    RunConverter([&](QDialog* dlg) {
        QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), "5");
        QLineEdit* binary = Field(dlg, IDC_BIN_EDIT);
        binary->setCursorPosition(20);
        QTest::keySequence(binary, keys.first());
        QCOMPARE(Bytes(dlg, IDC_BIN_EDIT), "00000000 00000000 00000000 00000101");
        QVERIFY(!binary->hasSelectedText());
        QCOMPARE(binary->cursorPosition(), 20);
    });
}

// The beep comes with the line edit's own signal for a key it will not take.
void FieldRulesTest::refusedKeysBeepRefusedPastesDoNot() {
    RunConverter([](QDialog* dlg) {
        QLineEdit* decimal = Field(dlg, IDC_DEC_EDIT);
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        int beeps = 0;
        for (QLineEdit* edit : {decimal, text}) QObject::connect(edit, &QLineEdit::inputRejected, [&] { ++beeps; });
        QTest::keyClicks(decimal, "1x");  // a typed non-digit
        QCOMPARE(beeps, 1);
        Commit(text, QStringLiteral("€"));  // an input method's character the code page lacks
        QCOMPARE(beeps, 2);
        Paste(decimal, QStringLiteral("x"));
        Paste(text, QStringLiteral("€"));
        QTest::keyClick(decimal, Qt::Key_Home);
        QTest::keyClick(decimal, Qt::Key_Backspace);  // nothing to delete
        QCOMPARE(beeps, 2);
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"1", "1", "00000000 00000000 00000000 00000001", "\x01"}));
    });
}

// Inside the program a copy pastes back as its bytes, stand-ins and second
// codes included; other programs get the text.
void FieldRulesTest::copyAndPasteKeepTheBytes() {
    RunConverter([](QDialog* dlg) {
        QLineEdit* decimal = Field(dlg, IDC_DEC_EDIT);
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        QTest::keyClicks(decimal, "60736");  // ED 40, shown 纊
        QCOMPARE(text->text(), QStringLiteral("纊"));
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(FieldsOf(dlg), FieldTexts{});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("纊"));
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "60736");
        // The same text from elsewhere is the character, at the code Windows gives it.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        Paste(text, QStringLiteral("纊"));
        QCOMPARE(Bytes(dlg, IDC_HEX_EDIT), "FA5C");
    });
}

namespace {

// What a copy of ours puts on a clipboard for `bytes`.
QMimeData* OurCopy(std::string_view bytes) {
    auto* mime = new QMimeData;
    const QString text = afx::qt::BytesToDisplay(bytes);
    mime->setText(text);
    mime->setData(tavrino::edit::clipboard::kFormat,
                  QByteArray::fromStdString(tavrino::edit::clipboard::Payload(bytes, text.toStdU32String())));
    return mime;
}

// A drop of `data` at the end of `edit`, after a drag that passed over its start.
bool DropAtEnd(QLineEdit* edit, QMimeData* data) {
    const QPoint start(2, edit->height() / 2), end(edit->width() - 4, edit->height() / 2);
    QDragEnterEvent enter(start, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent over(start, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &over);
    QDragMoveEvent move(end, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(end, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    return drop.isAccepted();
}

}  // namespace

// Our payload's bytes go through the field's style and rules as typed ones do;
// a payload that does not match its text is ignored for the text.
void FieldRulesTest::ourPayloadGoesThroughTheRules() {
    RunConverter([](QDialog* dlg) {
        QLineEdit* hex = Field(dlg, IDC_HEX_EDIT);
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        QGuiApplication::clipboard()->setMimeData(OurCopy("ab"));
        QTest::keyClick(hex, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Bytes(dlg, IDC_HEX_EDIT), "AB");
        QGuiApplication::clipboard()->setMimeData(OurCopy(std::string("\0A", 2)));  // a zero byte first: nothing
        QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(hex, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Bytes(dlg, IDC_HEX_EDIT), "AB");
        // Another text beside an old payload: the text, at the code Windows gives it.
        QMimeData* stale = OurCopy("\xED\x40");
        stale->setText(QStringLiteral("纊A"));
        QGuiApplication::clipboard()->setMimeData(stale);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), "\xFA\x5C" "A");
        // A cut in every field puts its bytes there.
        for (const int id : {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT}) {
            SelectAllAndPaste(Field(dlg, IDC_DEC_EDIT), "1094861636");  // ABCD
            QLineEdit* edit = Field(dlg, id);
            edit->setSelection(0, 1);
            const std::string first = BytesOf(edit).substr(0, 1);
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
            const QMimeData* cut = QGuiApplication::clipboard()->mimeData();
            QVERIFY2(cut->hasFormat(tavrino::edit::clipboard::kFormat), std::to_string(id).c_str());
            const std::optional<std::string> kept = tavrino::edit::clipboard::BytesOf(
                cut->data(tavrino::edit::clipboard::kFormat).toStdString(), cut->text().toStdU32String());
            QVERIFY2(kept == first, std::to_string(id).c_str());
            ExpectConsistent(dlg);
        }
    });
}

// A drop that nothing of fits, or that the converter refuses, changes
// nothing: not the value, not the selection; a drag over a field on its way
// moves nothing. Our own copy dropped keeps its bytes.
void FieldRulesTest::refusedDropsKeepTheSelection() {
    RunConverter([](QDialog* dlg) {
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        QLineEdit* decimal = Field(dlg, IDC_DEC_EDIT);
        SelectAllAndPaste(text, "ABCD");
        text->setSelection(1, 2);
        QMimeData x;
        x.setText("X");
        QVERIFY(!DropAtEnd(text, &x));
        QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), "ABCD");
        QCOMPARE(text->selectionStart(), 1);
        QCOMPARE(text->selectedText(), QStringLiteral("BC"));
        decimal->setSelection(0, 2);
        QVERIFY(!DropAtEnd(decimal, &x));  // refused by the converter: not a number
        QCOMPARE(decimal->selectedText(), QString::fromStdString(BytesOf(decimal).substr(0, 2)));
        // Our copy of ED 40 dropped at the end of the text field after 'A'.
        SelectAllAndPaste(text, "A");
        std::unique_ptr<QMimeData> copy(OurCopy("\xED\x40"));
        QVERIFY(DropAtEnd(text, copy.get()));
        QCOMPARE(Bytes(dlg, IDC_HEX_EDIT), "41ED40");
    });
}

// On a desktop with a primary selection, selecting offers it with our bytes
// beside the text; middle-click pastes it at the click point, and keeps the
// selection when it is refused.
void FieldRulesTest::primarySelectionCarriesTheBytes() {
    if (!QGuiApplication::clipboard()->supportsSelection()) QSKIP("this platform has no primary selection");
    RunConverter([](QDialog* dlg) {
        QLineEdit* decimal = Field(dlg, IDC_DEC_EDIT);
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        QTest::keyClicks(decimal, "60736");  // ED 40, shown 纊
        const QPoint start(1, text->height() / 2), end(text->width() - 3, text->height() / 2);
        QTest::mousePress(text, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(text, end);
        QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, end);
        QCOMPARE(text->selectedText(), QStringLiteral("纊"));
        const QMimeData* primary = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
        QVERIFY(primary != nullptr && primary->hasFormat(tavrino::edit::clipboard::kFormat));
        QCOMPARE(primary->text(), QStringLiteral("纊"));
        // Another program reads the text (the event loop answers it meanwhile).
        const QString xclip = QStandardPaths::findExecutable("xclip");
        QVERIFY2(!xclip.isEmpty(), "xclip is not installed");
        QProcess reader;
        reader.start(xclip, {"-o", "-selection", "primary"});
        QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 10000);
        QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), QStringLiteral("纊"));
        QTest::mouseClick(text, Qt::MiddleButton, Qt::NoModifier, end);
        QCOMPARE(Bytes(dlg, IDC_HEX_EDIT), "ED40ED40");
        // A stand-in, 01: refused as text, taken as our bytes, where the
        // click is (after "A", not before it).
        SelectAllAndPaste(decimal, "65");
        text->selectAll();
        QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, end);  // ends a selection: offered
        QGuiApplication::clipboard()->setMimeData(OurCopy("\x01"), QClipboard::Selection);
        QTest::mouseClick(text, Qt::MiddleButton, Qt::NoModifier, end);
        QCOMPARE(Bytes(dlg, IDC_HEX_EDIT), "4101");
        // Refused: ABCD has no room; the selection stays.
        SelectAllAndPaste(text, "ABCD");
        text->setSelection(3, -2);
        QGuiApplication::clipboard()->setText("X", QClipboard::Selection);
        QTest::mouseClick(text, Qt::MiddleButton, Qt::NoModifier, end);
        QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), "ABCD");
        QCOMPARE(text->selectedText(), QStringLiteral("BC"));
        QCOMPARE(text->cursorPosition(), 1);
    });
}

// What a screen reader asks of a field, at every offset, the end included:
// each answer comes (a hang fails the test by its time limit) and is right.
void FieldRulesTest::accessibleTextAnswersAtEveryOffset() {
    RunConverter([](QDialog* dlg) {
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        SelectAllAndPaste(text, "A BC");
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(text)->textInterface();
        QVERIFY(t != nullptr);
        using B = QAccessible::TextBoundaryType;
        const auto at = [&](int offset, B boundary) {
            int start = -2, end = -2;
            const QString got = t->textAtOffset(offset, boundary, &start, &end);
            return got + '@' + QString::number(start) + '-' + QString::number(end);
        };
        const auto before = [&](int offset, B boundary) {
            int start = -2, end = -2;
            const QString got = t->textBeforeOffset(offset, boundary, &start, &end);
            return got + '@' + QString::number(start) + '-' + QString::number(end);
        };
        const auto after = [&](int offset, B boundary) {
            int start = -2, end = -2;
            const QString got = t->textAfterOffset(offset, boundary, &start, &end);
            return got + '@' + QString::number(start) + '-' + QString::number(end);
        };
        // offset: word at, before, after; the character at.
        const struct {
            int offset;
            const char *word, *wordBefore, *wordAfter, *character;
        } rows[] = {
            {0, "A @0-2", "@-1--1", "BC@2-4", "A@0-1"},
            {1, "A @0-2", "@-1--1", "BC@2-4", " @1-2"},
            {2, "BC@2-4", "A @0-2", "@-1--1", "B@2-3"},
            {3, "BC@2-4", "A @0-2", "@-1--1", "C@3-4"},
            {4, "BC@2-4", "A @0-2", "@-1--1", "@4-4"},
        };
        for (const auto& row : rows) {
            const QByteArray where = "offset " + QByteArray::number(row.offset);
            QVERIFY2(at(row.offset, B::WordBoundary) == row.word, where + ": " + at(row.offset, B::WordBoundary).toUtf8());
            QVERIFY2(before(row.offset, B::WordBoundary) == row.wordBefore, where);
            QVERIFY2(after(row.offset, B::WordBoundary) == row.wordAfter, where);
            QVERIFY2(at(row.offset, B::CharBoundary) == row.character, where);
            for (const B whole : {B::SentenceBoundary, B::LineBoundary, B::ParagraphBoundary}) {
                QVERIFY2(at(row.offset, whole) == "A BC@0-4", where);
                QVERIFY2(before(row.offset, whole) == "@-1--1", where);
                QVERIFY2(after(row.offset, whole) == "@-1--1", where);
            }
            int start = -2, end = -2;
            t->attributes(row.offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, 4);
        }
        QCOMPARE(before(4, B::CharBoundary), QStringLiteral("C@3-4"));
        QCOMPARE(after(3, B::CharBoundary), QStringLiteral("@-1--1"));
        QCOMPARE(after(0, B::CharBoundary), QStringLiteral(" @1-2"));
        // An empty field answers too.
        SelectAllAndPaste(text, "");
        QTest::keyClick(text, Qt::Key_Delete);
        for (const B boundary : {B::CharBoundary, B::WordBoundary, B::LineBoundary}) at(0, boundary);
    });
}

// An input method's commit may replace text around the caret rather than
// the selection (a correction, a reconversion): the range it names, in
// characters from the caret, is what the rules replace.
void FieldRulesTest::commitsReplaceAroundTheCaret_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("decimal");  // afterwards
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("the character before the caret") << IDC_DEC_EDIT << "123" << 3 << "9" << -1 << 1 << "129" << 3;
    QTest::newRow("two before the caret") << IDC_DEC_EDIT << "123" << 3 << "4" << -2 << 2 << "14" << 2;
    QTest::newRow("nothing replaced, before the caret") << IDC_DEC_EDIT << "12" << 2 << "9" << -1 << 0 << "192" << 2;
    QTest::newRow("the character after the caret") << IDC_DEC_EDIT << "123" << 0 << "7" << 0 << 1 << "723" << 1;
    QTest::newRow("a double-byte character before the caret")
        << IDC_TEXT_EDIT << QStringLiteral("Aあ") << 2 << QStringLiteral("い") << -1 << 1 << "4293282" << 2;
    QTest::newRow("refused: a letter in the decimal field") << IDC_DEC_EDIT << "123" << 3 << "x" << -1 << 1 << "123" << 3;
    QTest::newRow("refused: no room for two bytes") << IDC_TEXT_EDIT << QStringLiteral("ABC") << 3 << QStringLiteral("い")
                                                     << -1 << 0 << "4276803" << 3;
}

void FieldRulesTest::commitsReplaceAroundTheCaret() {
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QString, commit);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, decimal);
    QFETCH(int, caretAfter);
    RunConverter([&](QDialog* dlg) {
        QLineEdit* edit = Field(dlg, id);
        edit->setFocus();
        Commit(edit, typed);
        edit->setCursorPosition(caret);
        QInputMethodEvent event;
        event.setCommitString(commit, from, length);
        QApplication::sendEvent(edit, &event);
        QCOMPARE(QString::fromStdString(Bytes(dlg, IDC_DEC_EDIT)), decimal);
        QCOMPARE(edit->cursorPosition(), caretAfter);
        ExpectConsistent(dlg);
    });
}

QTEST_MAIN(FieldRulesTest)
#include "field_rules_test.moc"
