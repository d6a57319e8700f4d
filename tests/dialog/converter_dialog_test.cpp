// The converter dialog on real Qt widgets, driven as a user drives it. Typing,
// pasting and shifting are the scenario table's (scenarios_test.cpp).
#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>

#include "dialog_fixture.h"
#include "res/version.h"

using namespace dialog_test;

// Drives the converter and its About box with real key, mouse and input-method events and compares
// the four fields as code-page bytes. Most cases hand RunConverter a body that acts on the open
// dialog, and RunConverter returns the result the dialog ended with. InAboutBox nests a second
// body inside the first for the About box. The last case goes through the application object's
// InitInstance instead. Qt Test runs the private slots as test cases and feeds a slot the rows of
// its _data partner.
class ConverterDialogTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyWithDecimalFocused();
    void windowIsFixedAndCentred();
    void editingKeysWorkAsUsual();
    void tabOrderFollowsTheTemplate();
    void enterInAFieldEndsThroughOk();
    void enterOnAFocusedButtonPressesIt();
    void escapeExitAndCloseBoxCancel();
    void aboutBoxOpensOverTheDialogAndCloses();
    void aboutBoxStaysOnTheScreen();
    void assistiveTechnologyReadsNamesAndRoles();
    void aboutIconIsDrawnForTheScreenScale();
    void inputMethodCompositionChangesNothingUntilCommitted();
    void textFieldRoundTripsEveryByte_data();
    void textFieldRoundTripsEveryByte();
    void startUpRunsTheDialogAndReturnsFalse();
};

// FieldTexts lists decimal, hex, binary, text. The title is spelt out here rather than built from
// the version macro, so a version change must be made here too.
void ConverterDialogTest::startsEmptyWithDecimalFocused() {
    RunConverter([](QDialog* dlg) {
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"", "", "", ""}));
        QCOMPARE(QApplication::focusWidget(), Field(dlg, IDC_DEC_EDIT));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Tavrino v1.01"));
    });
}

// Equal minimum and maximum sizes are what keep the user from resizing the window.
void ConverterDialogTest::windowIsFixedAndCentred() {
    RunConverter([](QDialog* dlg) {
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
        QVERIFY(!(dlg->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dlg->windowFlags() & Qt::WindowMinimizeButtonHint);
        const QPoint centre = dlg->screen()->availableGeometry().center();
        // The distance is the sum of both axes; a few pixels are allowed because centres are
        // rounded to whole pixels.
        QVERIFY2((dlg->frameGeometry().center() - centre).manhattanLength() <= 4, "not centred on the screen");
    });
}

// The limits of the scenario table, for what the input method commits:
// two double-byte characters fill the text field.
void ConverterDialogTest::editingKeysWorkAsUsual() {
    // One running script: each step starts from the text and caret the step before it left, so
    // steps cannot be reordered or dropped on their own.
    RunConverter([](QDialog* dlg) {
        QLineEdit* dec = Field(dlg, IDC_DEC_EDIT);
        QTest::keyClicks(dec, "123");
        QTest::keyClick(dec, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dec, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
        // Cutting the whole text leaves an empty decimal field, which clears the other three as
        // well.
        QTest::keyClick(dec, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(FieldsOf(dlg), FieldTexts{});
        // Undo restores only the decimal field's own text, but that counts as an edit, so the
        // others are worked out again: 123 is hex 7B, the byte of "{".
        QTest::keyClick(dec, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"123", "7B", "00000000 00000000 00000000 01111011", "{"}));
        // Home and Right put the caret between 1 and 2, so Delete takes the 2 and leaves 13.
        QTest::keyClick(dec, Qt::Key_Home);
        QTest::keyClick(dec, Qt::Key_Right);
        QTest::keyClick(dec, Qt::Key_Delete);
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "13");
        QTest::keyClick(dec, Qt::Key_End);
        QTest::keyClick(dec, Qt::Key_Backspace);
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"1", "1", "00000000 00000000 00000000 00000001", "\x01"}));
        // The caret now stands before the 1, so 9 gives 91. A write-back that moved the caret of
        // the field being typed in would give 19.
        QTest::keyClick(dec, Qt::Key_Left);
        QTest::keyClicks(dec, "9");
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "91");
    });
}

