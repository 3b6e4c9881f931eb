// What an open found damaged but could play without (a bookmark list, for one), told to the
// user once the open is done: from the thread's message loop, so that a presentation asked to
// play starts playing first and the box does not hold it up.
#pragma once

#include <string>

// Shows the text (nothing when it is empty) in an information box soon after; a notice still
// waiting is replaced.
void TellAfterOpen(const std::wstring& text);
