#!/usr/bin/env bash
# check_executable.sh Tavrino.exe MANIFEST: the executable is under 64 KiB,
# imports only KERNEL32, USER32, IMM32 (an input method's result; USER32 loads
# it into every program anyway) and msvcrt, and none of the thread-suspension,
# thread-context or other-process functions that antivirus heuristics flag;
# the manifest it carries (the Wine suite compares the two) is well-formed XML
# that asks for what it should and nothing more.
set -euo pipefail
exe=$1 manifest=$2
status=0
size=$(stat -c %s "$exe")
echo "Tavrino.exe: $size bytes"
if [ "$size" -ge 65536 ]; then echo "FAIL: 64 KiB or larger"; status=1; fi

imports=$(i686-w64-mingw32-objdump -p "$exe")
dlls=$(echo "$imports" | awk '/DLL Name:/ { print $3 }' | sort -f | tr '\n' ' ')
echo "imports from: $dlls"
for dll in $dlls; do
    case "${dll,,}" in kernel32.dll|user32.dll|imm32.dll|msvcrt.dll) ;; *) echo "FAIL: imports $dll"; status=1 ;; esac
done
for fn in SuspendThread ResumeThread GetThreadContext SetThreadContext OpenProcess OpenThread DuplicateHandle CreateThread; do
    if echo "$imports" | grep -qw "$fn"; then echo "FAIL: imports $fn"; status=1; fi
done
python3 - "$manifest" <<'PY' || status=1
import sys, xml.etree.ElementTree as ET
ns = {"v1": "urn:schemas-microsoft-com:asm.v1", "v2": "urn:schemas-microsoft-com:asm.v2",
      "v3": "urn:schemas-microsoft-com:asm.v3", "c": "urn:schemas-microsoft-com:compatibility.v1",
      "ws": "http://schemas.microsoft.com/SMI/2005/WindowsSettings"}
root = ET.parse(sys.argv[1]).getroot()
problems = []
level = root.find("v2:trustInfo/v2:security/v2:requestedPrivileges/v2:requestedExecutionLevel", ns)
if level is None or level.get("level") != "asInvoker": problems.append("not asInvoker")
aware = root.find("v3:application/v3:windowsSettings/ws:dpiAware", ns)
if aware is None or aware.text != "true": problems.append("not system DPI aware")
systems = {e.get("Id") for e in root.findall("c:compatibility/c:application/c:supportedOS", ns)}
if "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" not in systems or len(systems) < 4: problems.append("supported systems missing")
if root.find("v1:dependency", ns) is not None: problems.append("depends on another assembly (common controls 6?)")
for p in problems: print("FAIL: manifest " + p)
print("manifest: " + ("ok" if not problems else "wrong"))
sys.exit(1 if problems else 0)
PY
[ $status -eq 0 ] && echo "executable: ok"
exit $status