// A control's object name is its template id in decimal, which lets the walk be compared as plain
// strings. The start, 1000, comes last: ten Tabs go through every stop and return to the decimal
// field.
void ConverterDialogTest::tabOrderFollowsTheTemplate() {
    RunConverter([](QDialog* dlg) {
        const QStringList expected = {"1001", "1002", "1007", "1006", "1003", "1004", "1005", "2", "1008", "1000"};
        QStringList walked;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
        // Tab selects a field's text, so the next key replaces it.
        QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), "42");
        QTest::keyClick(Field(dlg, IDC_DEC_EDIT), Qt::Key_Tab);
        // 42 is hex 2A, selected on arrival. The f therefore replaces it and gives 15; added after
        // it, it would give 2AF, which is 687.
        QCOMPARE(Field(dlg, IDC_HEX_EDIT)->selectedText(), "2A");
        QTest::keyClicks(Field(dlg, IDC_HEX_EDIT), "f");
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "15");
    });
}

// The converter template has no IDOK button, yet Return in a field must still end the dialog with
// IDOK. The 1 is valid in every notation, so Return always follows an accepted edit.
void ConverterDialogTest::enterInAFieldEndsThroughOk() {
    for (const int id : {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT}) {
        const INT_PTR result = RunConverter([id](QDialog* dlg) {
            Field(dlg, id)->setFocus();
            QTest::keyClicks(Field(dlg, id), "1");
            QTest::keyClick(Field(dlg, id), Qt::Key_Return);
            QVERIFY(!dlg->isVisible());
        });
        QCOMPARE(result, INT_PTR(IDOK));
    }
}

// With a button focused, Return must click it and not end the dialog as it does in a field. Each
// press shifts left by one place, so 1 becomes 2 with Return and 4 with Space.
void ConverterDialogTest::enterOnAFocusedButtonPressesIt() {
    const INT_PTR result = RunConverter([](QDialog* dlg) {
        QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), "1");
        Button(dlg, IDC_SHL1)->setFocus();
        QTest::keyClick(Button(dlg, IDC_SHL1), Qt::Key_Return);
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "2");
        QTest::keyClick(Button(dlg, IDC_SHL1), Qt::Key_Space);
        QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "4");
        QVERIFY(dlg->isVisible());
    });
    QCOMPARE(result, INT_PTR(IDCANCEL));  // closed by the fixture afterwards
}

void ConverterDialogTest::escapeExitAndCloseBoxCancel() {
    // Escape, the exit button and the close box must all give the same result. Each way ends the
    // dialog, so the loop below opens a new one for each.
    const std::function<void(QDialog*)> ways[] = {
        [](QDialog* dlg) { QTest::keyClick(Field(dlg, IDC_DEC_EDIT), Qt::Key_Escape); },
        [](QDialog* dlg) { QTest::mouseClick(Button(dlg, IDCANCEL), Qt::LeftButton); },
        [](QDialog* dlg) { dlg->close(); },
    };
    for (const auto& way : ways) {
        const INT_PTR result = RunConverter([&way](QDialog* dlg) {
            way(dlg);
            QVERIFY(!dlg->isVisible());
        });
        QCOMPARE(result, INT_PTR(IDCANCEL));
    }
}

