// Entry point on Qt: the toolkit comes up, then the class library's main
// routine runs the program.
#include <QApplication>

#include "framework/win_app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setDesktopFileName(QStringLiteral("tavrino"));
    return AfxWinMain();
}
