// What a test program installs before its first test, as the program it stands in for does
// when it starts. The build links the start that fits the test program's libraries
// (cmake/OrvaneTest.cmake).
#pragma once

void StartTestHost();
