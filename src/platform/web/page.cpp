/*
 * Carries calls from the program to the page's script and brings the page's answers and events
 * back. Small JavaScript bodies reach the Tavrino object or the browser, and plain functions below
 * them convert the arguments and results. Text for the page goes as a pointer and a byte length,
 * while text from the page is held in Tavrino.kept and copied out by a second call. NextEvent
 * waits for an event, takes its numbers and then, for an edit, its texts. Waiting and fetching
 * suspend the program while the browser keeps running.
 */
#include "platform/web/page.h"

#include <emscripten.h>

namespace afx::web::page {
namespace {

// A string from the page: its length in UTF-8 first (the page keeps it),
// then its bytes.
EM_JS(void, CopyKept, (char* buffer, int size), {
    stringToUTF8(Tavrino.kept, buffer, size);
    Tavrino.kept = "";
});
// The length must come from the keeping call made just before, since another one would replace the
// string. It counts bytes, not characters: "é" gives 2, so 3 bytes are written, the last being the
// zero that falls on the string's own terminator.
std::string Kept(int length) {
    std::string text(static_cast<std::size_t>(length), '\0');
    CopyKept(text.data(), length + 1);  // and its terminating zero
    return text;
}

EM_JS(int, OpenWindow, (int id), { return Tavrino.open(id); });
EM_JS(void, ShowWindow, (int window, int owner), { Tavrino.show(window, owner); });
EM_JS(void, CloseWindow, (int window, int owner), { Tavrino.close(window, owner); });
EM_JS(void, WindowReady, (int window), { Tavrino.ready(window); });
EM_JS(int, WindowHoldsFocus, (int window), { return Tavrino.holdsFocus(window) ? 1 : 0; });
EM_JS(void, FocusControl, (int window, int control), { Tavrino.control(window, control).focus(); });
EM_JS(int, KeepText, (int window, int control), {
    Tavrino.kept = Tavrino.control(window, control).textContent;
    return lengthBytesUTF8(Tavrino.kept);
});
// Index -1 asks for the client area itself instead of one of its controls.
EM_JS(int, ClientSize, (int window, int height), {
    const client = Tavrino.control(window, -1);
    return height ? client.clientHeight : client.clientWidth;
});
// The size goes along because a string_view need not end in a zero.
EM_JS(void, SetDocumentTitle, (const char* title, int size), { document.title = UTF8ToString(title, size); });
EM_JS(void, ShowIcon, (int window, const char* source, int sourceSize, const char* sources, int sourcesSize), {
    Tavrino.showTitleIcon(window, UTF8ToString(source, sourceSize), UTF8ToString(sources, sourcesSize));
});
EM_JS(void, SetIcon, (const char* source, int size), { Tavrino.setPageIcon(UTF8ToString(source, size)); });
EM_JS(void, ShowFieldText,
      (int window, int control, const char* text, int textSize, const char* hex, int hexSize, const char* offsets,
       int offsetsSize, const char* spoken, int spokenSize, int renew), {
    Tavrino.showField(window, control, UTF8ToString(text, textSize), UTF8ToString(hex, hexSize),
                      UTF8ToString(offsets, offsetsSize), UTF8ToString(spoken, spokenSize), renew !== 0);
});
// The start must not lie after the end, or the browser collapses the selection; which end the
// caret is on is told by the direction alone.
EM_JS(void, SelectFieldText, (int window, int control, int start, int end, int backward), {
    Tavrino.control(window, control).setSelectionRange(start, end, backward ? "backward" : "forward");
});
EM_JS(void, PageBeep, (), { Tavrino.beep(); });
EM_JS(void, PageRefused, (), { Tavrino.refused(); });

// Awaiting needs the asynchronous form of the macro, which suspends the C++ stack until the
// promise settles.
EM_ASYNC_JS(void, WaitForEvent, (), { await Tavrino.wait(); });
EM_JS(int, KeepLanguage, (), {
    Tavrino.kept = String(navigator.language ?? "");
    return lengthBytesUTF8(Tavrino.kept);
});
// The file's bytes, kept for CopyKeptWords; their number, or 0.
EM_ASYNC_JS(int, FetchCodePage, (int number), {
    try {
        const response = await fetch(`cp${number}.bin`);
        // A missing file does not make fetch throw, so the status is tested here; the catch
        // handles a failed connection. Both end in an empty array, hence length 0.
        Tavrino.keptWords = response.ok ? new Uint8Array(await response.arrayBuffer()) : new Uint8Array();
    } catch {
        Tavrino.keptWords = new Uint8Array();
    }
    return Tavrino.keptWords.length;
});
// The size is in bytes and bounds the copy to the caller's buffer.
EM_JS(void, CopyKeptWords, (void* buffer, int size), { HEAPU8.set(Tavrino.keptWords.subarray(0, size), buffer); });
// The next event's numbers into `numbers` (kind, window, id, start, end,
// backward, whole); its texts kept for EventText.
EM_JS(void, TakeEvent, (int* numbers), {
    const event = Tavrino.take();
    Tavrino.event = event;
    const kinds = ["edit", "click", "command", "close"];
    const values = [kinds.indexOf(event.kind) + 1, event.window, event.id ?? 0, event.start ?? 0, event.end ?? 0,
                    event.backward ? 1 : 0, event.whole ? 1 : 0];
    HEAP32.set(values, numbers >> 2);
});
// Reads the event TakeEvent stored, so that must run first. A field the event lacks becomes an
// empty string.
EM_JS(int, KeepEventText, (int which), {
    const event = Tavrino.event;
    Tavrino.kept = String([event.type, event.data, event.kept][which] ?? "");
    return lengthBytesUTF8(Tavrino.kept);
});

int Size(std::string_view text) { return static_cast<int>(text.size()); }
int Index(std::size_t control) { return static_cast<int>(control); }

}  // namespace

std::string Language() { return Kept(KeepLanguage()); }

std::vector<std::uint16_t> CodePageTables(unsigned number) {
    const int size = FetchCodePage(static_cast<int>(number));
    // Halving drops an odd last byte: 5 bytes give 2 words, and 4 bytes are copied.
    std::vector<std::uint16_t> words(static_cast<std::size_t>(size) / 2);
    if (!words.empty()) CopyKeptWords(words.data(), static_cast<int>(words.size() * 2));
    return words;
}

int Open(UINT id) { return OpenWindow(static_cast<int>(id)); }
void Show(int window, int owner) { ShowWindow(window, owner); }
void Close(int window, int owner) { CloseWindow(window, owner); }
void Ready(int window) { WindowReady(window); }
bool HoldsFocus(int window) { return WindowHoldsFocus(window) != 0; }
void Focus(int window, std::size_t control) { FocusControl(window, Index(control)); }
std::string Text(int window, std::size_t control) { return Kept(KeepText(window, Index(control))); }
int ClientWidth(int window) { return ClientSize(window, 0); }
int ClientHeight(int window) { return ClientSize(window, 1); }
void SetTitle(std::string_view title) { SetDocumentTitle(title.data(), Size(title)); }

void ShowTitleIcon(int window, std::string_view source, std::string_view sources) {
    ShowIcon(window, source.data(), Size(source), sources.data(), Size(sources));
}

void SetPageIcon(std::string_view source) { SetIcon(source.data(), Size(source)); }

void ShowField(int window, std::size_t control, std::string_view text, std::string_view hex,
               std::string_view offsets, std::string_view spoken, bool renew) {
    ShowFieldText(window, Index(control), text.data(), Size(text), hex.data(), Size(hex), offsets.data(), Size(offsets),
                  spoken.data(), Size(spoken), renew ? 1 : 0);
}

void SelectField(int window, std::size_t control, unsigned start, unsigned end, bool backward) {
    SelectFieldText(window, Index(control), static_cast<int>(start), static_cast<int>(end), backward ? 1 : 0);
}

void Beep() { PageBeep(); }
void Refused() { PageRefused(); }

Event NextEvent() {
    WaitForEvent();
    // Seven places, matching in number and order the values TakeEvent writes.
    int numbers[7] = {};
    TakeEvent(numbers);
    Event event;
    // The page sends the kind's position plus one: "click" is at 1 and arrives as 2, Event::Click.
    // An unknown kind gives -1 + 1 = 0, which becomes None.
    event.kind = numbers[0] >= Event::Edit && numbers[0] <= Event::Close ? static_cast<Event::Kind>(numbers[0]) : Event::None;
    event.window = numbers[1];
    event.id = numbers[2];
    event.start = static_cast<unsigned>(numbers[3]);
    event.end = static_cast<unsigned>(numbers[4]);
    event.backward = numbers[5] != 0;
    event.whole = numbers[6] != 0;
    if (event.kind == Event::Edit) {
        // The three texts share one slot, so each is copied out before the next is kept.
        event.type = Kept(KeepEventText(0));
        event.data = Kept(KeepEventText(1));
        event.kept = Kept(KeepEventText(2));
    }
    return event;
}

}  // namespace afx::web::page
