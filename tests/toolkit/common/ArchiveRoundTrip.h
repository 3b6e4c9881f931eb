// Saving an object's exchanged state and loading it back, for the round-trip tests of bars and
// controls: through the archive (the load reads a copy of exactly the given length, so a cut
// stream is refused by the archive instead of reading on unnoticed) and through the XML
// exchange on a real MSXML document. The plain forms exchange one object at a fixed schema; the
// "With" forms take the exchange itself, for objects saved with sections or a stored schema.
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CArchiveException.h"
#include "platform/framework/CMemFile.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::test {

// Reference-counted command targets held by a test: released, not deleted.
struct ReleaseTarget {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, ReleaseTarget>;

// One exchange of the state under test (the exchange's schema is its to set).
using Exchanger = std::function<void(CUTKPropExchange*)>;

inline std::vector<BYTE> StoreArchiveBytesWith(const Exchanger& exchange)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CUTKPropExchangeArchive px(ar);
        exchange(&px);
        ar.Close();
    }
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    return bytes;
}

// True when the whole stream was read; false when the archive refused it.
inline bool LoadArchiveBytesWith(const std::vector<BYTE>& bytes, const Exchanger& exchange)
{
    std::unique_ptr<BYTE[]> copy(new BYTE[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    try {
        CMemFile file(copy.get(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CUTKPropExchangeArchive px(ar);
        exchange(&px);
    } catch (CArchiveException* e) {
        e->Delete();
        return false;
    }
    return true;
}

template <class T>
std::vector<BYTE> StoreArchiveBytes(T* object, int schema)
{
    return StoreArchiveBytesWith([&](CUTKPropExchange* px) {
        px->m_nSchema = schema;
        object->DoPropExchange(px);
    });
}

template <class T>
bool LoadArchiveBytes(const std::vector<BYTE>& bytes, T* object, int schema)
{
    return LoadArchiveBytesWith(bytes, [&](CUTKPropExchange* px) {
        px->m_nSchema = schema;
        object->DoPropExchange(px);
    });
}

// A new MSXML document as a node (null, with a test failure, when MSXML is missing).
inline CComPtr<IXMLDOMNode> NewDocumentNode()
{
    static const CLSID kDomDocument = {
        0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
    CComPtr<IXMLDOMDocument> doc;
    ::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                       reinterpret_cast<void**>(&doc));
    CComPtr<IXMLDOMNode> node;
    if (doc) {
        doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    }
    if (!node) {
        ADD_FAILURE() << "no XML DOM document";
    }
    return node;
}

// The node's XML without line breaks and tabs.
inline std::wstring XmlOf(IXMLDOMNode* node)
{
    BSTR xml = nullptr;
    node->get_xml(&xml);
    std::wstring text;
    for (const wchar_t* c = xml; c != nullptr && *c != 0; ++c) {
        if (*c != L'\r' && *c != L'\n' && *c != L'\t') {
            text += *c;
        }
    }
    ::SysFreeString(xml);
    return text;
}

// The XML of one exchange into a section named section of a new document ("" without MSXML).
inline std::wstring StoreXmlWith(const Exchanger& exchange, LPCWSTR section = L"Control")
{
    CComPtr<IXMLDOMNode> doc = NewDocumentNode();
    if (!doc) {
        return std::wstring();
    }
    {
        Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(FALSE, doc, section));
        exchange(px.get());
    }
    return XmlOf(doc);
}

// Loads xml and runs one loading exchange on its section; a failure when the text is no XML.
inline ::testing::AssertionResult LoadXmlWith(const std::wstring& xml, const Exchanger& exchange,
                                              LPCWSTR section = L"Control")
{
    CComPtr<IXMLDOMNode> node = NewDocumentNode();
    if (!node) {
        return ::testing::AssertionFailure() << "no XML DOM document";
    }
    CComPtr<IXMLDOMDocument> doc;
    node->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc));
    VARIANT_BOOL ok = VARIANT_FALSE;
    BSTR text = ::SysAllocString(xml.c_str());
    doc->loadXML(text, &ok);
    ::SysFreeString(text);
    if (ok != VARIANT_TRUE) {
        return ::testing::AssertionFailure()
               << "not XML: " << std::string(xml.begin(), xml.end());
    }
    Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(TRUE, node, section));
    exchange(px.get());
    return ::testing::AssertionSuccess();
}

template <class T>
std::wstring StoreXml(T* object, int schema = 36)
{
    return StoreXmlWith([&](CUTKPropExchange* px) {
        px->m_nSchema = schema;
        object->DoPropExchange(px);
    });
}

template <class T>
::testing::AssertionResult LoadXml(const std::wstring& xml, T* object, int schema = 36)
{
    return LoadXmlWith(xml, [&](CUTKPropExchange* px) {
        px->m_nSchema = schema;
        object->DoPropExchange(px);
    });
}

// Wide test text for failure messages (the texts here are ASCII).
inline std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace orvane::test
