// Entry point on Qt: the toolkit comes up, then the class library's main
// routine runs the program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/win_app.h"
#include "platform/qt/wayland_seat.h"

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

}  // namespace

int main(int argc, char** argv) {
    afx::qt::AvoidInputMethodWithoutSeat();
    std::vector<QByteArray> held;
    g_heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(StartUpMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QByteArray& line : held) std::fprintf(stderr, "%s\n", line.constData());
    g_heldMessages = nullptr;

    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setDesktopFileName(QStringLiteral("tavrino"));
    return AfxWinMain();
}
