// XML documents over the system's MSXML DOM, and the mapping between element trees and the
// typed-value text form: a record becomes child elements named by its keys, a positional
// entry an element "el", a plain value the element's text.
#pragma once

#include "WinNT_SP/Include_VS2005/ErrInfo.h"

#include "platform/base/CComPtr.h"

#include <windows.h>
#include <msxml2.h>

#include <string>

class XMLCommon {
public:
    XMLCommon() = default;
    ~XMLCommon() { Release(); }
    XMLCommon(const XMLCommon&) = delete;
    XMLCommon& operator=(const XMLCommon&) = delete;

    void Release();
    // A new in-process DOM document (synchronous loading, whitespace preserved).
    bool Create(ERR_INFO* info);
    // Reads a file of 1 byte to 50 MB in the encoding its byte-order mark shows (UTF-8, UTF-16
    // of either byte order), its first character in 16 bits, or its declaration names (UTF-8
    // where it names none), and parses it.
    bool LoadFile(const wchar_t* path, ERR_INFO* info, const wchar_t* formatWithLine,
                  const wchar_t* formatWithoutLine);
    // The two halves of LoadFile: the file's UTF-16 text, and the parse of it (path names the
    // file in the parser's error text).
    static bool ReadFileText(const wchar_t* path, ERR_INFO* info, std::wstring* text);
    // A file's bytes as text, read as ReadFileText reads them; false for UTF-16 cut inside a
    // unit or bytes its encoding cannot read.
    static bool DecodeFileBytes(const std::string& bytes, std::wstring* text);
    bool LoadText(const std::wstring& text, const wchar_t* path, ERR_INFO* info,
                  const wchar_t* formatWithLine, const wchar_t* formatWithoutLine);
    std::wstring RootName() const;
    // Walks "\"-separated child element names from the document element into `current`.
    bool SelectPath(const wchar_t* path);

    IXMLDOMDocument* Document() const { return m_document; }
    IXMLDOMNode* Current() const { return m_current; }

protected:
    CComPtr<IXMLDOMDocument> m_document;
    CComPtr<IXMLDOMNode> m_current;
};

constexpr size_t kMaxXmlFileBytes = 52428800;

// Text form of an element tree (see the file comment).
std::wstring XmlNodeToText(IXMLDOMNode* element, bool withAttributes);
// Appends the text form of an element without element children, `depth` levels below the
// element whose text form is written.
void AppendLeafTextForm(std::wstring* out, const std::wstring& name, const std::wstring& text,
                        int depth);
// Builds child elements of parent from the text-form characters [first, last] (inclusive).
bool TextToElements(IXMLDOMNode* parent, const wchar_t* first, const wchar_t* last,
                    bool positional);
// The element `name` built from a "(...)" text (as XMLDoc::AddElement) written directly as XML
// text, indented as XMLDoc::Indent would at the given level; false for a text that cannot be
// turned into elements.
bool TextToXmlText(const wchar_t* name, const std::wstring& text, int level, std::wstring* out);
// The string escapes of the text form for element text; false when nothing needs escaping.
bool EscapeForText(const std::wstring& text, std::wstring* escaped);
bool UnescapeInPlace(std::wstring& text);

// Node accessors.
DOMNodeType XmlNodeType(IXMLDOMNode* node);
std::wstring XmlNodeName(IXMLDOMNode* node);
bool XmlNodeText(IXMLDOMNode* node, std::wstring* text);
bool XmlHasElementChildren(IXMLDOMNode* node);
