// The text form of one element of an XML document read straight from the document's text,
// without the DOM: the same text XmlNodeToText gives from the DOM tree, for the plain documents
// this program writes (elements, text, the five named and numeric character references, an
// optional declaration and attributes on the document element only). Anything else, or any
// fault, answers Unsupported: the caller then parses with the DOM, which reads it or reports
// the exact error.
#pragma once

#include <cstddef>
#include <string>

enum class PlainXmlResult {
    Unsupported,  // not a plain document (or not well formed): use the DOM
    Read,         // *out holds the text form of the element
    RootDiffers,  // a well-formed plain document whose root element is not rootName
    NoElement,    // the root has no child element childName
};

// The text form of the first child element childName of the root element rootName, as
// XmlNodeToText(child, false) gives it.
PlainXmlResult ReadPlainXmlElement(const wchar_t* xml, size_t length, const wchar_t* rootName,
                                   const wchar_t* childName, std::wstring* out);
