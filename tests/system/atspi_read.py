"""Finds the running Tavrino on the accessibility bus. Run as a program, prints
the text of each of its fields named on the command line, one per line."""
import sys
import time

import pyatspi


def application():
    for _ in range(150):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Tavrino" and app.childCount > 0:
                return app
        time.sleep(0.2)
    sys.exit("Tavrino is not on the accessibility bus")


def fields(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child.getRoleName() == "text":
            yield child
        yield from fields(child)


if __name__ == "__main__":
    found = {field.name: field for field in fields(application())}
    for name in sys.argv[1:]:
        text = found[name].queryText()
        print(text.getText(0, text.characterCount))
