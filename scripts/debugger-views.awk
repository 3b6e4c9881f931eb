# How many of the two views of a Wine prefix's saved registry (system.reg), 64- and 32-bit, start
# no debugger for a crash, an empty AeDebug "Debugger" value: prints 0, 1 or 2. Keys are compared
# in lower case and without the backslashes, which the file doubles; a key's line ends with its
# closing bracket, so a subkey of AeDebug is not taken for it.
#   awk -f debugger-views.awk SYSTEM_REG
BEGIN {
    native = "[softwaremicrosoftwindows ntcurrentversionaedebug]"
    wow = "[softwarewow6432nodemicrosoftwindows ntcurrentversionaedebug]"
}
{ line = tolower($0); gsub(/\\/, "", line) }
/^\[/ { inside = index(line, native) == 1 || index(line, wow) == 1; next }
inside && line == "\"debugger\"=\"\"" { found++ }
END { print found + 0 }