void ConverterDialogTest::aboutBoxOpensOverTheDialogAndCloses() {
    // Escape, Return, the OK button and the close box, each tried on an About box of its own.
    const std::function<void(QDialog*)> closers[] = {
        [](QDialog* about) { QTest::keyClick(about, Qt::Key_Escape); },
        [](QDialog* about) { QTest::keyClick(about, Qt::Key_Return); },
        [](QDialog* about) { QTest::mouseClick(Button(about, IDOK), Qt::LeftButton); },
        [](QDialog* about) { about->close(); },
    };
    for (const auto& close : closers) {
        RunConverter([&close](QDialog* dlg) {
            // Typed first so that the check after the box has closed can show that the field kept
            // its value.
            QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), "7");
            QVERIFY(InAboutBox(dlg, [&](QDialog* about) {
                QCOMPARE(about->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
                QCOMPARE(about->parentWidget(), dlg);
                QVERIFY(about->isModal());
                QVERIFY((about->geometry().center() - dlg->geometry().center()).manhattanLength() <= 4);
                // It gives the program's address only when the build names one.
                QStringList lines;
                // The icon's label is collected too; it adds an empty line, so the checks look for
                // single lines and not for the whole list.
                for (const QLabel* label : about->findChildren<QLabel*>()) lines << label->text();
                const QString address = QStringLiteral(TAVRINO_HOMEPAGE);
                // The heading must be there exactly when an address is, matching the template,
                // which drops both lines together.
                QCOMPARE(lines.contains(QStringLiteral("最新版はここにあります。")), !address.isEmpty());
                if (!address.isEmpty()) QVERIFY(lines.contains(address));
                QVERIFY(lines.contains(QStringLiteral("Tavrino version " TAVRINO_VERSION_CAPTION)));
                close(about);
                QVERIFY(!about->isVisible());
            }));
            // Closing the inner box must leave the converter open and active again.
            QCOMPARE(ActiveDialog(), dlg);
            QCOMPARE(Bytes(dlg, IDC_DEC_EDIT), "7");
        });
    }
}

// Over a converter dragged partly off the screen, the About box is kept on it.
void ConverterDialogTest::aboutBoxStaysOnTheScreen() {
    RunConverter([](QDialog* dlg) {
        const QRect screen = dlg->screen()->availableGeometry();
        // The first position puts the converter 150 pixels past the left edge and 40 above the
        // top; the second puts it as far past the right and bottom edges. Centring alone could
        // then carry the About box off the screen.
        for (const QPoint at : {screen.topLeft() - QPoint(150, 40),
                                screen.bottomRight() - QPoint(dlg->width(), dlg->height()) + QPoint(150, 40)}) {
            dlg->move(at);
            QVERIFY(InAboutBox(dlg, [&](QDialog* about) {
                // The place is read while the box is open, and the box is closed before the check,
                // because a failing QVERIFY2 returns from the lambda at once.
                const QRect where = about->frameGeometry();
                about->close();
                QVERIFY2(screen.contains(where), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(where.x()).arg(where.y())
                                                                .arg(where.width()).arg(where.height())));
            }));
        }
    });
}

