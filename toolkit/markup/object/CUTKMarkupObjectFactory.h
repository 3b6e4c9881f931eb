// CUTKMarkupObjectFactory: the window-free part of a markup context: its reference count, the
// object factory that binds every input element it makes to it, and the parse of a text into
// a tree. The first factory of the process registers every markup property. The Windows
// context (host window, input, fonts) derives from it.
#pragma once

#include <atomic>

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupInputElement;

class CUTKMarkupObjectFactory {
public:
    CUTKMarkupObjectFactory();
    CUTKMarkupObjectFactory(const CUTKMarkupObjectFactory&) = delete;
    CUTKMarkupObjectFactory& operator=(const CUTKMarkupObjectFactory&) = delete;
    virtual ~CUTKMarkupObjectFactory();

    long AddRef() noexcept;
    // At 0 the factory deletes itself; on a count already 0 it does nothing.
    long Release();
    long GetRefCount() const noexcept { return m_refCount.load(); }

    // A new instance of the type (one reference); an input element is bound to this factory,
    // which it holds a reference on. Null for a null type or one that cannot be made.
    CUTKMarkupObject* CreateMarkupObject(CUTKMarkupType* type);
    // Called when a bound element's last reference goes, before it is deleted: unbinds it and
    // drops its reference on the factory.
    virtual void FinalizeMarkupObject(CUTKMarkupInputElement* element);
    // An element's "Cursor" value changed: the Windows context runs its cursor query.
    virtual void OnElementCursorChanged(CUTKMarkupInputElement* element);

    // The root of the tree the text describes (one reference for the caller), or null. The
    // error text of the last parse is kept for tests and diagnostics.
    CUTKMarkupObject* Parse(const char16_t* text);
    CUTKMarkupObject* Parse(const char16_t* begin, const char16_t* end);
    const std::u16string& GetLastError() const noexcept { return m_lastError; }

protected:
    // Before a parse: the Windows context forgets its mouse-over and capture state here.
    virtual void OnParseStart() {}

private:
    std::atomic<long> m_refCount{1};
    std::u16string m_lastError;
};
