// The window-free part of a markup context: reference count, the making and binding of its
// elements, and the answers of a context without a window.
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include "toolkit/markup/object/CUTKMarkupType.h"

CUTKMarkupContextBase::~CUTKMarkupContextBase() = default;

long CUTKMarkupContextBase::AddRef() noexcept
{
    return m_refCount.fetch_add(1) + 1;
}

long CUTKMarkupContextBase::Release()
{
    long count = m_refCount.load();
    do {
        if (count <= 0) {
            return 0;
        }
    } while (!m_refCount.compare_exchange_weak(count, count - 1));
    if (count == 1) {
        delete this;
        return 0;
    }
    return count - 1;
}

CUTKMarkupObject* CUTKMarkupContextBase::CreateMarkupObject(CUTKMarkupType* type)
{
    if (type == nullptr) {
        return nullptr;
    }
    // Types outside the type list (tests' own classes) register here on first use.
    type->EnsurePropertiesRegistered();
    CUTKMarkupObject* object = type->CreateInstance();
    if (object != nullptr && object->BindContext(this)) {
        AddRef();  // the element's reference to its context, given up in FinalizeMarkupObject
    }
    return object;
}

void CUTKMarkupContextBase::FinalizeMarkupObject(CUTKMarkupObject* element)
{
    // Only the context's own elements come here (they call it on their context).
    if (element == nullptr || !element->BindContext(nullptr)) {
        return;
    }
    Release();  // the element's reference, taken in CreateMarkupObject
}

void CUTKMarkupContextBase::OnElementCursorChanged(CUTKMarkupInputElement* /*element*/) {}

void CUTKMarkupContextBase::OnInvalidateVisual(CUTKMarkupObject* /*element*/) {}

void CUTKMarkupContextBase::OnInvalidateArrange(CUTKMarkupObject* /*element*/) {}

void CUTKMarkupContextBase::RaiseEvent(CUTKMarkupInputElement* /*source*/,
                                         CUTKMarkupRoutedEventArgs* /*args*/)
{
}

CUTKMarkupDelegate* CUTKMarkupContextBase::FindDelegate(const char16_t* /*name*/) const
{
    return nullptr;
}

void CUTKMarkupContextBase::CaptureMouse(CUTKMarkupInputElement* /*element*/) {}

void CUTKMarkupContextBase::ReleaseMouseCapture(CUTKMarkupInputElement* /*element*/) {}

CUTKMarkupInputElement* CUTKMarkupContextBase::GetCapture() const noexcept
{
    return nullptr;
}

void CUTKMarkupContextBase::FocusElement(CUTKMarkupInputElement* /*element*/) {}

MarkupColor CUTKMarkupContextBase::GetDefaultTextColor() const noexcept
{
    return 0;
}

const MarkupFontDescription* CUTKMarkupContextBase::GetDefaultFontDescription() const noexcept
{
    return nullptr;
}

CUTKMarkupFont* CUTKMarkupContextBase::GetFont(const MarkupFontDescription& /*font*/)
{
    return nullptr;
}

void CUTKMarkupContextBase::SetDefaultFontDescription(
    const MarkupFontDescription& /*font*/) noexcept
{
}

void CUTKMarkupContextBase::SetDefaultTextColor(MarkupColor /*color*/) noexcept {}

CUTKMarkupDrawingContext* CUTKMarkupContextBase::CreateMeasureContext()
{
    return nullptr;
}

IUTKMarkupImageSource* CUTKMarkupContextBase::GetImageSource() noexcept
{
    return nullptr;
}

std::unique_ptr<CUTKMarkupThemePainter> CUTKMarkupContextBase::CreateThemePainter()
{
    return std::make_unique<CUTKMarkupThemePainter>();
}

std::unique_ptr<IUTKMarkupPressLoop> CUTKMarkupContextBase::CreatePressLoop(unsigned /*timerId*/)
{
    return nullptr;
}
