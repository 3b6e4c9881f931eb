// CUTKMarkupContext: the link between one host window and the markup trees shown in it. It
// parses markup text into element trees (its base makes and binds the elements), remembers
// the element under the mouse and the one holding the capture, routes the host's mouse, cursor
// and keyboard messages into the tree, invalidates the host when elements change, keeps the
// default font and text colour, caches GDI fonts and shows the elements' tooltips.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/markup/devices/CUTKMarkupImageLoader.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

class CUTKMarkupDelegate;
class CUTKMarkupEventHandlerTable;
class CUTKMarkupInputElement;
class CUTKMarkupKeyboardNavigation;
class CUTKMarkupRoutedEventArgs;
class CUTKMarkupUIElement;

// The message a context sends its host (synchronously) after it invalidated part of it.
constexpr UINT kMarkupInvalidatedMessage = 0x2A5C;

class CUTKMarkupContext : public CUTKMarkupContextBase, private CUTKMarkupFont::Cache {
public:
    // The context's own tooltips: markup kind, the tool being the element under the mouse.
    class CTooltipContext : public CUTKToolTipContext {
    public:
        explicit CTooltipContext(CUTKMarkupContext* owner);
        INT_PTR OnToolHitTest(CWnd* host, CPoint point, TOOLINFO* record) override;
        CUTKMarkupContext* GetMarkupContext() const noexcept { return m_pMarkupContext; }

    private:
        CUTKMarkupContext* m_pMarkupContext;
    };

    explicit CUTKMarkupContext(HWND host = nullptr);
    ~CUTKMarkupContext() override;

    // Overridables after the base's, in slot order.
    // Routes a host window message into the tree; true (and *result 1) when handled.
    virtual BOOL OnWndMsg(CUTKMarkupUIElement* root, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* result);
    // Repaints the element's bounding rectangle in the host and tells the host.
    void OnInvalidateVisual(CUTKMarkupObject* element) override;
    // The root's desired size changed: repaints the whole host and tells it.
    void OnInvalidateArrange(CUTKMarkupObject* element) override;

    // Clears the mouse-over, capture and root roles of an element that goes away.
    void FinalizeMarkupObject(CUTKMarkupObject* element) override;
    // A "Cursor" change: the cursor query runs at once.
    void OnElementCursorChanged(CUTKMarkupInputElement* element) override;

    HWND GetHost() const noexcept { return m_hHost; }
    void SetHost(HWND host) noexcept { m_hHost = host; }
    MarkupColor GetDefaultTextColor() const noexcept override { return m_defaultTextColor; }
    void SetDefaultTextColor(MarkupColor color) noexcept override { m_defaultTextColor = color; }
    LOGFONTW GetDefaultFont() const noexcept;
    const MarkupFontDescription* GetDefaultFontDescription() const noexcept override
    {
        return &m_defaultDescription;
    }
    void SetDefaultFont(const LOGFONTW& font) noexcept;
    void SetDefaultFontDescription(const MarkupFontDescription& font) noexcept override;
    bool IsGdiPlusEnabled() const noexcept override { return m_bGdiPlus; }
    // A host that wants plain GDI (no anti-aliasing, no alpha) switches GDI+ off; drawing
    // contexts made afterwards use the GDI device. The context keeps its hold on the loader.
    void SetGdiPlusEnabled(bool enabled) noexcept { m_bGdiPlus = enabled; }
    // The memory DC measuring draws on, lent to one drawing context at a time (null while it is
    // lent: a nested measure makes its own). Under Wine with X a font selected into a new DC
    // the first time costs tens of microseconds, more than the measuring itself.
    HDC BorrowMeasureDC() noexcept;
    void ReturnMeasureDC(HDC dc) noexcept;
    CUTKMarkupKeyboardNavigation* GetKeyboardNavigation() const noexcept
    {
        return m_pNavigation.Get();
    }
    CTooltipContext* GetTooltipContext() const noexcept { return m_pTooltipContext; }
    CUTKMarkupInputElement* GetMouseOver() const noexcept { return m_pMouseOver; }
    CUTKMarkupInputElement* GetCapture() const noexcept override { return m_pCapture; }
    CUTKMarkupUIElement* GetRootUnderMouse() const noexcept { return m_pRootUnderMouse; }

