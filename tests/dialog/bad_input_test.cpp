// What a user can throw at the Qt dialog: very long pastes, line breaks,
// binary garbage, characters outside the code page, and long runs of
// keystrokes. Afterwards the fields must still describe one value.
#include <QRandomGenerator>
#include <unistd.h>

#include <fstream>

#include "dialog_fixture.h"

using namespace dialog_test;

namespace {

const int kFields[] = {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT};

// Resident memory of this process, in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

constexpr const char* kStart = "1094861636";  // "ABCD"

// Pastes `text` over each field in turn, starting from a value in all four;
// `decimals` holds the decimal field's text expected after each paste, in
// field order (kStart where the paste is refused).
void PasteEverywhere(const QString& text, const QStringList& decimals) {
    QCOMPARE(decimals.size(), qsizetype(std::size(kFields)));
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        RunConverter([&](QDialog* dlg) {
            QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), kStart);
            SelectAllAndPaste(Field(dlg, kFields[i]), text);
            QCOMPARE(QString::fromStdString(Bytes(dlg, IDC_DEC_EDIT)), decimals[int(i)]);
            ExpectConsistent(dlg);
            Paste(Field(dlg, kFields[i]), text);  // and once more into what is left
            ExpectConsistent(dlg);
        });
    }
}

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void veryLongPastes_data();
    void veryLongPastes();
    void lineBreaks_data();
    void lineBreaks();
    void binaryGarbage();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void zeroBytesAndStandIns();
    void tenThousandKeystrokes();
    void undoAndRedoKeepOneValue();
};

// A number field refuses a paste that does not fit; the text field cuts it
// to its limit, then it is judged.
void BadInputTest::veryLongPastes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("decimals");  // after pasting into decimal, hex, binary, text
    QTest::newRow("digits") << QString(100000, u'7') << QStringList{kStart, kStart, kStart, "926365495"};
    QTest::newRow("binary digits") << QString(100000, u'1') << QStringList{kStart, kStart, kStart, "825307441"};
    QTest::newRow("letters") << QString(100000, u'f') << QStringList{kStart, kStart, kStart, "1717986918"};
    QTest::newRow("double-byte") << QString(50000, QChar(0x3042)) << QStringList{kStart, kStart, kStart, "2191557280"};
}

void BadInputTest::veryLongPastes() {
    QFETCH(QString, text);
    QFETCH(QStringList, decimals);
    PasteEverywhere(text, decimals);
    RunConverter([&](QDialog* dlg) {
        Paste(Field(dlg, IDC_HEX_EDIT), text);
        QVERIFY(Bytes(dlg, IDC_HEX_EDIT).size() <= 8);
        ExpectConsistent(dlg);
    });
}

// A paste takes its first line, as single-line edit controls do.
void BadInputTest::lineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("decimals");  // after pasting into decimal, hex, binary, text
    QTest::newRow("LF") << "12\n34" << QStringList{"12", "18", kStart, "12594"};
    QTest::newRow("CRLF") << "1\r\n2" << QStringList{"1", "1", "1", "49"};
    QTest::newRow("trailing") << "A\n" << QStringList{kStart, "10", kStart, "65"};
    // Nothing before the first break: nothing goes in, and the selection stays.
    QTest::newRow("only breaks") << "\n\n" << QStringList{kStart, kStart, kStart, kStart};
}

void BadInputTest::lineBreaks() {
    QFETCH(QString, text);
    QFETCH(QStringList, decimals);
    PasteEverywhere(text, decimals);
}

void BadInputTest::binaryGarbage() {
    QRandomGenerator rng(0x932);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(1 + int(rng.bounded(64)), '\0');
        for (char& b : bytes) b = char(1 + rng.bounded(255));
        const QString asLatin1 = QString::fromLatin1(bytes);
        const QString asSjisBytes = afx::qt::BytesToDisplay(bytes.toStdString());
        RunConverter([&](QDialog* dlg) {
            for (const int id : kFields) {
                SelectAllAndPaste(Field(dlg, id), asLatin1);
                ExpectConsistent(dlg);
                SelectAllAndPaste(Field(dlg, id), asSjisBytes);
                ExpectConsistent(dlg);
            }
        });
    }
}

void BadInputTest::charactersOutsideTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("emoji") << QStringLiteral("😀");
    QTest::newRow("euro") << QStringLiteral("€");
    QTest::newRow("hangul") << QStringLiteral("한글");
    QTest::newRow("accented") << QStringLiteral("é");
    QTest::newRow("mixed") << QStringLiteral("A😀");
}

