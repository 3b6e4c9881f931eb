// How the ribbon host reads a state file's text before the XML parser sees it: its encoding
// told from a byte order mark or, without one, from where XML's first character lies (UTF-16
// without a mark is read; anything else with a zero byte is an encoding it cannot tell), a
// document type declaration refused before parsing wherever it stands (it may define entities
// that grow without end or name files and servers), and the entity a text that does not parse
// refers to.
// Window-free.
#pragma once

#include <windows.h>

#include <string>

namespace ribbontest {

// The text of an XML file's bytes: UTF-16 (either byte order) or UTF-8 after their byte order
// mark; without one UTF-16 where a zero byte in the first two tells its order, else UTF-8;
// FALSE, with the reason in *error, for bytes that are none of them.
BOOL DecodeXmlText(const std::string& bytes, std::wstring* text, std::wstring* error = nullptr);
// Whether the text declares a document type or anything of one (<!DOCTYPE ...>, <!ENTITY ...>)
// anywhere outside comments, CDATA sections and processing instructions, whatever stands
// before it.
BOOL HasDocumentTypeDeclaration(const std::wstring& text);
// The first reference to an entity other than XML's own ("&name;") outside comments and CDATA
// sections, or empty.
std::wstring FirstUndefinedEntity(const std::wstring& text);

}  // namespace ribbontest