    // The parsed root element with one reference, or null; the builder's error is not passed
    // on. Forgets the mouse state first (releasing a capture).
    CUTKMarkupUIElement* ParseElement(const char16_t* text);
    // A GDI font for the description, shared with elements asking for the same height,
    // weight, italic, quality and face name; one reference for the caller.
    CUTKMarkupFont* GetFont(const MarkupFontDescription& font) override;
    // Unlinks a font that goes away from the cache.
    void RemoveFont(CUTKMarkupFont* font) noexcept override;
    // The object's rectangle in host client coordinates (empty for what is no visual or text).
    RECT GetClientBoundingRect(CUTKMarkupObject* object);
    // The delegate registered under the name, or null: no host of this system registers
    // delegates, so event attributes in markup never bind.
    CUTKMarkupDelegate* FindDelegate(const char16_t* name) const override;

    // ---- mouse routing ---------------------------------------------------------------------
    void CaptureMouse(CUTKMarkupInputElement* element) override;
    void ReleaseMouseCapture(CUTKMarkupInputElement* element) override;
    // The handlers of the context for a bubbling event no element handled.
    void RaiseEvent(CUTKMarkupInputElement* source, CUTKMarkupRoutedEventArgs* args) override;
    // Through the keyboard navigation.
    void FocusElement(CUTKMarkupInputElement* element) override;
    // On the memory DC while it is not lent, else on a new one; GDI+ unless switched off.
    CUTKMarkupDrawingContext* CreateMeasureContext() override;
    // Files, the program's resources and the shared image manager's command icons.
    IUTKMarkupImageSource* GetImageSource() noexcept override { return &m_imageLoader; }
    // The system's visual styles, classic frame controls and metrics.
    std::unique_ptr<CUTKMarkupThemePainter> CreateThemePainter() override;
    // On the host window; null without one.
    std::unique_ptr<IUTKMarkupPressLoop> CreatePressLoop(unsigned timerId) override;
    void SetMouseOver(CUTKMarkupInputElement* element, int x, int y);
    void HandleMouseMove(CUTKMarkupUIElement* root, int x, int y);
    BOOL HandleMouseUpDown(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL HandleMouseWheel(int delta);
    BOOL HandleSetCursor();
    // The tool for the tooltip context: the nearest element with a text "ToolTip" along the
    // mouse-over chain, or -1.
    INT_PTR OnToolHitTest(TOOLINFO* record);

    void OnParseStart() override;

private:
    void ForgetMouseState();
    void OnCaptureChanged();

    HWND m_hHost;
    COLORREF m_defaultTextColor = 0;
    // The default font as the core reads it; GDI's form is made from it when asked for.
    MarkupFontDescription m_defaultDescription;
    CUTKMarkupInputElement* m_pMouseOver = nullptr;
    CUTKMarkupInputElement* m_pCapture = nullptr;
    CUTKMarkupUIElement* m_pRootUnderMouse = nullptr;
    CUTKMarkupFont* m_pFontHead = nullptr;
    CUTKMarkupFont* m_pFontTail = nullptr;
    // The drawn-shift tables of the faces used last (newest at the back, a few), kept past
    // their fonts for the next font of the same face.
    struct KeptShifts {
        MarkupFontDescription font;
        std::shared_ptr<std::array<signed char, 256>> shifts;
    };
    std::vector<KeptShifts> m_keptShifts;
    CUTKMarkupEventHandlerTable* m_pHandlerTable = nullptr;
    CUTKRef<CUTKMarkupKeyboardNavigation> m_pNavigation;
    CUTKRef<CTooltipContext> m_pTooltipContext;
    bool m_bGdiPlus = true;
    CUTKMarkupImageLoader m_imageLoader;
    HDC m_hMeasureDC = nullptr;
    int m_measureDCState = 0;
    bool m_bMeasureDCLent = false;
};
