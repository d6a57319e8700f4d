// A keystroke in the decimal field until the dialog is painted again, on the
// converter and on a bare Qt dialog of four line edits that mirrors the
// decimal field into the other three with Qt's own number formatting: what
// the program's fields, rules and class library add to a key. Each iteration
// is two keys (a digit, then Backspace), each followed by the paints it asked
// for, on the offscreen platform (set by main).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "res/resource.h"
#include "ui/converter_dlg.h"

namespace {

void Key(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Types the rest of a value, then a digit and Backspace for each iteration.
void Keystrokes(benchmark::State& state, QLineEdit* decimal) {
    decimal->setFocus();
    for (const QChar c : QStringLiteral("429496729")) Key(decimal, Qt::Key_0 + c.digitValue(), c);
    Key(decimal, Qt::Key_Backspace, {});
    QApplication::processEvents();
    for (auto _ : state) {
        Key(decimal, Qt::Key_5, QStringLiteral("5"));
        QApplication::processEvents();  // the paints the key asked for
        Key(decimal, Qt::Key_Backspace, {});
        QApplication::processEvents();  // the paints the key asked for
    }
}

QDialog* g_converter = nullptr;

void BM_Converter(benchmark::State& state) {
    Keystrokes(state, g_converter->findChild<QLineEdit*>(QString::number(IDC_DEC_EDIT)));
}

// Four line edits; the decimal one's edits are copied into the others.
void BM_BareMirroringDialog(benchmark::State& state) {
    QDialog dialog;
    QLineEdit* fields[4];
    for (int i = 0; i < 4; ++i) {
        fields[i] = new QLineEdit(&dialog);
        fields[i]->setGeometry(10, 10 + 30 * i, 200, 24);
    }
    QObject::connect(fields[0], &QLineEdit::textEdited, [&fields](const QString& text) {
        const uint value = text.toUInt();
        fields[1]->setText(QString::number(value, 16).toUpper());
        fields[2]->setText(QStringLiteral("%1").arg(value, 32, 2, QChar(u'0')));
        fields[3]->setText(QString::fromLatin1(QByteArray::number(value)));
    });
    dialog.resize(220, 130);
    dialog.show();
    Keystrokes(state, fields[0]);
}

BENCHMARK(BM_Converter)->Name("Keystroke to painted/converter");
BENCHMARK(BM_BareMirroringDialog)->Name("Keystroke to painted/bare mirroring dialog");

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The benchmarks run inside the converter's modal loop, as a user's keys do.
    QTimer::singleShot(0, [] {
        g_converter = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (g_converter != nullptr) benchmark::RunSpecifiedBenchmarks();
        if (g_converter != nullptr) g_converter->reject();
    });
    CConverterDlg converter;
    AfxGetApp()->m_pMainWnd = &converter;
    converter.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    benchmark::Shutdown();
    return g_converter != nullptr ? 0 : 1;
}
