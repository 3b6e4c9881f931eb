# Writes OUT: the day of the build as the compiler's __DATE__ spells it ("Jun 11 2010",
# "Jun  1 2010"). The file changes only when the day does, so only its users are rebuilt then;
# __DATE__ itself is not used, since the compiler cache ignores it (see the root CMakeLists).
string(TIMESTAMP month "%b")
string(TIMESTAMP day "%d")
string(TIMESTAMP year "%Y")
string(REGEX REPLACE "^0" " " day "${day}")
file(CONFIGURE OUTPUT "${OUT}" CONTENT
"// Written by the build (cmake/BuildDate.cmake).
#pragma once
#define ORVANE_BUILD_DATE \"${month} ${day} ${year}\"
" @ONLY)
