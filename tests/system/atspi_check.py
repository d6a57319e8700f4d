"""Reads the running Tavrino through AT-SPI, as a screen reader does, and
edits its text field as an on-screen keyboard does; then presses 終了.
Exits non-zero on the first thing that is wrong."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_read import application


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        yield child
        yield from descendants(child)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


app = application()
nodes = list(descendants(app))
by_name = {}
for node in nodes:
    by_name.setdefault((node.getRoleName(), node.name), node)
print("\n".join(f"{role}: {name}" for role, name in sorted(by_name)))

dialog = by_name.get(("dialog", os.environ["TAVRINO_CAPTION"]))
if dialog is None or not dialog.getState().contains(pyatspi.STATE_SHOWING):
    fail("the dialog is not showing")
time.sleep(1)  # the fields have painted by now; the program must still be there
if app.childCount == 0:
    fail("the program went away after showing its dialog")

for caption in ["10進数", "16進数", "2進数", "テキスト(SJIS)"]:
    if ("text", caption) not in by_name:
        fail(f"no text field named {caption}")
    if ("panel", caption) not in by_name:
        fail(f"no group named {caption}")
for spoken in ["左へ2ビットshift", "左へ1ビットshift", "右へ1ビットshift", "右へ2ビットshift", "終了"]:
    if ("push button", spoken) not in by_name:
        fail(f"no button named {spoken}")

decimal = by_name[("text", "10進数")]
text = by_name[("text", "テキスト(SJIS)")]
decimal.queryEditableText().setTextContents("77")
time.sleep(0.3)
if text_of(text) != "M":
    fail(f"decimal 77 shows {text_of(text)!r} in the text field")
# A character outside the code page is refused; the four fields stay in step.
text.queryEditableText().setTextContents("€")
time.sleep(0.3)
if text_of(text) != "M" or text_of(decimal) != "77":
    fail(f"after setting '€': text {text_of(text)!r}, decimal {text_of(decimal)!r}")
text.queryEditableText().setTextContents("AB\n")
time.sleep(0.3)
if text_of(text) != "AB" or text_of(decimal) != "16706":
    fail(f"after setting 'AB\\n': text {text_of(text)!r}, decimal {text_of(decimal)!r}")

# What a screen reader asks of a field at every offset, the end included:
# every answer comes (a hang fails the call by the bus's time limit), and the
# attribute runs cover the text, from which a reader builds the line it speaks.
text.queryEditableText().setTextContents("A BC")
time.sleep(0.3)
t = text.queryText()
boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
              pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
started = time.monotonic()
for offset in range(t.characterCount + 1):
    for boundary in boundaries:
        for ask in (t.getTextAtOffset, t.getTextBeforeOffset, t.getTextAfterOffset):
            ask(offset, boundary)
    attributes, start, end = t.getAttributeRun(offset, True)
    if offset < t.characterCount and not start <= offset < end:
        fail(f"the attribute run at {offset} is {start}-{end}")
line, start, end = t.getTextAtOffset(t.characterCount, pyatspi.TEXT_BOUNDARY_LINE_START)
if line != "A BC":
    fail(f"the line at the end is {line!r} ({start}-{end})")
word, start, end = t.getTextAtOffset(t.characterCount, pyatspi.TEXT_BOUNDARY_WORD_START)
if word != "BC":
    fail(f"the word at the end is {word!r} ({start}-{end})")
print(f"ok: {len(boundaries) * 3 * (t.characterCount + 1)} boundary questions answered in {time.monotonic() - started:.2f} s")

# What a screen reader is told of an edit: what changed in each field, not
# every field's whole text deleted and inserted again.
heard = []


def listen(event):
    heard.append((event.source.name, event.type.split(":")[-1], event.detail1, event.any_data))


def pump(seconds):
    context = GLib.MainContext.default()
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        while context.iteration(False):
            pass
        time.sleep(0.02)


decimal.queryEditableText().setTextContents("6")
pump(0.5)
pyatspi.Registry.registerEventListener(listen, "object:text-changed")
decimal.queryEditableText().insertText(1, "5", 1)  # 6 (byte 06) becomes 65 (41, "A")
pump(1.5)
pyatspi.Registry.deregisterEventListener(listen, "object:text-changed")
told = {}
for name, kind, at, what in heard:
    told.setdefault(name, []).append((kind, at, what))
wanted = {
    "10進数": [("insert", 1, "5")],
    "16進数": [("delete", 0, "6"), ("insert", 0, "41")],
    "2進数": [("delete", 28, "0000110"), ("insert", 28, "1000001")],
    "テキスト(SJIS)": [("delete", 0, "\u2806"), ("insert", 0, "A")],
}
if told != wanted:
    fail(f"an edit told {told}, not {wanted}")
print("ok: an edit tells what changed in each field")

# A pure deletion is told as one, where it happened: 165 less its 6 is 15.
decimal.queryEditableText().setTextContents("165")
pump(0.5)
heard.clear()
pyatspi.Registry.registerEventListener(listen, "object:text-changed")
decimal.queryEditableText().deleteText(1, 2)
pump(1.5)
pyatspi.Registry.deregisterEventListener(listen, "object:text-changed")
told = [(kind, at, what) for name, kind, at, what in heard if name == "10進数"]
if told != [("delete", 1, "6")]:
    fail(f"a deletion told {told}, not a deletion of 6 at 1")
print("ok: a deletion tells where it happened")

exit_button = by_name[("push button", "終了")]
exit_button.queryAction().doAction(0)
print("ok: names, roles and edits through AT-SPI")
