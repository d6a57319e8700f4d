#!/usr/bin/env bash
# lean_executable.sh Tavrino.exe: the executable is at most 128 KiB, imports
# only KERNEL32, USER32 and msvcrt, and none of the thread-suspension,
# thread-context or other-process functions that antivirus heuristics flag.
set -euo pipefail
exe=$1
status=0
size=$(stat -c %s "$exe")
echo "Tavrino.exe: $size bytes"
if [ "$size" -gt 131072 ]; then echo "FAIL: larger than 128 KiB"; status=1; fi

imports=$(i686-w64-mingw32-objdump -p "$exe")
dlls=$(echo "$imports" | awk '/DLL Name:/ { print $3 }' | sort -f | tr '\n' ' ')
echo "imports from: $dlls"
for dll in $dlls; do
    case "${dll,,}" in kernel32.dll|user32.dll|msvcrt.dll) ;; *) echo "FAIL: imports $dll"; status=1 ;; esac
done
for fn in SuspendThread ResumeThread GetThreadContext SetThreadContext OpenProcess OpenThread DuplicateHandle CreateThread; do
    if echo "$imports" | grep -qw "$fn"; then echo "FAIL: imports $fn"; status=1; fi
done
[ $status -eq 0 ] && echo "lean: ok"
exit $status