void BadInputTest::charactersOutsideTheCodePage() {
    QFETCH(QString, text);
    for (const int id : kFields) {
        RunConverter([&](QDialog* dlg) {
            QTest::keyClicks(Field(dlg, IDC_DEC_EDIT), "65");
            const FieldTexts before = FieldsOf(dlg);
            SelectAllAndPaste(Field(dlg, id), text);
            QCOMPARE(FieldsOf(dlg), before);
            Commit(Field(dlg, id), text);
            QCOMPARE(FieldsOf(dlg), before);
        });
    }
}

// A field's text never holds a zero byte, and a stand-in is a picture of a
// byte, not a character one can enter: typed or pasted, it is refused, as on
// Windows, where the code page has no such character. Every byte 01-FF the
// program writes still reads back as itself.
void BadInputTest::zeroBytesAndStandIns() {
    RunConverter([](QDialog* dlg) {
        for (int b = 1; b <= 0xFF; ++b) {
            SelectAllAndPaste(Field(dlg, IDC_DEC_EDIT), QString::number(b));
            QCOMPARE(Bytes(dlg, IDC_TEXT_EDIT), std::string(1, char(b)));
        }
        QTest::keyClicks(Field(dlg, IDC_TEXT_EDIT), "A");
        const FieldTexts before = FieldsOf(dlg);
        for (const char16_t standIn : {u'\u2800', u'\u2801', u'\u287F', u'\u2882'}) {
            SelectAllAndPaste(Field(dlg, IDC_TEXT_EDIT), QString(QChar(standIn)) + u'A');
            QCOMPARE(FieldsOf(dlg), before);
            Commit(Field(dlg, IDC_TEXT_EDIT), QString(QChar(standIn)));
            QCOMPARE(FieldsOf(dlg), before);
        }
    });
}

void BadInputTest::tenThousandKeystrokes() {
    RunConverter([](QDialog* dlg) {
        QRandomGenerator rng(10000);
        const QString keys = QStringLiteral("0123456789abcdefABCDEF xz%");
        const int buttons[] = {IDC_SHL1, IDC_SHL2, IDC_SHR1, IDC_SHR2};
        auto strike = [&] {
            QLineEdit* field = Field(dlg, kFields[rng.bounded(4)]);
            const int what = int(rng.bounded(10));
            if (what == 0) QTest::keyClick(field, Qt::Key_Backspace);
            else if (what == 1) QTest::mouseClick(Button(dlg, buttons[rng.bounded(4)]), Qt::LeftButton);
            else QTest::keyClicks(field, QString(keys[int(rng.bounded(keys.size()))]));
        };
        for (int i = 0; i < 2000; ++i) strike();  // caches and glyphs settle first
        const long before = ResidentKiB();
        for (int i = 1; i <= 10000; ++i) {
            strike();
            if (i % 500 == 0) ExpectConsistent(dlg);
        }
        const long grown = ResidentKiB() - before;
        qInfo("resident memory grew by %ld KiB over 10000 keystrokes", grown);
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(grown < 2048, "memory keeps growing with keystrokes");
#endif
    });
}

// Undo and redo are the field's; whatever they bring back, the four
// fields show one value afterwards.
void BadInputTest::undoAndRedoKeepOneValue() {
    RunConverter([](QDialog* dlg) {
        QRandomGenerator rng(932);
        const QString keys = QStringLiteral("0123456789abcdefABCDEF xz%");
        int undone = 0;
        for (int i = 0; i < 3000; ++i) {
            QLineEdit* field = Field(dlg, kFields[rng.bounded(4)]);
            switch (rng.bounded(8)) {
            case 0: QTest::keyClick(field, Qt::Key_Home); break;
            case 1: QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); break;
            case 2: QTest::keyClick(field, Qt::Key_Backspace); break;
            case 3:
            case 4: {
                const bool redo = rng.bounded(3) == 0;
                const bool available = redo ? OffersRedo(field) : OffersUndo(field);
                QTest::keyClick(field, Qt::Key_Z, redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
                undone += available ? 1 : 0;
                ExpectConsistent(dlg);
                break;
            }
            default: QTest::keyClicks(field, QString(keys[int(rng.bounded(keys.size()))]));
            }
        }
        QVERIFY2(undone > 100, "the script undid or redid too little to say anything");
    });
}

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