// What a screen reader is told: fields named after their groups, groupings
// with their captions, shift buttons by what they do, the About icon named,
// and bytes that form no character spelt out.
void ConverterDialogTest::assistiveTechnologyReadsNamesAndRoles() {
    RunConverter([](QDialog* dlg) {
        const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        // The expected names are the captions of the template's group boxes, since the edit
        // controls have no caption of their own.
        const std::pair<int, QString> fields[] = {{IDC_DEC_EDIT, QStringLiteral("10進数")},
                                                  {IDC_HEX_EDIT, QStringLiteral("16進数")},
                                                  {IDC_BIN_EDIT, QStringLiteral("2進数")},
                                                  {IDC_TEXT_EDIT, QStringLiteral("テキスト(SJIS)")}};
        for (const auto& [id, caption] : fields) {
            QCOMPARE(name(Field(dlg, id)), caption);
            QCOMPARE(QAccessible::queryAccessibleInterface(Field(dlg, id))->role(), QAccessible::EditableText);
        }
        QStringList groupings;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dlg);
        for (int i = 0; i < window->childCount(); ++i)
            if (window->child(i)->role() == QAccessible::Grouping) groupings << window->child(i)->text(QAccessible::Name);
        // Sorted so that the check does not depend on the order of the window's children; the
        // expected list is in sorted order too.
        groupings.sort();
        QCOMPARE(groupings, (QStringList{"10進数", "16進数", "2進数", "BitShift", "テキスト(SJIS)"}));
        const std::tuple<int, const char*, QString> buttons[] = {
            {IDC_SHL2, "<<", QStringLiteral("左へ2ビットshift")}, {IDC_SHL1, "<", QStringLiteral("左へ1ビットshift")},
            {IDC_SHR1, ">", QStringLiteral("右へ1ビットshift")}, {IDC_SHR2, ">>", QStringLiteral("右へ2ビットshift")}};
        // The visible caption stays a sign such as "<<", while the accessible name is the spoken
        // text given in the template.
        for (const auto& [id, caption, spoken] : buttons) {
            QCOMPARE(Button(dlg, id)->text(), QString(caption));
            QCOMPARE(name(Button(dlg, id)), spoken);
        }
        // This button has no spoken text in the template, so its caption serves as its name.
        QCOMPARE(name(Button(dlg, IDCANCEL)), QStringLiteral("終了"));
        // The backend gives captions as code-page bytes, as it does field texts.
        QCOMPARE(AfxGetApp()->m_pMainWnd->GetBackendWindow()->GetItemText(IDC_ABOUT_BUTTON),
                 std::string("\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1"));

        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        // 41 is "A", but 82 is a lead byte and 0A cannot be its trail byte, so both are spelt out
        // as bytes.
        QTest::keyClicks(Field(dlg, IDC_HEX_EDIT), "41820A");
        const QString description = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Description);
        QCOMPARE(description, QStringLiteral("A バイト 82 バイト 0A"));
        // Four Backspaces remove 820A and leave 41. Every byte then forms a character, so the
        // description must be empty again.
        for (int i = 0; i < 4; ++i) QTest::keyClick(Field(dlg, IDC_HEX_EDIT), Qt::Key_Backspace);
        QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), "A");
        QCOMPARE(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Description), QString());

        QVERIFY(InAboutBox(dlg, [&](QDialog* about) {
            QStringList named;
            for (QLabel* label : about->findChildren<QLabel*>())
                if (!label->pixmap().isNull()) named << name(label);
            about->close();
            // Comparing with a one-entry list also proves that the box has just one picture.
            QCOMPARE(named, QStringList{QStringLiteral("Tavrino のアイコン")});
        }));
    });
}

// The About box's 32-pixel icon is the image the scale asks for (the 64-pixel
// one at scale 2), not a smaller one stretched. Also run at QT_SCALE_FACTOR=2.
void ConverterDialogTest::aboutIconIsDrawnForTheScreenScale() {
    RunConverter([](QDialog* dlg) {
        const qreal scale = dlg->devicePixelRatio();
        QVERIFY(InAboutBox(dlg, [&](QDialog* about) {
            QPixmap shown;
            // The pixmap is copied out because the label goes away with the box, which is closed
            // before the checks.
            for (QLabel* label : about->findChildren<QLabel*>())
                if (!label->pixmap().isNull()) shown = label->pixmap();
            about->close();
            QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(32, 32));
            // Scale 1 asks for 32 pixels and scale 2 for 64. At another scale the test needs an
            // image file of the matching size, or the load check below fails.
            const int pixels = qRound(32 * scale);
            QCOMPARE(shown.size(), QSize(pixels, pixels));
            QImage drawn(QStringLiteral(TAVRINO_ICON_DIR "/tavrino-%1.png").arg(pixels));
            QVERIFY2(!drawn.isNull(), "no image drawn for this scale");
            drawn.setDevicePixelRatio(scale);
            // Both sides are brought to one pixel format, since images in different formats do not
            // compare as equal.
            QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                     drawn.convertToFormat(QImage::Format_ARGB32));
        }));
    });
}

