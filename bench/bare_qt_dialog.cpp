// The yardstick for start-up: a bare Qt 6 program that opens a dialog with
// four line edits and nothing else. With --japanese-font it uses the same
// Japanese face as Tavrino, to tell the font's share from the program's.
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLineEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("bare"));
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--japanese-font"))
        dialog.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    for (int i = 0; i < 4; ++i) (new QLineEdit(&dialog))->setGeometry(10, 10 + 30 * i, 200, 24);
    dialog.resize(220, 130);
    return dialog.exec();
}
