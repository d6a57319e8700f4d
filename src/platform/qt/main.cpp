// Entry point on Qt: the toolkit comes up, then the class library's main
// routine runs the program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/win_app.h"
#include "platform/qt/wayland_seat.h"
#include "res/version.h"

namespace {

// While the toolkit connects to the display its messages are held back. If
// it cannot connect, it would print a plugin message meant for developers and
// abort; one line that names the display and exit status 1 take its place.
std::vector<QByteArray>* g_heldMessages = nullptr;

std::string DisplayDescription() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    const auto named = [](const char* value) { return value != nullptr && *value != '\0'; };
    std::string what;
    if (named(wayland)) what = std::string("Wayland display \"") + wayland + "\"";
    if (named(x11)) what += (what.empty() ? "" : " or ") + std::string("X display \"") + x11 + "\"";
    if (what.empty()) what = "a display (neither WAYLAND_DISPLAY nor DISPLAY is set)";
    if (named(platform)) what += std::string(" with platform \"") + platform + "\"";
    return what;
}

void StartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tavrino: cannot open %s\n", DisplayDescription().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_heldMessages->push_back(qFormatLogMessage(type, context, message).toLocal8Bit());
}

// --help and --version answer on standard output, with or without a
// display; 0 when one of them was asked, -1 to go on.
int AnswerInformationOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::printf("Usage: tavrino [QT-OPTION]...\n"
                        "Shows one unsigned 32-bit value in decimal, hexadecimal, binary and\n"
                        "Shift-JIS text at once, in one dialog.\n\n"
                        "  --help     show this help and exit\n"
                        "  --version  show the version and exit\n\n"
                        "Qt's standard options (-platform, -display, -style, ...) apply.\n");
            return 0;
        }
        if (option == "--version") {
            std::printf("Tavrino %s\n", TAVRINO_VERSION_CAPTION);
            return 0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int answered = AnswerInformationOptions(argc, argv); answered >= 0) return answered;
    afx::qt::AvoidInputMethodWithoutSeat();
    std::vector<QByteArray> held;
    g_heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(StartUpMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QByteArray& line : held) std::fprintf(stderr, "%s\n", line.constData());
    g_heldMessages = nullptr;
    // What the toolkit left of the command line is nobody's.
    if (argc > 1) {
        std::fprintf(stderr, "tavrino: unknown argument \"%s\"\nTry \"tavrino --help\".\n", argv[1]);
        return 2;
    }

    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setDesktopFileName(QStringLiteral("tavrino"));
    return AfxWinMain();
}