void ConverterDialogTest::inputMethodCompositionChangesNothingUntilCommitted() {
    RunConverter([](QDialog* dlg) {
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        // This event carries composition text and no commit string, so the field's text must not
        // change yet.
        QInputMethodEvent composing(QStringLiteral("あ"), {});
        QApplication::sendEvent(text, &composing);
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"", "", "", ""}));
        Commit(text, QStringLiteral("あ"));
        // The character is the byte pair 82 A0 in the code page. The first byte is the high one:
        // 0x82 * 256 + 0xA0 = 33440.
        QCOMPARE(FieldsOf(dlg), (FieldTexts{"33440", "82A0", "00000000 00000000 10000010 10100000", "\x82\xA0"}));
    });
}

// Bytes run from the highest to the lowest without leading zero bytes, so the five digits 10A7F
// stand for 01 0A 7F. The hex must be in capitals without leading zeros, because it is later
// compared with the program's own formatting.
void ConverterDialogTest::textFieldRoundTripsEveryByte_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("control bytes") << "10A7F" << QByteArray("\x01\x0A\x7F");
    QTest::newRow("lone lead byte") << "4182" << QByteArray("A\x82");
    QTest::newRow("lead byte, no trail") << "8241" << QByteArray("\x82\x41");
    QTest::newRow("undefined bytes") << "80A0FDFF" << QByteArray("\x80\xA0\xFD\xFF");
    QTest::newRow("pair that does not round-trip") << "ED40" << QByteArray("\xED\x40");
    QTest::newRow("katakana and a pair") << "B182A0" << QByteArray("\xB1\x82\xA0");
}

void ConverterDialogTest::textFieldRoundTripsEveryByte() {
    QFETCH(QString, hex);
    QFETCH(QByteArray, bytes);
    RunConverter([&](QDialog* dlg) {
        QTest::keyClicks(Field(dlg, IDC_HEX_EDIT), hex);
        QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), bytes.toStdString());
        const QString shown = Field(dlg, IDC_TEXT_EDIT)->text();
        for (const QChar c : shown) QVERIFY2(c.isPrint() && !c.isSpace(), "a byte is shown as nothing");
        // Editing the field reads its bytes back: deleting the last one and
        // undoing that brings the same value again.
        QLineEdit* text = Field(dlg, IDC_TEXT_EDIT);
        // Moves the caret to the end without selecting, so that Backspace takes only the last
        // character.
        text->end(false);
        QTest::keyClick(text, Qt::Key_Backspace);
        // Proves that the deletion reached the other fields; otherwise the comparison after the
        // undo could pass with nothing having happened.
        QVERIFY(Bytes(dlg, IDC_HEX_EDIT) != hex.toStdString());
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), bytes.toStdString());
        // The undo is an edit of the text field, so the hex shown here is formatted anew from the
        // bytes and is no longer what was typed.
        QCOMPARE(Bytes(dlg, IDC_HEX_EDIT), hex.toStdString());
    });
}

void ConverterDialogTest::startUpRunsTheDialogAndReturnsFalse() {
    bool ran = false;
    // Queued before InitInstance, which does not return while the dialog is open; the timer fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&ran] {
        QDialog* dlg = ActiveDialog();
        // Stands before the checks because a failing one returns from the lambda. Nothing else
        // here ends the dialog, and InitInstance would go on waiting for it.
        const EndsWithScope ends(dlg);
        QVERIFY(dlg != nullptr);
        ran = true;
        QCOMPARE(AfxGetApp()->m_pMainWnd->GetBackendWindow(), dynamic_cast<afx::DialogWindow*>(dlg));
    });
    // FALSE is the normal result: the dialog has already run, so no main message loop should
    // follow.
    QCOMPARE(AfxGetApp()->InitInstance(), FALSE);
    // Without this the test could pass although the lambda never ran or left at its first check.
    QVERIFY(ran);
    // The pointer must be cleared once the dialog is over; the cast gives the null the pointer
    // type being compared.
    QCOMPARE(AfxGetApp()->m_pMainWnd, static_cast<CWnd*>(nullptr));
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(ConverterDialogTest)
#include "converter_dialog_test.moc"
