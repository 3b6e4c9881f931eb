// How the ribbon host keeps a refused state file before its close saves over it: whether the
// save names the loaded file, told by the file's identity (its volume and its index there), not
// by how the two paths are spelt, and the name the copy is kept under.
#pragma once

#include <string>

namespace ribbontest {

// Whether both paths name one existing file: the same volume serial number and file index,
// however each is written (letter case, "..", '/', the "\\?\" prefix, another drive letter for
// the same folder, the 8.3 short name, a hard link). False when either cannot be opened.
bool IsSameFile(const wchar_t* a, const wchar_t* b);
// Where a refused state is kept before a save writes over it: "<file>.bad", or when a copy from
// an earlier refusal is there, the first free "<file>.N.bad" (up to 9; the last is replaced, so
// that refusals cannot fill the disk), as the player keeps its damaged settings.
std::wstring FreeBadName(const std::wstring& file);

}  // namespace ribbontest
