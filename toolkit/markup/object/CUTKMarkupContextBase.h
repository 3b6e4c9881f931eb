// CUTKMarkupContextBase: the window-free part of a markup context: its reference count, the
// making of objects that binds every input element it makes to it, and what the elements ask
// of their context (invalidation, capture, events, focus, fonts, measuring), answered here as
// for a context without a window. The Windows context (host window, input, fonts) derives from
// it and answers them. The types are registered before the first context (MarkupTypeList.h).
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"
#include "toolkit/markup/object/CUTKMarkupThemePainter.h"
#include "toolkit/markup/object/IUTKMarkupPressLoop.h"

#include <atomic>
#include <memory>
#include <string>

class CUTKMarkupDelegate;
class CUTKMarkupDrawingContext;
class CUTKMarkupFont;
class CUTKMarkupInputElement;
class CUTKMarkupRoutedEventArgs;
class IUTKMarkupImageSource;
struct MarkupFontDescription;

class CUTKMarkupContextBase {
public:
    CUTKMarkupContextBase() = default;
    CUTKMarkupContextBase(const CUTKMarkupContextBase&) = delete;
    CUTKMarkupContextBase& operator=(const CUTKMarkupContextBase&) = delete;
    virtual ~CUTKMarkupContextBase();

    long AddRef() noexcept;
    // At 0 the context deletes itself; on a count already 0 it does nothing.
    long Release();
    long GetRefCount() const noexcept { return m_refCount.load(); }

    // A new instance of the type (one reference); an input element is bound to this context,
    // which it holds a reference on. Null for a null type or one that cannot be made.
    CUTKMarkupObject* CreateMarkupObject(CUTKMarkupType* type);
    // Called when a bound element's last reference goes, before it is deleted: unbinds it and
    // drops its reference on the context.
    virtual void FinalizeMarkupObject(CUTKMarkupObject* element);
    // An element's "Cursor" value changed: the Windows context runs its cursor query.
    virtual void OnElementCursorChanged(CUTKMarkupInputElement* element);

    // The error text of the last parse, kept for tests and diagnostics.
    const std::u16string& GetLastError() const noexcept { return m_lastError; }
    void SetLastError(std::u16string error) { m_lastError = std::move(error); }
    // Before a parse: the Windows context forgets its mouse-over and capture state here.
    virtual void OnParseStart() {}

    // What the elements ask of their context; without a window nothing is shown, captured or
    // focused.
    // An element needs painting again.
    virtual void OnInvalidateVisual(CUTKMarkupObject* element);
    // The root's desired size changed.
    virtual void OnInvalidateArrange(CUTKMarkupObject* element);
    // A bubbling event no element handled.
    virtual void RaiseEvent(CUTKMarkupInputElement* source, CUTKMarkupRoutedEventArgs* args);
    // The delegate registered under the name, or null.
    virtual CUTKMarkupDelegate* FindDelegate(const char16_t* name) const;
    virtual void CaptureMouse(CUTKMarkupInputElement* element);
    virtual void ReleaseMouseCapture(CUTKMarkupInputElement* element);
    virtual CUTKMarkupInputElement* GetCapture() const noexcept;
    // Keyboard focus moves to the element.
    virtual void FocusElement(CUTKMarkupInputElement* element);
    // 0x00BBGGRR
    virtual MarkupColor GetDefaultTextColor() const noexcept;
    // The font text starts from (null: every field 0), and a shared font for a description
    // (one reference), or null: without a window system no font is made.
    virtual const MarkupFontDescription* GetDefaultFontDescription() const noexcept;
    virtual CUTKMarkupFont* GetFont(const MarkupFontDescription& font);
    // The defaults of text the host's owner hands down (its font and colour); without a window
    // system there is nothing to keep them for.
    virtual void SetDefaultFontDescription(const MarkupFontDescription& font) noexcept;
    virtual void SetDefaultTextColor(MarkupColor color) noexcept;
    // Whether drawing contexts over a device context draw with GDI+ (else plain GDI).
    virtual bool IsGdiPlusEnabled() const noexcept { return true; }
    // A drawing context to measure on outside of painting (the caller deletes it), or null
    // for the one every context without a window gets.
    virtual CUTKMarkupDrawingContext* CreateMeasureContext();
    // What reads the images' sources into pictures, or null: without a window system images
    // stay empty.
    virtual IUTKMarkupImageSource* GetImageSource() noexcept;
    // The painter a control draws its system look with: here the one of a system without
    // visual styles; the Windows context hands out the system's.
    virtual std::unique_ptr<CUTKMarkupThemePainter> CreateThemePainter();
    // The loop a control follows a mouse press in, with its repeat timer's id; null here, where
    // there is no window to follow it in.
    virtual std::unique_ptr<IUTKMarkupPressLoop> CreatePressLoop(unsigned timerId);

private:
    std::atomic<long> m_refCount{1};
    std::u16string m_lastError;
};
