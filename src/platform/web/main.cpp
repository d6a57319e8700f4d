// Entry point in the browser: the class library's main routine runs the
// program; when it ends, the page says so and offers to start it again.
#include <emscripten.h>

#include "framework/win_app.h"

namespace {
EM_ASYNC_JS(void, WaitForRestart, (), { await Tavrino.ended(); });
}

int main() {
    for (;;) {
        AfxWinMain();
        WaitForRestart();
    }
}
